// A case register brought in from a spreadsheet: each row with a case name
// becomes a new case, unless its suit number is already in the practice.
#pragma once

#include <string>
#include <vector>

#include "base/status.h"
#include "documents/case_details.h"
#include "documents/read_files.h"
#include "model/records.h"

namespace dw {

// The register on the first sheet of the uploaded spreadsheet; the message
// "No case rows found. …" when that sheet holds none, or the file's own
// failure.
Result<std::vector<CaseDetails>> readRegisterFile(std::vector<Result<UploadedFile>> files);

struct ImportOutcome {
  int added = 0;
  int skipped = 0;
  // "Imported <a> cases", with ", skipped <s> (no name or suit no. already
  // listed)" when rows were skipped.
  std::string message() const;
};

// Adds a case for each row, in order: a row without a name is skipped, and
// so is one whose suit number (exact text) a case already has, rows added
// before it included. Rows without a reference take the next one.
ImportOutcome importCases(PracticeData& data, const std::vector<CaseDetails>& rows);

}  // namespace dw
