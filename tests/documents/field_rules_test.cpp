/*
 * Checks the two steps that turn a labelled line into a saved field: labelOf decides which field a
 * label names, and normaliseField puts the raw value into its saved form. Both are run over tables
 * of inputs, where nullopt means the label names no field and an empty string means the value
 * gives nothing to save.
 */
#include "documents/field_rules.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

// A label has to match as a whole once case, outer spaces and trailing marks are set aside: "Next
// hearing date" names nothing although "Adjourned to" gives the next date. A single full stop at
// the end is accepted, two are not.
TEST(LabelOf, NamesFieldsInAnyCaseWithTrailingMarks) {
  struct Row {
    const char* label;
    std::optional<Field> want;
  };
  for (auto row : {
           Row{"Suit No.", Field::suit},
           Row{"  SUIT NO :- ", Field::suit},
           Row{"Claim no\u2013", Field::suit},
           Row{"Case No", Field::suit},
           Row{"Case name", Field::name},
           Row{"Our Ref.", Field::ref},
           Row{"Coram", Field::judge},
           Row{"Judicial Division", Field::court},
           Row{"Acting for client", Field::client},  // the client row comes before the side row
           Row{"Acting for", Field::side},
           Row{"Adjourned to", Field::next},
           Row{"Next hearing date", std::nullopt},
           Row{"Suit No..", std::nullopt},
           Row{"Suit\u00a0No\u202f:", Field::suit},  // Word's no-break spaces are spaces
           Row{"", std::nullopt},
       }) {
    EXPECT_EQ(labelOf(row.label), row.want) << row.label;
  }
}

// Each field has its own rule. A court's "Judicial Division" shortens to "Division", which is
// added to a bare place name; a judge loses the titles up to "Justice" and a final separate J,
// then gets "Hon. Justice" in front; a side becomes plaintiff or defendant; a date becomes
// year-month-day.
TEST(NormaliseField, PutsEachFieldInItsSavedForm) {
  struct Row {
    Field field;
    const char* raw;
    const char* want;
  };
  for (auto row : {
           Row{Field::suit, "ld/ 123 /gcm/2026", "LD/123/GCM/2026"},
           Row{Field::court, "LAGOS ISLAND JUDICIAL DIVISION", "Lagos Island Division"},
           Row{Field::court, "Ikeja", "Ikeja Division"},
           Row{Field::court, "Commercial Division, Lagos Island",
               "Commercial Division, Lagos Island"},
           Row{Field::judge, "HON. JUSTICE A. B. SAMPLE, J.", "Hon. Justice A. B. Sample"},
           Row{Field::judge, "Honourable Mr. Justice Ade Bola J", "Hon. Justice Ade Bola"},
           Row{Field::judge, "HON MRS JUSTICE ADA OBI", "Hon. Justice Ada Obi"},
           Row{Field::judge, "A. O. Raj", "Hon. Justice A. O. Raj"},  // a surname's own j stays
           Row{Field::judge, "Hon. A. Obi",
               "Hon. Justice Hon. A. Obi"},  // no "justice": kept whole
           Row{Field::judge, "Justice", ""},
           Row{Field::side, "Respondent", "defendant"},
           Row{Field::side, "Claimant/Applicant", "plaintiff"},
           Row{Field::side, "Petitioners", "plaintiff"},
           Row{Field::side, "the Bank", ""},
           Row{Field::next, "14th October, 2026", "2026-10-14"},
           Row{Field::next, "to be fixed", ""},
           Row{Field::next, "31/02/2027", ""},  // not in the calendar: never offered
           Row{Field::name, "GREEN FIELDS LIMITED V. BLUE RIVER", "Green Fields Ltd V. Blue River"},
           Row{Field::client, "  Ade & Co  ", "Ade & Co"},
           Row{Field::ref, "  DW/2026/0001 ", "DW/2026/0001"},
           Row{Field::suit, "   ", ""},
           // Word's no-break spaces are spaces, and come out as ASCII ones
           Row{Field::judge, "Hon.\u00a0Justice\u00a0A.\u00a0Oke,\u00a0J.", "Hon. Justice A. Oke"},
           Row{Field::court, "\u00a0IKEJA\u2007JUDICIAL\u3000DIVISION", "Ikeja Division"},
           Row{Field::client, "Ade\u00a0Bola\u00a0&\u00a0Co", "Ade Bola & Co"},
       }) {
    EXPECT_EQ(normaliseField(row.field, row.raw), row.want) << row.raw;
  }
}

}  // namespace
}  // namespace dw
