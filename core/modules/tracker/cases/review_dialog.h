// The review of documents just filed into a case: the case details found in
// them that differ from the case's, and the checklist items they suggest
// are done, each for the user to tick before "Apply selected".
#pragma once

#include <string>
#include <vector>

#include "base/html.h"
#include "documents/read_files.h"
#include "model/records.h"

namespace dw {

struct FoundDetail {
  std::string field;  // "name", "suit", "court", "judge", "client", "next"
  std::string value;
  std::string from;  // the name of the document it came from
};

// What the review offers, kept until it is applied.
struct Review {
  std::string caseId;
  std::vector<FoundDetail> details;  // in the order of FIELD_NAMES
  std::vector<std::string> items;    // checklist item ids, in order of first suggestion
};

// The details offered (found, and different from the case's value) and the
// items suggested for the case's side, not done yet.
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
