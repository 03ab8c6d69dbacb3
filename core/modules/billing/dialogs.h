// The billing portal's two small dialogs: the case's fee arrangement, and
// the question before an unbilled entry is removed.
#pragma once

#include "base/html.h"
#include "model/records.h"

namespace dw {

// `arrangementForm`: one field holding the case's arrangement.
Html arrangementForm(const Case& c);

// "Remove this item?" for an unbilled entry of the case.
Html removeDialog(const Case& c, const LedgerEntry& e);

}  // namespace dw
