/*
 * Checks what parseDetails reads about a case from the text of a document. It draws on two kinds
 * of source: labelled lines such as Client: Ade, and the running caption of a court paper; where
 * both give a field, the labelled line wins. A field that is not found, or whose value breaks the
 * rules, is nullopt and not an empty string.
 */
#include "documents/caption_rules.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

const char* kCaption =
    "IN THE HIGH COURT OF LAGOS STATE\nIN THE IKEJA JUDICIAL DIVISION\nHOLDEN AT IKEJA\n"
    "SUIT NO: LD/2741/GCM/2026\nBETWEEN:\nGREEN FIELDS LIMITED ........ CLAIMANT\nAND\n"
    "BLUE RIVER BUILDERS LIMITED ........ DEFENDANT\n";

TEST(ParseDetails, ReadsAFullCaption) {
  CaseDetails d = parseDetails(kCaption);
  EXPECT_EQ(d.suit, "LD/2741/GCM/2026");
  EXPECT_EQ(d.court, "Ikeja Division");  // the first "IN THE" is too far from "JUDICIAL DIVISION"
  // The dotted leaders and the role words are left out, capitals become title case and LIMITED
  // becomes Ltd.
  EXPECT_EQ(d.name, "Green Fields Ltd v. Blue River Builders Ltd");
  EXPECT_EQ(d.judge, std::nullopt);
  EXPECT_EQ(d.next, std::nullopt);
  EXPECT_EQ(d.client, std::nullopt);  // captions never give client, ref or side
  EXPECT_EQ(d.side, std::nullopt);
}

TEST(ParseDetails, CaptionPatternsFindEachField) {
  struct Row {
    const char* text;
    Field field;
    std::optional<std::string> want;
  };
  // A suit number after its label is read in either case, whereas a bare one in small letters is
  // not, nor is a court or judge written wholly in them. Numeric dates are day first, so
  // 05/06/2026 is 5 June. In the last row the first phrase settles the matter: its date fails, and
  // the good one after it is not tried.
  for (const auto& row : {
           Row{"claim no. ab / 12 / cd", Field::suit, "AB/12/CD"},
           Row{"filed in ID/1234/HR/2026 today", Field::suit, "ID/1234/HR/2026"},
           Row{"filed in id/1234/2026 today", Field::suit,
               std::nullopt},  // bare form is capitals only
           Row{"HOLDEN AT IKEJA ON MONDAY", Field::court, "Ikeja Division"},
           Row{"HOLDEN AT Lagos Island BETWEEN", Field::court, "Lagos Island Division"},
           Row{"HOLDEN AT LAGOS ISLAND", Field::court,
               "Lagos Division"},  // a capitals word ends it
           Row{"HOLDEN AT IKEJA SUIT NO", Field::court, "Ikeja Division"},
           Row{"HOLDEN AT Ikeja", Field::court, "Ikeja Division"},
           Row{"holden at ikeja", Field::court, std::nullopt},
           Row{"BEFORE HON. JUSTICE A. B. SAMPLE, J. SUIT", Field::judge,
               "Hon. Justice A. B. Sample"},
           Row{"HONOURABLE MR. JUSTICE ADE BOLA (PRESIDING)", Field::judge,
               "Hon. Justice Ade Bola"},
           Row{"HON JUSTICE O. ADE sitting at Ikeja", Field::judge, "Hon. Justice O. Ade"},
           Row{"hon. justice a. b. sample", Field::judge, std::nullopt},  // capitals only
           Row{"The matter was adjourned till 14th October, 2026", Field::next, "2026-10-14"},
           Row{"Adjourned to 10am on 5 May 2026", Field::next, std::nullopt},
           Row{"next hearing date: 05/06/2026", Field::next, "2026-06-05"},
           Row{"FIXED FOR the 3rd day of July, 2026", Field::next, "2026-07-03"},
           Row{"hearing date is 2026-07-03", Field::next, "2026-07-03"},
           Row{"adjourned until 5 Foo 2026; next date 6 May 2026", Field::next, std::nullopt},
       }) {
    EXPECT_EQ(parseDetails(row.text)[row.field], row.want) << row.text;
  }
}

TEST(ParseDetails, CaseNameKeepsItsBounds) {
  std::string x100(100, 'X');
  struct Row {
    std::string text;
    std::optional<std::string> want;
  };
  // A long party is cut to 90 characters, here one capital and 89 small letters. A party of 241
  // characters, one made of dots alone, or 41 characters between the role and AND gives no name at
  // all. The numbering 1. and 2. is what brings in the Anor ending.
  for (const auto& row : {
           Row{"BETWEEN ADE BOLA PLAINTIFFS AND CHIKE OBI RESPONDENTS", "Ade Bola v. Chike Obi"},
           // cut to 90 characters, then " & Anor" makes 97: too long for a name
           Row{"BETWEEN 1. " + x100 + " 2. Y CLAIMANT AND ACME DEFENDANT", std::nullopt},
           Row{"BETWEEN " + x100 + " CLAIMANT AND ACME DEFENDANT",
               "X" + std::string(89, 'x') + " v. Acme"},
           Row{"BETWEEN " + std::string(241, 'X') + " CLAIMANT AND ACME DEFENDANT", std::nullopt},
           Row{"BETWEEN ........ CLAIMANT AND ACME DEFENDANT", std::nullopt},
           Row{"BETWEEN ADE CLAIMANT " + std::string(41, 'z') + " AND OBI DEFENDANT", std::nullopt},
       }) {
    EXPECT_EQ(parseDetails(row.text).name, row.want) << row.text.substr(0, 60);
  }
}

TEST(ParseDetails, LabelledLinesComeFirst) {
  // The separator after a label may be a colon, a bar, a hyphen or an en dash, and a line may end
  // in a carriage return. The suit number loses its inner spaces and is put in capitals.
  std::string text =
      "Suit No: ld/ 123 /gcm/2026\n"
      "Division: LAGOS ISLAND JUDICIAL DIVISION\n"
      "Judge: HON. JUSTICE A. B. SAMPLE, J.\r\n"
      "Acting for: Respondent\n"
      "Client | ADE BOLA\n"
      "Our Ref. - DW/2026/0007\n"
      "Next date: no date yet\n"
      "Next court date \u2013 2nd day of March, 2026\n"
      "Suit No: LD/999/GCM/2026\n"
      "IN THE IKEJA JUDICIAL DIVISION HOLDEN AT IKEJA SUIT NO: LD/2741/GCM/2026 BETWEEN: "
      "GREEN FIELDS LIMITED ........ CLAIMANT AND BLUE RIVER LIMITED ........ DEFENDANT\n";
  CaseDetails d = parseDetails(text);
  EXPECT_EQ(d.suit, "LD/123/GCM/2026");  // the first labelled line wins, over the caption too
  EXPECT_EQ(d.court, "Lagos Island Division");
  EXPECT_EQ(d.judge, "Hon. Justice A. B. Sample");
  EXPECT_EQ(d.side, "defendant");
  EXPECT_EQ(d.client, "Ade Bola");
  EXPECT_EQ(d.ref, "DW/2026/0007");
  EXPECT_EQ(d.next, "2026-03-02");  // a line that gives nothing leaves the field open
  // No labelled line gives a name, so this one comes from the caption at the end.
  EXPECT_EQ(d.name, "Green Fields Ltd v. Blue River Ltd");
}

TEST(ParseDetails, UnicodeSpacesAreWhiteSpace) {
  std::string text =
      "\u00a0Suit\u00a0No:\u00a0LD/1/GCM/2026\n"
      "\u2003Judge\u00a0:\u00a0Hon.\u00a0Justice\u00a0A.\u00a0Oke,\u00a0J.\n"
      "Client: Ade\u2028Acting for: Respondent\n"  // a line separator ends a line
      "IN\u00a0THE\u00a0IKEJA\u00a0JUDICIAL\u00a0DIVISION BETWEEN\u00a0ADE\u202fBOLA\u00a0CLAIMANT "
      "AND\u00a0CHIKE\u00a0OBI\u00a0DEFENDANT\n";
  CaseDetails d = parseDetails(text);
  EXPECT_EQ(d.suit, "LD/1/GCM/2026");
  EXPECT_EQ(d.judge, "Hon. Justice A. Oke");
  // Were the line separator taken for a space, the client would run on into Acting for.
  EXPECT_EQ(d.client, "Ade");
  EXPECT_EQ(d.side, "defendant");
  EXPECT_EQ(d.court, "Ikeja Division");
  EXPECT_EQ(d.name, "Ade Bola v. Chike Obi");
}

TEST(ParseDetails, LabelledLinesOutsideTheirBoundsAreNotRead) {
  struct Row {
    std::string line;
    Field field;
    std::optional<std::string> want;
  };
  // A client of 160 characters is kept and one of 161 is dropped whole, not cut as a party in a
  // case name is. Apart from spaces the label must open the line, which is why the numbered one
  // gives nothing.
  for (const auto& row : {
           Row{"Acting for: the Bank", Field::side, std::nullopt},
           Row{"Client: " + std::string(160, 'a'), Field::client, std::string(160, 'a')},
           Row{"Client: " + std::string(161, 'a'), Field::client, std::nullopt},
           Row{"Client:A", Field::client, std::nullopt},  // a value of one character
           Row{"  Our client  :  Ade", Field::client, "Ade"},
           Row{"The client's name: Ade", Field::client, std::nullopt},  // "'" is no label character
           Row{"1. Client: Ade", Field::client, std::nullopt},
       }) {
    EXPECT_EQ(parseDetails(row.line)[row.field], row.want) << row.line.substr(0, 40);
  }
}

}  // namespace
}  // namespace dw
