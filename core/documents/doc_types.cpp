/*
 * Holds the table of process types and picks one for a document by searching its heading for each
 * row's phrases, top row first. A heading that matches no row gets the exhibit type. Both
 * functions that hold types build them once, on first use, so the reference classify returns stays
 * valid until the program shuts down.
 */
#include "documents/doc_types.h"

#include "base/plain_text.h"

namespace dw {

// Row order is part of the rule: "REPLY TO STATEMENT OF DEFENCE" contains "STATEMENT OF DEFENCE",
// so the reply row must stand above the defence row. Phrases are views, so their text must outlive
// the table, as literals do.
const std::vector<DocType>& DOC_TYPES() {
  static const std::vector<DocType> kTypes = {
      {{"WRITTEN STATEMENT ON OATH", "WITNESS STATEMENT"},
       "Witness statement on oath",
       "B",
       {"com-2"},
       {"dfnc-3"}},
      {{"REPLY TO STATEMENT OF DEFENCE", "REPLY TO THE STATEMENT OF DEFENCE", "CLAIMANT'S REPLY",
        "CLAIMANTS REPLY", "DEFENCE TO COUNTERCLAIM", "DEFENCE TO COUNTER-CLAIM"},
       "Reply",
       "A",
       {"def-1"},
       {}},
      {{"STATEMENT OF DEFENCE", "DEFENCE AND COUNTERCLAIM", "DEFENCE AND COUNTER-CLAIM"},
       "Statement of defence",
       "A",
       {"def-0"},
       {"dfnc-0"}},
      {{"STATEMENT OF CLAIM"}, "Statement of claim", "A", {"com-1"}, {}},
      {{"WRIT OF SUMMONS"}, "Writ of summons", "A", {"com-0"}, {}},
      {{"ORIGINATING SUMMONS", "PETITION"}, "Originating process", "A", {"com-0"}, {}},
      {{"MEMORANDUM OF APPEARANCE", "MEMORANDUM OF CONDITIONAL APPEARANCE"},
       "Memorandum of appearance",
       "A",
       {},
       {"prelim-0"}},
      {{"PRELIMINARY OBJECTION"}, "Preliminary objection", "A", {}, {"prelim-1"}},
      {{"LIST OF WITNESSES"}, "List of witnesses", "A", {}, {}},
      {{"LIST OF DOCUMENTS"}, "List of documents", "A", {}, {}},
      {{"AFFIDAVIT OF SERVICE", "PROOF OF SERVICE"}, "Proof of service", "E", {"com-5"}, {}},
      {{"FINAL WRITTEN ADDRESS"}, "Final written address", "F", {"trial-3"}, {"trialD-3"}},
      {{"WRITTEN ADDRESS", "LIST OF AUTHORITIES"}, "Written address / authorities", "F", {}, {}},
      {{"ENROLMENT OF ORDER", "HEARING NOTICE", "RECORD OF PROCEEDINGS", "IT IS HEREBY ORDERED"},
       "Court order or notice",
       "E",
       {},
       {}},
      {{"PREACTION", "PRE-ACTION", "LETTER OF DEMAND", "DEMAND FOR", "DEMAND NOTICE"},
       "Pre-action / demand letter",
       "D",
       {"pre-3"},
       {}},
      {{"DEAR SIR", "DEAR MADAM", "YOURS FAITHFULLY", "YOURS SINCERELY"},
       "Correspondence",
       "D",
       {},
       {}},
  };
  return kTypes;
}

const DocType& EXHIBIT() {
  static const DocType kExhibit = {{}, "Exhibit / document", "C", {}, {}};
  return kExhibit;
}

const DocType& classify(std::string_view text) {
  // The cut comes before the flattening, so line breaks and indents count towards the 3000
  // characters. Flattening lets a phrase split over two lines still match.
  std::string heading = upperAscii(flatten(firstChars(text, 3000)));
  // The row's place decides, not the phrase's place in the heading: a text with "WRIT OF SUMMONS"
  // at the top and "STATEMENT OF CLAIM" further down is a statement of claim.
  for (const auto& row : DOC_TYPES())
    for (auto phrase : row.phrases)
      if (heading.find(phrase) != std::string::npos) return row;
  return EXHIBIT();
}

}  // namespace dw
