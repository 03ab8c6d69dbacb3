#include "modules/tracker/cases/register_import.h"

#include <set>

#include "base/text.h"
#include "documents/register_rules.h"
#include "formats/workbook.h"
#include "tracker/case_lifecycle.h"

namespace dw {

Result<std::vector<CaseDetails>> readRegisterFile(std::vector<Result<UploadedFile>> files) {
  if (files.empty()) return Status::error("The file did not arrive. Choose it again.");
  if (!files.front()) return files.front().status();
  const UploadedFile& file = *files.front();
  auto book = readWorkbook(file.name, file.bytes);
  if (!book) return book.status();
  std::optional<std::vector<CaseDetails>> rows;
  if (!book->sheets.empty()) rows = readRegister(book->sheets.front().rows);
  if (!rows || rows->empty())
    return Status::error(
        "No case rows found. The first sheet needs column headings such as Case name and Suit "
        "no.");
  return std::move(*rows);
}

ImportOutcome importCases(PracticeData& data, const std::vector<CaseDetails>& rows) {
  std::set<std::string> suits;
  for (const Case& c : data.cases)
    if (!c.suit.empty()) suits.insert(c.suit);
  ImportOutcome out;
  for (const CaseDetails& row : rows) {
    if (!row.name || (row.suit && suits.count(*row.suit))) {
      ++out.skipped;
      continue;
    }
    Case c = newCase();
    c.ref = row.ref ? *row.ref : nextRef(data);
    c.suit = row.suit.value_or("");
    c.name = *row.name;
    c.side = row.side.value_or("plaintiff");
    c.court = row.court.value_or("");
    c.judge = row.judge.value_or("");
    c.client = row.client.value_or("");
    c.next = row.next.value_or("");
    if (!c.suit.empty()) suits.insert(c.suit);
    data.cases.push_back(std::move(c));
    ++out.added;
  }
  return out;
}

std::string ImportOutcome::message() const {
  std::string text = "Imported " + plural(added, "case", "cases");
  if (skipped)
    text += ", skipped " + std::to_string(skipped) + " (no name or suit no. already listed)";
  return text;
}

}  // namespace dw
