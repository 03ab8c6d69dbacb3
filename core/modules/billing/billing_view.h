// The Billing module's view state for one session: the portal's tab, the
// Invoices tab's filter, the last statement asked for, and the firm settings
// form as typed while it is not yet saved. Held in memory only.
#pragma once

#include <optional>
#include <string>

#include "model/records.h"

namespace dw {

struct StatementChoice {
  std::string client;
  std::string from;  // YYYY-MM-DD or ""
  std::string to;
};

struct BillingView {
  // "case", "overview", "invoices", "payments", "statements", "settings"
  std::string btab = "overview";
  std::string invFilter = "all";  // "all", "out", "od", "paid"
  std::optional<StatementChoice> stmt;
  // Fee earners added or removed, and what was typed beside them, before
  // "Save settings": the live settings change only when that succeeds.
  std::optional<FirmSettings> settingsDraft;
};

}  // namespace dw
