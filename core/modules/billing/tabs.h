// The bodies of the billing portal's six tabs, each drawn afresh from the
// practice.
#pragma once

#include <string_view>

#include "base/dates.h"
#include "base/html.h"
#include "model/records.h"
#include "modules/billing/billing_view.h"

namespace dw {

// "case": the open case's ledger: figures, toolbar, unbilled work, its
// invoices and payments.
Html ledgerTab(const PracticeData& data, const Case& c, const CivilDate& on);

// "overview": the firm's figures, the matters with billing, the overdue
// invoices.
Html overviewTab(const PracticeData& data, const CivilDate& on);

// "invoices": every invoice, filtered ("all", "out", "od", "paid").
Html invoicesTab(const PracticeData& data, std::string_view filter, const CivilDate& on);

// "payments": every payment received.
Html paymentsTab(const PracticeData& data);

// "statements": the statement form and the balances by client.
Html statementsTab(const PracticeData& data, const std::optional<StatementChoice>& stmt);

// "settings": the firm settings form, showing `shown` (the saved settings or
// the form as typed).
Html settingsTab(const FirmSettings& shown);

}  // namespace dw
