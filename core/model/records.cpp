/*
 * Looks up marks and cases by id with a linear scan that stops at the first match.
 */
#include "model/records.h"

namespace dw {

const CheckMark* Checks::find(std::string_view id) const {
  for (auto& [key, mark] : entries_)
    if (key == id) return &mark;
  return nullptr;
}

CheckMark& Checks::mark(std::string_view id) {
  for (auto& [key, mark] : entries_)
    if (key == id) return mark;
  // Growing the vector can move its entries, so a mark's reference or pointer obtained earlier may
  // dangle after this.
  entries_.emplace_back(std::string(id), CheckMark{});
  return entries_.back().second;
}

Case* PracticeData::find(std::string_view caseId) {
  for (auto& c : cases)
    if (c.id == caseId) return &c;
  return nullptr;
}

const Case* PracticeData::find(std::string_view caseId) const {
  return const_cast<PracticeData*>(this)->find(caseId);
}

}  // namespace dw
