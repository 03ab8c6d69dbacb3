/*
 * Turns a label and a raw value into a field and its saved text. labelOf finds the field by
 * comparing the whole label with the table, and normaliseField applies that field's own rule to
 * the value. A rule gives "" when nothing usable is left; such a result must not be stored, since
 * a present value in CaseDetails is never empty.
 */
#include "documents/field_rules.h"

#include "base/plain_text.h"
#include "documents/ascii_spaces.h"
#include "documents/date_rules.h"
#include "documents/name_rules.h"
#include "documents/regex.h"

namespace dw {

// Labels are compared whole, so "acting for" (side) and "acting for client" (client) do not clash.
// A final full stop is not stripped by labelOf, which is why "suit no" and "suit no." are both
// listed.
const std::vector<FieldLabels>& FIELD_LABELS() {
  static const std::vector<FieldLabels> kLabels = {
      {Field::name, {"case name", "case title", "title of case", "matter", "parties"}},
      {Field::suit,
       {"suit", "suit no", "suit no.", "suit number", "claim no", "claim no.", "case no",
        "case no."}},
      {Field::ref,
       {"our ref", "our ref.", "internal ref", "internal reference", "ref", "reference", "file ref",
        "file ref."}},
      {Field::judge, {"judge", "presiding judge", "before", "coram"}},
      {Field::court, {"court", "division", "judicial division", "court division"}},
      {Field::client, {"client", "our client", "acting for client"}},
      {Field::next,
       {"next date", "next court date", "next hearing", "hearing date", "adjourned to",
        "return date"}},
      {Field::side, {"acting for", "side", "role", "we act for"}},
  };
  return kLabels;
}

std::optional<Field> labelOf(std::string_view label) {
  static const Regex kEndMarks(R"([:\-\x{2013}]+$)");
  // The inner trim brings the end marks to the end of the text, where the pattern looks; the outer
  // one drops a space left before them, so "Suit No : " gives "suit no".
  std::string key = lowerAscii(trim(kEndMarks.replaceFirst(trim(asciiSpaces(label)), "")));
  for (const auto& row : FIELD_LABELS())
    for (auto l : row.labels)
      if (key == l) return row.field;
  return std::nullopt;
}

namespace {

std::string judgeName(std::string_view value) {
  // Every part but "justice" is optional; a value without that word keeps its titles.
  static const Regex kTitle(R"(^(?:hon(?:ourable|\.)?\s*)?(?:(?:mrs|mr|ms)\.?)?\s*justice\s*)",
                            Regex::caseless);
  static const Regex kPostNominal(R"((?:\s*,\s*|\s+)J\.?$)", Regex::caseless);
  // The title goes first because titleCase leaves text with any lower-case letter alone: the "on"
  // of "Hon." would keep a name in capitals from being recased.
  std::string name = kPostNominal.replaceFirst(titleCase(kTitle.replaceFirst(value, "")), "");
  if (trim(name).empty()) return "";
  return "Hon. Justice " + name;
}

std::string courtName(std::string_view value) {
  static const Regex kJudicial(R"(\s*Judicial\s*)", Regex::caseless);
  // Replaced by a space so that the words on either side stay apart: "IKEJA JUDICIAL DIVISION"
  // becomes "Ikeja Division". The trim covers a "Judicial" at either end.
  std::string court(trim(kJudicial.replaceFirst(titleCase(value), " ")));
  if (court.empty()) return "";
  // A division of the High Court ("Ikeja") is named as one; another court
  // ("Court of Appeal", "Federal High Court, Lagos") keeps its own name.
  if (!containsNoCase(court, "division") && !containsNoCase(court, "court")) court += " Division";
  return court;
}

// The defence words are tried first, so a value that holds both kinds, such as
// "Claimant/Respondent", gives "defendant".
std::string sideOf(std::string_view value) {
  for (auto w : {"def", "resp"})
    if (containsNoCase(value, w)) return "defendant";
  for (auto w : {"claim", "plaint", "petit", "appl"})
    if (containsNoCase(value, w)) return "plaintiff";
  return "";
}

std::string suitNumber(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size();) {
    // spaceAt gives the length in bytes of the space at i, or 0 when there is none, so a space of
    // several bytes is skipped whole.
    if (size_t n = spaceAt(value, i)) {
      i += n;
      continue;
    }
    out += value[i++];
  }
  return upperAscii(out);
}

}  // namespace

std::string normaliseField(Field field, std::string_view raw) {
  std::string spaced = asciiSpaces(raw);
  // `value` is a view into `spaced`, which must live until the rule has returned.
  std::string_view value = trim(spaced);
  if (value.empty()) return "";
  switch (field) {
    case Field::next:
      return parseDate(value);
    case Field::judge:
      return judgeName(value);
    case Field::court:
      return courtName(value);
    case Field::side:
      return sideOf(value);
    case Field::suit:
      return suitNumber(value);
    case Field::name:
    case Field::client:
      return titleCase(value);
    case Field::ref:
      return std::string(value);
  }
  return "";
}

}  // namespace dw
