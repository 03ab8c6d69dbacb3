// A case register brought in from a spreadsheet: each row with a case name
// becomes a new case, unless its suit number is already in the practice (or,
// for a row without one, its name and court), and each new case is put
// through the conflict check.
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

// A new case whose parties the conflict check matched: the findings that
// may be a conflict of interest.
struct ImportedConflicts {
  std::string id, ref, name;
  std::vector<std::string> findings;
};

struct ImportOutcome {
  int added = 0;
  int skipped = 0;
  int listedByName = 0;  // of the skipped: no suit no., name and court listed
  std::vector<ImportedConflicts> conflicts{};
  // "Imported <a> cases", with ", skipped <s> (no name or suit no. already
  // listed)" when rows were skipped, or "(no name, or already listed by suit
  // no. or by name and court)" when some matched on name and court.
  std::string message() const;
};

// Adds a case for each row, in order: a row without a name is skipped, and
// so is one whose suit number (exact text) a case already has, rows added
// before it included, and one without a suit number whose name and court
// (letter case and spacing aside) a case had before the import. Rows
// without a reference take the next one. Every case added gets the conflict
// check's note on its checklist; those with possible conflicts are listed.
ImportOutcome importCases(PracticeData& data, const std::vector<CaseDetails>& rows);

}  // namespace dw
