// The firm's billing settings: letterhead, bank, VAT, terms, number prefixes
// and sequences, and fee earners.
#pragma once

#include <optional>
#include <string_view>

#include "model/records.h"

namespace dw {

// `defaultSettings`: the sample firm's settings, `sample` true.
FirmSettings defaultSettings();

// `settings`: the practice's settings, attaching the defaults in memory when
// it has none (no billing history is added here).
FirmSettings& settings(PracticeData& data);

// The longest payment terms accepted, in days (a hundred years): beyond it
// a due date would leave the calendar.
inline constexpr int64_t kMaxTermsDays = 36500;

inline constexpr const char* kTermsTooLong =
    "Enter payment terms of at most 36,500 days (a hundred years).";

// Payment terms as typed: `num` rounded to a whole number, halves up; 0 when
// not a number or below 0; nullopt above kMaxTermsDays.
std::optional<int64_t> termsDays(std::string_view typed);

// The default fee earner with this role (Principal Partner, Senior Associate,
// Associate); its name is what sample entries record.
const FeeEarner* earnerByRole(const FirmSettings& s, std::string_view role);

}  // namespace dw
