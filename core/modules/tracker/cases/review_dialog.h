// The review of documents just filed into a case: the case details found in
// them that differ from the case's, and the checklist items they suggest
// are done, each for the user to tick before "Apply selected".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/html.h"
#include "documents/read_files.h"
#include "model/records.h"

namespace dw {

struct FoundDetail {
  std::string field;  // "name", "suit", "court", "judge", "client", "next"
  std::string value;
  std::string from;        // the name of the document it came from
  bool elsewhere = false;  // that document may belong to another case
  bool scanned = false;    // read from words recognised on a scan: to be checked
};

// What the review offers, kept until it is applied.
struct Review {
  std::string caseId;
  std::vector<FoundDetail> details;  // in the order of FIELD_NAMES
  std::vector<std::string> items;    // checklist item ids, in order of first suggestion
  // The items only documents of another case suggest: offered unticked.
  std::vector<std::string> itemsElsewhere;
  // For each document that may belong to another case, why: "Notice.pdf
  // may belong to another case: its suit number is LD/9/2026, this case's
  // LD/1/2026."
  std::vector<std::string> elsewhere;
};

// Why the document may belong to another case, when its suit number, or
// both its parties, differ from the case's; else nothing.
std::optional<std::string> otherCaseReason(const Case& c, const ReadingResult& r);

// The details offered (found, and different from the case's value) and the
// items suggested for the case's side, not done yet; what documents of
// another case bring is marked so.
Review reviewOf(const Case& c, const std::vector<ReadingResult>& results);

// The review dialog: the details the documents read differently from the
// case, the checklist items they suggest, and the files that could not be
// filed.
Html reviewDialog(const Case& c, const Review& review, const std::vector<ReadingResult>& results,
                  const std::vector<std::string>& errors);

// The label of a case field the review offers: "Case name", "Suit number",
// "Division", "Judge", "Client", "Next court date".
std::string_view fieldLabel(std::string_view field);

// The case's value of such a field.
std::string& fieldOf(Case& c, std::string_view field);

}  // namespace dw
