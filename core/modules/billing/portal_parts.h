// The pieces the billing portal's tabs share: money tiles, status pills,
// kind badges, and the invoice and payment tables.
#pragma once

#include <string_view>
#include <vector>

#include "base/dates.h"
#include "base/html.h"
#include "billing/amount.h"
#include "billing/ledger_rules.h"
#include "model/records.h"

namespace dw {

// `tile`: a label over a naira amount; the "bad" tone colours the amount.
Html tile(std::string_view label, const Amount& amount, bool bad = false);

// `statusPill`: the invoice's status in a pill of its tone.
Html statusPill(const InvoiceStatus& s);

// The kind's badge ("TIME", "FEE", "DISB") before a description.
Html kindBadge(const std::string& kind, const std::string& desc);

// A form's case line: "<case name> · <client>", "—" for no client.
std::string caseAndClient(const Case& c);

// A body cell that carries its column heading, shown as the cell's label
// when the table stacks into cards.
Html cell(std::string_view label, const Html& content, std::string_view cls = "");

template <class T>
struct Row {
  const Case* c;
  const T* item;
};

// `invTable`: newest first (same-date rows in the order given), with the
// case column when `showCase`; "No invoices yet." without rows.
Html invTable(std::vector<Row<Invoice>> rows, std::string_view title, bool showCase,
              const CivilDate& on);

// `payTable`: newest first, with the case column when `showCase`; "No
// payments recorded yet." without rows.
Html payTable(std::vector<Row<Payment>> rows, std::string_view title, bool showCase);

}  // namespace dw
