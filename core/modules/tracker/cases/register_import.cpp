#include "modules/tracker/cases/register_import.h"

#include <set>

#include "base/plain_text.h"
#include "base/text.h"
#include "base/text_case.h"
#include "documents/register_rules.h"
#include "formats/workbook.h"
#include "tools/conflict_check.h"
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

namespace {

// A name or court as compared on import: letter case and spacing aside.
std::string matchKey(std::string_view text) {
  return lowerText(flatten(trim(text)));
}

}  // namespace

ImportOutcome importCases(PracticeData& data, const std::vector<CaseDetails>& rows) {
  std::set<std::string> suits;
  // A row without a suit number is the case already in the practice with
  // the same name and court; cases this import adds do not count, so a
  // register may list two matters of one name.
  std::set<std::pair<std::string, std::string>> listed;
  for (const Case& c : data.cases) {
    if (!c.suit.empty()) suits.insert(c.suit);
    listed.insert({matchKey(c.name), matchKey(c.court)});
  }
  ImportOutcome out;
  size_t first = data.cases.size();
  for (const CaseDetails& row : rows) {
    if (!row.name || (row.suit && suits.count(*row.suit))) {
      ++out.skipped;
      continue;
    }
    if (!row.suit && listed.count({matchKey(*row.name), matchKey(row.court.value_or(""))})) {
      ++out.skipped;
      ++out.listedByName;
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
  // Each new case is checked against every other, the others of this
  // import included, and its checklist notes the check as the case form's
  // does.
  for (size_t i = first; i < data.cases.size(); ++i) {
    Case& c = data.cases[i];
    auto findings = conflictCheck(data, c.name, c.client, c.side, c.id);
    c.checks.mark(conflictCheckItem(c.side)).note = conflictCheckNote(findings.size());
    ImportedConflicts found{c.id, c.ref, c.name, {}};
    for (auto& f : findings)
      if (f.high) found.findings.push_back(f.text);
    if (!found.findings.empty()) out.conflicts.push_back(std::move(found));
  }
  return out;
}

std::string ImportOutcome::message() const {
  std::string text = "Imported " + plural(added, "case", "cases");
  if (skipped)
    text += ", skipped " + std::to_string(skipped) +
            (listedByName ? " (no name, or already listed by suit no. or by name and court)"
                          : " (no name or suit no. already listed)");
  return text;
}

}  // namespace dw
