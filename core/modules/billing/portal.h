// The billing portal: the Billing module's working pane, with the accounts
// of the open case and of the whole firm in six tabs.
#pragma once

#include <string_view>

#include "base/dates.h"
#include "base/html.h"
#include "model/records.h"
#include "modules/billing/billing_view.h"

namespace dw {

// `renderBilling`: the header, the tab bar and the current tab's body. The
// "case" tab shows the overview while no case is open.
Html renderBilling(const PracticeData& data, const Case* cur, const BillingView& view,
                   const CivilDate& on);

// The tab shown: `btab`, except "overview" for "case" with no open case.
std::string_view shownTab(const Case* cur, const BillingView& view);

}  // namespace dw
