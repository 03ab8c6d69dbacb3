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

std::optional<Field> headingField(std::string_view heading) {
  static const Regex kRefWord(R"(\bref)", Regex::caseless);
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
  for (const auto& [field, words] : kWords)
    for (auto w : words)
      if (containsNoCase(heading, w)) return field;
  if (kRefWord.test(heading)) return Field::ref;
  return std::nullopt;
}

std::vector<Binding> bindHeadings(const Row& row) {
  std::vector<Binding> bound;
  for (size_t col = 0; col < row.size(); ++col) {
    auto field = headingField(cellText(row[col]));
    if (!field) continue;
    bool taken = false;
    for (const auto& b : bound) taken = taken || b.field == *field;
    if (!taken) bound.push_back({*field, col});
  }
  return bound;
}

bool isHeadingRow(const std::vector<Binding>& bound) {
  if (bound.size() < 2) return false;
  for (const auto& b : bound)
    if (b.field == Field::name || b.field == Field::suit) return true;
  return false;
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
      for (const auto& b : bound) {
        if (b.column >= rows[r].size()) continue;
        if (std::string v = normaliseField(b.field, cellText(rows[r][b.column])); !v.empty())
          d[b.field] = std::move(v);
      }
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
