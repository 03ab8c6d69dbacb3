/*
 * Rows of raw caption text are run through titleCase and cleanParty and compared with the exact
 * names wanted. They fix which text is recased, how a numbered list of parties shrinks to its
 * first name with a suffix, and where a long name is cut. The raw text is printed when a table row
 * fails.
 */
#include "documents/name_rules.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

// One small letter is enough to keep the casing: "Green Fields LIMITED" comes back unchanged, and
// "  green fields  " is only trimmed.
TEST(TitleCase, RecasesOnlyTextWhollyInCapitals) {
  struct Row {
    const char* text;
    const char* want;
  };
  for (auto row : {
           Row{"GREEN FIELDS LIMITED", "Green Fields Ltd"},
           Row{"BANK OF THE NORTH PLC", "Bank of the North Plc"},
           Row{"THE NORTH BANK", "The North Bank"},
           Row{"Green Fields LIMITED", "Green Fields LIMITED"},
           Row{"  green fields  ", "green fields"},
           Row{"LIMITED LIABILITY LIMITED", "Ltd Liability Limited"},  // only the first
           Row{"ADE V. BOLA", "Ade V. Bola"},                          // "v." is not "v"
           Row{"ADE V BOLA", "Ade v Bola"},
           Row{"(SUING AS TRUSTEE) \"ACME\" 'NOK' 2ND-PARTY",
               "(Suing As Trustee) \"Acme\" 'Nok' 2nd-party"},
           Row{"ỌLỌFIN  AND   SONS", "Ọlọfin and Sons"},
           Row{"A. O. ADEBAYO-WILLIAMS", "A. O. Adebayo-Williams"},  // each part of a joined name
           Row{"", ""},
       }) {
    EXPECT_EQ(titleCase(row.text), row.want) << row.text;
  }
}

// Two numbered parties give "& Anor" and three give "& Ors". Bracketed capacities and leader dots
// go, but the stop in "MR." stays.
TEST(CleanParty, MakesOneSideOfACaptionIntoAName) {
  struct Row {
    const char* raw;
    const char* want;
  };
  for (auto row : {
           Row{"1. GREEN FIELDS LIMITED 2. BLUE RIVER LIMITED", "Green Fields Ltd & Anor"},
           Row{"1) GREEN FIELDS LIMITED 2) BLUE RIVER LIMITED 3) RED HILL LIMITED",
               "Green Fields Ltd & Ors"},
           Row{"GREEN FIELDS LIMITED (suing as trustee) ........", "Green Fields Ltd"},
           Row{"GREEN FIELDS LIMITED \u2026\u2026 ____ ----", "Green Fields Ltd"},
           Row{"MR. ADE BOLA,", "Mr. Ade Bola"},
           Row{"ACME 12. LIMITED", "Acme 12. Ltd"},  // 12 is no party number
           Row{"", ""},
       }) {
    EXPECT_EQ(cleanParty(row.raw), row.want) << row.raw;
  }
}

TEST(CleanParty, CutsAt90CharactersBeforeAddingTheSuffix) {
  std::string longName(120, 'A');
  // The limit counts the name alone: 120 letters become 90, and " & Anor" then brings the result
  // to 97.
  EXPECT_EQ(cleanParty("1. " + longName + " 2. B"), "A" + std::string(89, 'a') + " & Anor");
}

}  // namespace
}  // namespace dw
