/*
 * Feeds small hand-made sheets to readRegister and checks which headings bind to which field, how
 * the values below them are tidied, and when a sheet is no register at all. A sheet counts only if
 * an early row binds two different fields, one of them the case's name or suit. After that row,
 * each row holding some value gives one record, in sheet order. Many cases here are built around
 * the edges of those two rules.
 */
#include "documents/register_rules.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

// An empty string becomes an empty cell, not a cell with empty text. A string of spaces stays a
// text cell, which the tests of blank values rely on.
Row texts(std::initializer_list<const char*> cells) {
  Row row;
  for (const char* c : cells) row.push_back(*c ? CellValue(std::string(c)) : CellValue());
  return row;
}

TEST(CellText, GivesEachKindOfValueAsText) {
  EXPECT_EQ(cellText(CellValue()), "");
  EXPECT_EQ(cellText(CellValue(std::string("  Ade  "))), "Ade");
  // A whole number is written without decimals, 42.0 as "42", so that numbers typed into a sheet
  // read as they were typed.
  EXPECT_EQ(cellText(CellValue(42.0)), "42");
  EXPECT_EQ(cellText(CellValue(3.5)), "3.5");
  EXPECT_EQ(cellText(CellValue(true)), "TRUE");
  // Only the date goes into the text; the 3600 beside it leaves no trace.
  EXPECT_EQ(cellText(CellValue(DateTime{{2026, 3, 2}, 3600})), "2026-03-02");
}

TEST(ReadRegister, HeadingsBindTheirFields) {
  struct Case {
    const char* heading;
    const char* value;
    std::optional<Field> field;
    const char* want;
  };
  for (const auto& c : {
           Case{"Court date", "Ikeja", Field::court, "Ikeja Division"},  // "court" before "next"
           Case{"Suit title", "ADE V OBI", Field::name, "Ade v Obi"},    // "title" before "suit"
           Case{"Next hearing date", "2/3/2026", Field::next, "2026-03-02"},
           Case{"Adjourned", "2/3/2026", Field::next, "2026-03-02"},
           Case{"Prefix", "LD", std::nullopt, ""},  // "ref" must start a word
           Case{"File ref", "DW/7", Field::ref, "DW/7"},
           Case{"Presiding judge", "ADA OBI", Field::judge, "Hon. Justice Ada Obi"},
           Case{"Acting for", "Defendant", Field::side, "defendant"},
           Case{"Our client", "ADE", Field::client, "Ade"},
           Case{"Parties", "ADE V OBI", Field::name, "Ade v Obi"},
           // A number is never the case's name.
           Case{"Case Number", "Ld/77/gcm/2026", Field::suit, "LD/77/GCM/2026"},
           Case{"Case #", "LD/78/2026", Field::suit, "LD/78/2026"},
           Case{"Case/Suit No.", "LD/79/2026", Field::suit, "LD/79/2026"},
           Case{"Matter No.", "M-14", Field::ref, "M-14"},
           // Another court keeps its name; a division is named as one.
           Case{"Court", "Court of Appeal", Field::court, "Court of Appeal"},
           Case{"Court", "FEDERAL HIGH COURT, LAGOS", Field::court, "Federal High Court, Lagos"},
           Case{"Court", "Epe", Field::court, "Epe Division"},
       }) {
    // The second column has to bind a field other than the one being tried, and the pair must
    // include a name or suit. So a name or suit heading is put beside "Client", and the rest
    // beside "Suit no".
    bool namesACase = c.field == Field::name || c.field == Field::suit;
    auto records = readRegister(
        {texts({namesACase ? "Client" : "Suit no", c.heading}), texts({"x", c.value})});
    // "Prefix" binds nothing, which leaves "Suit no" as the only field, and one field is too few
    // for a heading row. The whole sheet is refused.
    if (!c.field) {
      EXPECT_FALSE(records) << c.heading;
      continue;
    }
    ASSERT_TRUE(records) << c.heading;
    EXPECT_EQ(records->front()[*c.field], c.want) << c.heading;
  }
}

TEST(ReadRegister, NeedsTwoFieldsOneOfThemNameOrSuit) {
  // Two fields, but neither is the name or the suit.
  EXPECT_FALSE(readRegister({texts({"Client", "Judge"}), texts({"Ade", "Obi"})}));
  EXPECT_FALSE(readRegister({texts({"Case name"}), texts({"Ade v. Obi"})}));
  auto records = readRegister({texts({"Suit no.", "Client"}), texts({"ld/1/2026", "ADE BOLA"})});
  ASSERT_TRUE(records);
  EXPECT_EQ(records->front().suit, "LD/1/2026");
  EXPECT_EQ(records->front().client, "Ade Bola");
}

TEST(ReadRegister, CaseNumberAndPartiesColumnsTogether) {
  // "Case Number" has to bind the suit, or it would take the name from the "Parties" column.
  auto records =
      readRegister({texts({"Case Number", "Parties", "Court"}),
                    texts({"Ld/77/gcm/2026", "ADE BOLA V. EKO LTD", "Court of Appeal"})});
  ASSERT_TRUE(records);
  EXPECT_EQ(records->front().suit, "LD/77/GCM/2026");
  EXPECT_EQ(records->front().name, "Ade Bola V. Eko Ltd");
  EXPECT_EQ(records->front().court, "Court of Appeal");
}

// Registers that name the parties in two columns: the case is named from
// them, and a name column, where there is one, wins.
TEST(ReadRegister, ClaimantAndDefendantColumnsNameTheCase) {
  struct Case {
    std::vector<Row> rows;
    std::vector<const char*> names;
  };
  // The name is settled row by row. With one party blank, the other stands alone without a "v.";
  // with the name cell blank, the party columns are used, so the last case gives "Ade v. Obi" in
  // its second record. The "Claimant's counsel" column must not be taken for the claimant.
  for (const auto& c : {
           Case{{texts({"Claimant", "Defendant", "Division"}),
                 texts({"ADE BOLA", "EKO LTD", "Ikeja"})},
                {"Ade Bola v. Eko Ltd"}},
           Case{{texts({"S/N", "Plaintiff", "Respondent", "Suit No", "Claimant's counsel"}),
                 texts({"1", "Ada Obi", "", "LD/1/2026", "T. A. Bankole"}),
                 texts({"2", "", "Chike Eze", "LD/2/2026", ""})},
                {"Ada Obi", "Chike Eze"}},
           Case{{texts({"Case name", "Claimant", "Defendant"}),
                 texts({"Ade v. Eko (appeal)", "Ade", "Eko"}), texts({"", "Ade", "Obi"})},
                {"Ade v. Eko (appeal)", "Ade v. Obi"}},
       }) {
    auto records = readRegister(c.rows);
    ASSERT_TRUE(records) << c.names.front();
    ASSERT_EQ(records->size(), c.names.size());
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ((*records)[i].name, c.names[i]);
  }
  // One party's column is no name; the two alone are one field, as a name is.
  EXPECT_FALSE(readRegister({texts({"Claimant", "Judge"}), texts({"Ade", "Obi"})}));
  EXPECT_FALSE(readRegister({texts({"Claimant", "Defendant"}), texts({"Ade", "Obi"})}));
}

TEST(ReadRegister, LooksForTheHeadingRowInTheFirstTenRows) {
  // `headingAt` counts rows from zero. The title takes row 0 and blank rows fill the space up to
  // the headings, so sheet(2) has them in the third row.
  auto sheet = [](size_t headingAt) {
    std::vector<Row> rows;
    rows.push_back(texts({"Case register of Ade & Co"}));
    while (rows.size() < headingAt) rows.push_back(texts({""}));
    rows.push_back(texts({"Case name", "Suit No.", "Next court date", "Division", "Acting for"}));
    rows.push_back(texts({"GREEN FIELDS LIMITED V. BLUE RIVER", "ld/12/gcm/2026",
                          "2nd day of March, 2026", "Ikeja", "Claimant"}));
    return rows;
  };
  // "Case register" names a field only once: one binding, no heading row.
  auto third = readRegister(sheet(2));
  ASSERT_TRUE(third);
  ASSERT_EQ(third->size(), 1u);
  const CaseDetails& d = third->front();
  // Tidying also shortens LIMITED to Ltd.
  EXPECT_EQ(d.name, "Green Fields Ltd V. Blue River");
  EXPECT_EQ(d.suit, "LD/12/GCM/2026");
  EXPECT_EQ(d.next, "2026-03-02");
  EXPECT_EQ(d.court, "Ikeja Division");
  // The side is stored as "plaintiff" even where the sheet says Claimant.
  EXPECT_EQ(d.side, "plaintiff");
  // Index 9 is the tenth row, the last one searched.
  EXPECT_TRUE(readRegister(sheet(9)));
  EXPECT_FALSE(readRegister(sheet(10)));  // the eleventh row
}

TEST(ReadRegister, OneRecordPerRowWithAnyValue) {
  std::vector<Row> rows = {
      texts({"Case name", "Suit no", "Client", "Case name"}),
      texts({"Ade v. Obi", "", "", "ignored: a later column naming a bound field"}),
      texts({"", "", "", ""}),
      texts({"", "LD/2/2026", "", ""}),
      texts({"", "", "   ", "x"}),  // a value only under the ignored column
      Row{CellValue(), CellValue(), CellValue(DateTime{{2026, 1, 5}, 0})},
  };
  auto records = readRegister(rows);
  ASSERT_TRUE(records);
  // Five rows follow the headings and only the wholly blank one is skipped. The third record has
  // no field filled, so code that uses the records must expect one that is empty().
  ASSERT_EQ(records->size(), 4u);
  EXPECT_EQ((*records)[0].name, "Ade v. Obi");
  EXPECT_EQ((*records)[1].suit, "LD/2/2026");
  EXPECT_TRUE((*records)[2].empty());
  EXPECT_EQ((*records)[3].client, "2026-01-05");
}

}  // namespace
}  // namespace dw
