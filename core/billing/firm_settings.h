// The firm's billing settings: letterhead, bank, VAT, terms, number prefixes
// and sequences, and fee earners.
#pragma once

#include "model/records.h"

namespace dw {

// `defaultSettings`: the sample firm's settings, `sample` true.
FirmSettings defaultSettings();

// `settings`: the practice's settings, attaching the defaults in memory when
// it has none (no billing history is added here).
FirmSettings& settings(PracticeData& data);

// The default fee earner with this role (Principal Partner, Senior Associate,
// Associate); its name is what sample entries record.
const FeeEarner* earnerByRole(const FirmSettings& s, std::string_view role);

}  // namespace dw
