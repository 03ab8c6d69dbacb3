#include "documents/register_rules.h"

#include <array>
#include <utility>

#include "base/plain_text.h"
#include "documents/field_rules.h"
#include "documents/regex.h"

namespace dw {

namespace {

struct Binding {
  Field field;
  size_t column;
};

// A register may name the parties in two columns instead of a case name.
enum class Party { claimant, defendant };
struct PartyColumn {
  Party party;
  size_t column;
};

std::optional<Party> partyHeading(std::string_view heading) {
  // "Claimant's counsel" or "Defendant's address" is about a party, not it.
  for (auto w : {"counsel", "solicitor", "lawyer", "address", "phone", "email"})
    if (containsNoCase(heading, w)) return std::nullopt;
  for (auto w : {"claimant", "plaintiff", "appellant", "applicant", "petitioner"})
    if (containsNoCase(heading, w)) return Party::claimant;
  for (auto w : {"defendant", "respondent"})
    if (containsNoCase(heading, w)) return Party::defendant;
  return std::nullopt;
}

std::optional<Field> headingField(std::string_view heading) {
  static const Regex kRefWord(R"(\bref)", Regex::caseless);
  // "Case Number", "Case #", "Matter No.": a number, never the case's name.
  static const Regex kNumber(R"((?:\bnumber\b|\bno\b|\bnum\b|#))", Regex::caseless);
  static const std::array<std::pair<Field, std::vector<std::string_view>>, 7> kWords = {{
      {Field::name, {"case", "matter", "parties", "title"}},
      {Field::suit, {"suit"}},
      {Field::judge, {"judge"}},
      {Field::court, {"division", "court"}},
      {Field::client, {"client"}},
      {Field::next, {"next", "adjourn", "hearing"}},
      {Field::side, {"acting", "side"}},
  }};
  if (auto f = labelOf(heading)) return f;
  if (kNumber.test(heading)) {
    for (auto w : {"suit", "case", "claim"})
      if (containsNoCase(heading, w)) return Field::suit;
    for (auto w : {"matter", "file"})
      if (containsNoCase(heading, w)) return Field::ref;
  }
  for (const auto& [field, words] : kWords)
    for (auto w : words)
      if (containsNoCase(heading, w)) return field;
  if (kRefWord.test(heading)) return Field::ref;
  return std::nullopt;
}

struct Headings {
  std::vector<Binding> fields;
  std::vector<PartyColumn> parties;  // at most one of each party
};

Headings bindHeadings(const Row& row) {
  Headings bound;
  for (size_t col = 0; col < row.size(); ++col) {
    std::string heading = cellText(row[col]);
    if (auto field = headingField(heading)) {
      bool taken = false;
      for (const auto& b : bound.fields) taken = taken || b.field == *field;
      if (!taken) bound.fields.push_back({*field, col});
    } else if (auto party = partyHeading(heading)) {
      bool taken = false;
      for (const auto& p : bound.parties) taken = taken || p.party == *party;
      if (!taken) bound.parties.push_back({*party, col});
    }
  }
  return bound;
}

// At least two fields, one of them the name or the suit number; both
// parties' columns stand for the name.
bool isHeadingRow(const Headings& bound) {
  bool parties = bound.parties.size() == 2;
  if (bound.fields.size() + (parties ? 1 : 0) < 2) return false;
  for (const auto& b : bound.fields)
    if (b.field == Field::name || b.field == Field::suit) return true;
  return parties;
}

// "<claimant> v. <defendant>" from the parties' columns, for a row whose
// name is not given; either party alone when the other is empty.
std::string nameFromParties(const Headings& bound, const Row& row) {
  std::string claimant, defendant;
  for (const auto& p : bound.parties) {
    if (p.column >= row.size()) continue;
    std::string text = normaliseField(Field::name, cellText(row[p.column]));
    (p.party == Party::claimant ? claimant : defendant) = std::move(text);
  }
  if (claimant.empty() || defendant.empty()) return claimant + defendant;
  return claimant + " v. " + defendant;
}

bool isBlank(const Row& row) {
  for (const auto& cell : row)
    if (!cellText(cell).empty()) return false;
  return true;
}

// The cases of the register, at most `limit` of them.
std::optional<std::vector<CaseDetails>> registerRecords(const std::vector<Row>& rows,
                                                        size_t limit) {
  for (size_t h = 0; h < rows.size() && h < 10; ++h) {
    auto bound = bindHeadings(rows[h]);
    if (!isHeadingRow(bound)) continue;
    std::vector<CaseDetails> records;
    for (size_t r = h + 1; r < rows.size() && records.size() < limit; ++r) {
      if (isBlank(rows[r])) continue;
      CaseDetails& d = records.emplace_back();
      for (const auto& b : bound.fields) {
        if (b.column >= rows[r].size()) continue;
        if (std::string v = normaliseField(b.field, cellText(rows[r][b.column])); !v.empty())
          d[b.field] = std::move(v);
      }
      if (!d.name)
        if (std::string v = nameFromParties(bound, rows[r]); !v.empty()) d.name = std::move(v);
    }
    return records;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<CaseDetails>> readRegister(const std::vector<Row>& rows) {
  return registerRecords(rows, SIZE_MAX);
}

std::optional<CaseDetails> firstRegisterRecord(const std::vector<Row>& rows) {
  auto records = registerRecords(rows, 1);
  if (!records || records->empty()) return std::nullopt;
  return std::move(records->front());
}

}  // namespace dw
