/*
 * Gives cases their ids and references, and answers small questions about suit numbers, conflict
 * checks and stored documents. Only nextRef changes the practice data, and it leaves saving to its
 * caller.
 */
#include "tracker/case_lifecycle.h"

#include "base/clock.h"
#include "base/dates.h"
#include "base/text.h"
#include "base/text_case.h"

namespace dw {

std::string nextRef(PracticeData& data) {
  int64_t n = data.seq.value_or(0);
  // A missing, zero or negative seq counts as 1 and is raised before use, so the first number
  // issued is 2, written "0002".
  if (n <= 0) n = 1;
  data.seq = ++n;
  std::string digits = std::to_string(n);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return "DW/" + std::to_string(today().year) + "/" + digits;
}

bool refTaken(const PracticeData& data, std::string_view ref,
              std::optional<std::string_view> except) {
  std::string wanted = lowerText(ref);
  for (const Case& c : data.cases)
    if ((!except || c.id != *except) && lowerText(c.ref) == wanted) return true;
  return false;
}

Case newCase() {
  Case c;
  c.id = uid();
  c.created = nowMs();
  c.bundle = BundleSettings{};
  return c;
}

std::string_view conflictCheckItem(std::string_view side) {
  // Both ids must stay at the position of "Confirm instructions, retainer, and conflict check" in
  // checklist.cpp: first in "pre", third in "rec".
  return side == "plaintiff" ? "pre-0" : "rec-2";
}

bool sameSuit(std::string_view a, std::string_view b) {
  auto key = [](std::string_view suit) {
    std::string k;
    for (char c : suit)
      if (c != ' ' && c != '\t') k += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return k;
  };
  std::string ka = key(a);
  // Two blank suit numbers both reduce to an empty key; without the first test, cases that have no
  // number yet would count as the same suit.
  return !ka.empty() && ka == key(b);
}

std::string conflictCheckNote(size_t findings) {
  std::string lead = "Conflict check run on " + fmtDate(iso(today())) + ": ";
  if (findings == 0) return lead + "no matches found.";
  return lead + plural(static_cast<int64_t>(findings), "related case", "related cases") +
         " reviewed.";
}

std::vector<std::string> storedDocumentIds(const Case& c) {
  std::vector<std::string> ids;
  for (const CaseDocument& d : c.docs)
    if (d.kind != "html") ids.push_back(d.id);
  return ids;
}

}  // namespace dw
