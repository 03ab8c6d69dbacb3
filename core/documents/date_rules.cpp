/*
 * Reads dates out of free text in two stages: the text is tidied and tried against four written
 * forms in turn, then the result must pass parseIsoDate or becomes "". docDate first finds the
 * passage that bears the date and hands only that to parseDate.
 */
#include "documents/date_rules.h"

#include <cstdio>

#include "base/dates.h"
#include "base/plain_text.h"
#include "documents/ascii_spaces.h"
#include "documents/regex.h"

namespace dw {

namespace {

// Only the first three letters count: "Sept" and "September" give 9, and "Marble" would give 3. 0
// means no month.
int monthOf(std::string_view word) {
  std::string key = lowerAscii(word.substr(0, 3));
  for (size_t i = 0; i < MONTHS.size(); ++i)
    if (MONTHS[i] == key) return static_cast<int>(i) + 1;
  return 0;
}

std::string ymd(std::string_view year, int month, std::string_view day) {
  char out[16];
  // The views point into matched text and are not null-terminated, hence the length given with
  // %.*s. The patterns allow at most four year digits and two each for month and day, which fit
  // the buffer.
  snprintf(out, sizeof out, "%.*s-%02d-%02d", static_cast<int>(year.size()), year.data(), month,
           std::stoi(std::string(day)));
  return out;
}

// Ordinal suffixes go ("2nd" -> "2"), "day of" and commas become spaces.
std::string prepare(std::string_view text) {
  // The lookbehind demands a digit before the suffix, so "August" keeps its "st".
  static const Regex kSuffix(R"((?<=\d)(?:st|nd|rd|th)\b)", Regex::caseless);
  static const Regex kDayOf(R"(day of)", Regex::caseless);
  std::string s = kDayOf.replaceAll(kSuffix.replaceAll(asciiSpaces(text), ""), " ");
  for (char& c : s)
    if (c == ',') c = ' ';
  // The replacements leave runs of spaces, while the patterns in writtenDate allow one space
  // between parts: "2nd day of March, 2026" has to end as "2 March 2026".
  return std::string(trim(flatten(s)));
}

// The date the text writes, as written: its day and month unchecked.
std::string writtenDate(std::string_view text) {
  static const Regex kIso(R"(\d{4}-\d{2}-\d{2})");
  static const Regex kNumeric(R"(\b(\d{1,2})[/.](\d{1,2})[/.](\d{4})\b)");
  static const Regex kDayFirst(R"(\b(\d{1,2}) ([A-Za-z]{3,}) (\d{4})\b)");
  static const Regex kMonthFirst(R"(\b([A-Za-z]{3,}) (\d{1,2}) (\d{4})\b)");

  std::string s = prepare(text);
  if (auto m = kIso.find(s)) return std::string(m->group(0));
  if (auto m = kNumeric.find(s))
    return ymd(m->group(3), std::stoi(std::string(m->group(2))), m->group(1));
  if (auto m = kDayFirst.find(s)) {
    int month = monthOf(m->group(2));
    return month ? ymd(m->group(3), month, m->group(1)) : "";
  }
  if (auto m = kMonthFirst.find(s)) {
    int month = monthOf(m->group(1));
    return month ? ymd(m->group(3), month, m->group(2)) : "";
  }
  return "";
}

}  // namespace

std::string parseDate(std::string_view text) {
  std::string date = writtenDate(text);
  return parseIsoDate(date) ? date : "";
}

std::string parseDate(const CellValue& value) {
  // A date cell skips the text patterns, and its time of day is dropped.
  if (auto* d = std::get_if<DateTime>(&value)) return iso(d->date);
  return parseDate(cellText(value));
}

std::string docDate(std::string_view text) {
  static const Regex kDated(R"(DATED\s+(?:AT\s+[A-Za-z][A-Za-z ]{2,20}\s+)?(?:THIS\s+)?)"
                            R"((\d{1,2}(?:st|nd|rd|th)?\s+day\s+of\s+[A-Za-z]+,?\s+\d{4}))",
                            Regex::caseless);
  static const Regex kLongDate(
      R"(\b\d{1,2}(?:st|nd|rd|th)?\s+(?:January|February|March|April|May|June|July|August)"
      R"(|September|October|November|December),?\s+\d{4}\b)",
      Regex::caseless);

  std::string flat = flatten(text);
  // The first DATED passage settles the answer: if its date is not valid the result is "", and the
  // long form is not tried.
  if (auto m = kDated.find(flat)) return parseDate(m->group(1));
  if (auto m = kLongDate.find(firstChars(flat, 1500))) return parseDate(m->group(0));
  return "";
}

}  // namespace dw
