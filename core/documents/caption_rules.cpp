#include "documents/caption_rules.h"

#include "base/plain_text.h"
#include "documents/ascii_spaces.h"
#include "documents/date_rules.h"
#include "documents/field_rules.h"
#include "documents/name_rules.h"
#include "documents/regex.h"
#include "documents/scan_mends.h"

namespace dw {

namespace {

void readLabelledLine(std::string_view line, CaseDetails& d) {
  static const Regex kLine(R"(^\s*([A-Za-z .()]{2,30}) *[:\-\x{2013}|] *(.{2,160})$)");
  auto m = kLine.find(line);
  if (!m) return;
  auto field = labelOf(m->group(1));
  if (!field || d[*field]) return;
  if (std::string value = normaliseField(*field, m->group(2)); !value.empty())
    d[*field] = std::move(value);
}

void readLabelledLines(std::string_view text, CaseDetails& d) {
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    readLabelledLine(text.substr(start, end - start), d);
    start = end + 1;
  }
}

// Sets `field` from the first pattern that matches, unless it is already set.
void fill(CaseDetails& d, Field field, std::string_view flat,
          std::initializer_list<const Regex*> patterns) {
  if (d[field]) return;
  for (const Regex* p : patterns) {
    auto m = p->find(flat);
    if (!m) continue;
    if (std::string value = normaliseField(field, m->group(1)); !value.empty())
      d[field] = std::move(value);
    return;
  }
}

void readCaseName(std::string_view flat, CaseDetails& d) {
  static const Regex kParties(
      R"(BETWEEN\s*:?\s*(.{3,240}?)\s*(?:CLAIMANT|PLAINTIFF|PETITIONER|APPLICANT)S?\b)"
      R"(.{0,40}?\bAND\b\s*(.{3,240}?)\s*(?:DEFENDANT|RESPONDENT)S?\b)",
      Regex::caseless);
  if (d.name) return;
  auto m = kParties.find(flat);
  if (!m) return;
  std::string first = cleanParty(m->group(1)), second = cleanParty(m->group(2));
  if (first.empty() || second.empty() || charCount(first) >= 95 || charCount(second) >= 95) return;
  d.name = first + " v. " + second;
}

}  // namespace

CaseDetails parseDetails(std::string_view text, TextSource source) {
  static const Regex kSuit(
      R"((?:SUIT|CLAIM)\s*NO\.?\s*:?\s*)"
      R"(([A-Za-z]{1,5}\s*/\s*[A-Za-z0-9]{1,8}(?:\s*/\s*[A-Za-z0-9]{1,8}){1,3}))",
      Regex::caseless);
  static const Regex kSuitBare(R"(\b([A-Z]{1,5}/\d{1,6}(?:/[A-Z]{1,6})?/\d{4})\b)");
  // On a scan: spaces about the slashes, and look-alike letters among the
  // digits (mended below).
  static const Regex kSuitScanned(
      R"(\b([A-Z]{1,5} ?/ ?\d[\dOIlS]{0,5}(?: ?/ ?[A-Z]{1,6})? ?/ ?[\dOIlS]{3}\d)\b)");
  static const Regex kDivision(R"(IN THE ([A-Za-z][A-Za-z ]{2,30}?) JUDICIAL DIVISION)",
                               Regex::caseless);
  static const Regex kHoldenAt(
      R"(HOLDEN AT ([A-Z][A-Za-z ]{2,25}?)(?= ON| BEFORE| SUIT| [A-Z]{2,}\b|$))");
  static const Regex kJudge(
      R"(HON(?:OURABLE|\.)?\s*(?:(?:MRS|MR|MS)\.?\s*)?JUSTICE\s+)"
      R"(([A-Z][A-Za-z.' -]{2,45}?)(?=\s*(?:,|\(|J\.|JUDGE|SUIT|BETWEEN|[a-z]{3}|$)))");
  static const Regex kNextDate(
      R"((?:adjourned (?:to|till|until)|next date|next court date|next hearing date)"
      R"(|hearing date|fixed for)\D{0,25}?)"
      R"((\d{1,2}(?:st|nd|rd|th)?(?:\s+day\s+of)?\s+[A-Za-z]+,?\s+\d{4})"
      R"(|\d{1,2}/\d{1,2}/\d{4}|\d{4}-\d{2}-\d{2}))",
      Regex::caseless);

  std::string body = asciiSpaces(text);
  std::erase(body, '\r');
  const bool scan = source == TextSource::scan;
  if (scan) body = mendScanLines(body);
  CaseDetails d;
  readLabelledLines(body, d);

  std::string flat = flatten(body);
  fill(d, Field::suit, flat, {&kSuit, &kSuitBare});
  if (scan) fill(d, Field::suit, flat, {&kSuitScanned});
  fill(d, Field::court, flat, {&kDivision, &kHoldenAt});
  fill(d, Field::judge, flat, {&kJudge});
  readCaseName(flat, d);
  fill(d, Field::next, flat, {&kNextDate});
  if (scan && d.suit) d.suit = mendSuitDigits(*d.suit);
  if (scan && d.name) d.name = mendNameLetters(mendVersus(*d.name));
  return d;
}

}  // namespace dw
