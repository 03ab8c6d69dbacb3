// A spreadsheet read as a register of cases: a heading row among the first
// ten rows, then one case per row below it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "documents/case_details.h"
#include "formats/cell_value.h"

namespace dw {

// `readRegister`: the cases of a register, one per row below the heading row
// that has any non-empty cell, each field put through `normaliseField` and
// kept when not empty (a record may come out empty). The heading row is the
// first of the first ten rows that binds at least two fields, one of them
// `name` or `suit`; a heading cell binds the first field that applies:
// its label (`labelOf`); a number ("number", "no", "#") of a "suit", "case"
// or "claim" (suit) or of a "matter" or "file" (ref); then words anywhere in
// it, in any case: "case", "matter", "parties", "title" (name); "suit";
// "judge"; "division", "court"; "client"; "next", "adjourn", "hearing";
// "acting", "side"; "ref" starting a word. A field binds to the first
// column naming it. A heading binding none may name a party ("Claimant",
// "Plaintiff", "Defendant", "Respondent"…): a row without a name is then
// named "<claimant> v. <defendant>", and the two party columns together
// count as the name's binding. Nothing when no row qualifies.
std::optional<std::vector<CaseDetails>> readRegister(const std::vector<Row>& rows);

// The first case of the register, as readRegister gives it, without making
// the others: a file's own details come from it. Nothing when the rows are
// no register or it holds no case.
std::optional<CaseDetails> firstRegisterRecord(const std::vector<Row>& rows);

}  // namespace dw
