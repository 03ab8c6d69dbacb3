/*
 * Checks how classify picks a document's type, its tab and the items it suggests to each side, by
 * searching the opening of the text for known phrases. Letter case and runs of white space do not
 * matter.
 */
#include "documents/doc_types.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(Classify, TheFirstRowWithAPhraseInTheHeadingWins) {
  struct Row {
    std::string text;
    const char* type;
    const char* section;
  };
  // The order of the type table decides, not the place in the text: the first case is a statement
  // of claim though WRIT OF SUMMONS stands before it. The 3000 characters are counted before white
  // space is joined: 2984 + 1 + 15 = 3000 just fits, while five line feeds make 3004 and cut the
  // phrase short.
  for (const auto& row : {
           Row{"WRIT OF SUMMONS ... the statement of claim is attached", "Statement of claim", "A"},
           Row{"STATEMENT OF DEFENCE with written statement on oath", "Witness statement on oath",
               "B"},
           Row{"Final  Written\nAddress of the Claimant", "Final written address", "F"},
           Row{"WRITTEN ADDRESS", "Written address / authorities", "F"},
           Row{"Claimant's Reply to the defence", "Reply", "A"},
           Row{"CLAIMANT\u2019S REPLY", "Exhibit / document",
               "C"},  // a curly apostrophe is not the phrase
           Row{"PETITIONER's affidavit", "Originating process", "A"},
           Row{"Dear Sirs, ...", "Correspondence", "D"},
           Row{"Pre-action notice", "Pre-action / demand letter", "D"},
           Row{"MEMORANDUM OF CONDITIONAL APPEARANCE", "Memorandum of appearance", "A"},
           Row{"It is hereby ordered", "Court order or notice", "E"},
           Row{"AFFIDAVIT OF SERVICE", "Proof of service", "E"},
           Row{"", "Exhibit / document", "C"},
           Row{std::string(2990, 'x') + " WRIT OF SUMMONS", "Exhibit / document",
               "C"},  // past 3000
           Row{std::string(2984, 'x') + "\n\n\n\n\nWRIT OF SUMMONS", "Exhibit / document", "C"},
           Row{std::string(2984, 'x') + " WRIT OF SUMMONS", "Writ of summons", "A"},
       }) {
    const DocType& t = classify(row.text);
    EXPECT_EQ(t.type, row.type) << row.text.substr(0, 60);
    EXPECT_EQ(t.section, row.section) << row.text.substr(0, 60);
  }
}

TEST(Classify, SuggestsItemsBySide) {
  const DocType& defence = classify("STATEMENT OF DEFENCE AND COUNTERCLAIM");
  // One type can suggest a different item to each side, or, like the writ below, nothing to one of
  // them.
  EXPECT_EQ(defence.plaintiff, std::vector<std::string_view>{"def-0"});
  EXPECT_EQ(defence.defendant, std::vector<std::string_view>{"dfnc-0"});
  const DocType& writ = classify("WRIT OF SUMMONS");
  EXPECT_EQ(writ.plaintiff, std::vector<std::string_view>{"com-0"});
  EXPECT_TRUE(writ.defendant.empty());
  EXPECT_TRUE(classify("a photograph").plaintiff.empty());
}

}  // namespace
}  // namespace dw
