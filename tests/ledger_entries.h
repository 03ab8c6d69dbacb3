// Ledger entries for the billing rules' tests, and the ids to invoice them.
#pragma once

#include <string>
#include <vector>

#include "base/text.h"
#include "model/records.h"

namespace dw {

inline LedgerEntry entry(std::string date, std::string kind, double hours, double rate,
                         double amount, std::string desc = "work") {
  LedgerEntry e;
  e.id = uid();
  e.date = std::move(date);
  e.kind = std::move(kind);
  e.desc = std::move(desc);
  e.hours = hours;
  e.rate = rate;
  e.amount = amount;
  return e;
}

inline std::vector<std::string> idsOf(const Case& c) {
  std::vector<std::string> ids;
  for (auto& e : c.billing->entries) ids.push_back(e.id);
  return ids;
}

}  // namespace dw
