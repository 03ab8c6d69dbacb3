#include "model/practice_json.h"

#include <gtest/gtest.h>

#include "sample/sample_practice.h"

namespace dw {
namespace {

PracticeData parsed(const std::string& text) {
  auto r = parsePractice(text);
  EXPECT_TRUE(r) << r.message();
  return r ? *r : PracticeData{};
}

TEST(PracticeJson, SamplePracticeRoundTrips) {
  PracticeData d = samplePractice();
  d.savedAt = 1767225600123;
  std::string text = practiceJson(d);
  EXPECT_EQ(parsed(text), d);
  EXPECT_EQ(practiceJson(parsed(text)), text);
  EXPECT_EQ(text.find('\n'), std::string::npos);  // compact
}

TEST(PracticeJson, UnknownFieldsAreKeptAndWrittenBack) {
  const std::string in =
      R"({"cases":[{"id":"c1","name":"A v. B","side":"plaintiff","colour":"red",)"
      R"("checks":{"pre-0":{"done":true,"by":"ade"}},)"
      R"("docs":[{"id":"d1","kind":"pdf","flag":[1,{"x":null}]}],)"
      R"("billing":{"entries":[{"id":"e1","kind":"time","hours":2,"rate":5,"tag":"x"}],)"
      R"("invoices":[],"payments":[],"arrangement":"","currency":"NGN"}}],)"
      R"("seq":9,"plugin":{"v":2}})";
  PracticeData d = parsed(in);
  ASSERT_EQ(d.cases.size(), 1u);
  EXPECT_EQ(d.cases[0].name, "A v. B");
  EXPECT_TRUE(d.cases[0].checks.isDone("pre-0"));
  EXPECT_EQ(d.cases[0].billing->entries[0].hours, 2);
  std::string out = practiceJson(d);
  for (const char* kept : {R"("colour":"red")", R"("by":"ade")", R"("flag":[1,{"x":null}])",
                           R"("tag":"x")", R"("currency":"NGN")", R"("plugin":{"v":2})"})
    EXPECT_NE(out.find(kept), std::string::npos) << kept << " in " << out;
}

TEST(PracticeJson, WholeNumbersAreWrittenWithoutAFraction) {
  PracticeData d = parsed(
      R"({"seq":7.0,"savedAt":1.7672256E12,"cases":[{"id":"c","billing":{"entries":[)"
      R"({"id":"e","kind":"disb","amount":150000.0,"hours":0.5}],"invoices":[],"payments":[]}}]})");
  EXPECT_EQ(d.seq, 7);
  std::string out = practiceJson(d);
  EXPECT_NE(out.find(R"("seq":7)"), std::string::npos);
  EXPECT_NE(out.find(R"("savedAt":1767225600000)"), std::string::npos);
  EXPECT_NE(out.find(R"("amount":150000,)"), std::string::npos);
  EXPECT_NE(out.find(R"("hours":0.5)"), std::string::npos);
  EXPECT_EQ(out.find(".0,"), std::string::npos) << out;
}

TEST(PracticeJson, WrongTypesLoadAndAreWrittenBackAsFound) {
  PracticeData d =
      parsed(R"({"seq":"seven","cases":[{"id":"c1","name":123,"next":false,"checks":[1,2],)"
             R"("docs":{"odd":true},"bundle":"yes","billing":{"entries":[{"id":"e","kind":"time",)"
             R"("hours":"2","rate":75000}]}},"not a case",null]})");
  ASSERT_EQ(d.cases.size(), 1u);
  const Case& c = d.cases[0];
  EXPECT_EQ(c.name, "");
  EXPECT_TRUE(c.checks.empty());
  EXPECT_TRUE(c.docs.empty());
  EXPECT_FALSE(c.bundle);
  EXPECT_EQ(c.billing->entries[0].hours, 0);  // a non-numeric operand counts as 0
  EXPECT_EQ(d.strayCases.size(), 2u);
  std::string out = practiceJson(d);
  for (const char* kept :
       {R"("seq":"seven")", R"("name":123)", R"("next":false)", R"("checks":[1,2])",
        R"("docs":{"odd":true})", R"("bundle":"yes")", R"("hours":"2")", R"("not a case",null])"})
    EXPECT_NE(out.find(kept), std::string::npos) << kept << " in " << out;
  // Each key once: the typed default is not written beside the value kept.
  EXPECT_EQ(out.find(R"("name":"")"), std::string::npos) << out;
  EXPECT_EQ(parsePractice(out)->cases.size(), 1u);
}

TEST(PracticeJson, AValueGivenLaterReplacesTheOneThatCouldNotBeRead) {
  PracticeData d = parsed(R"({"cases":[{"id":"c1","name":123}]})");
  d.cases[0].name = "Renamed v. Someone";
  std::string out = practiceJson(d);
  EXPECT_NE(out.find(R"("name":"Renamed v. Someone")"), std::string::npos);
  EXPECT_EQ(out.find(R"("name":123)"), std::string::npos);
}

TEST(PracticeJson, RecordsWithoutOptionalPartsLoad) {
  PracticeData d =
      parsed(R"({"cases":[{"id":"c1","name":"A v. B","side":"defendant","docs":[{"id":"d"}]},)"
             R"({"id":"c2","name":"C v. D"}]})");
  ASSERT_EQ(d.cases.size(), 2u);
  EXPECT_FALSE(d.settings);
  EXPECT_FALSE(d.cases[0].bundle);
  EXPECT_FALSE(d.cases[0].billing);
  EXPECT_TRUE(d.cases[0].docs[0].included());
  EXPECT_EQ(d.cases[0].docs[0].position(), 0);
  EXPECT_TRUE(d.cases[1].docs.empty());
}

TEST(PracticeJson, NullableFields) {
  PracticeData d = parsed(
      R"({"cases":[{"id":"c","docs":[{"id":"d","pages":null}],"billing":{"entries":[)"
      R"({"id":"e","invoiceId":null},{"id":"f","invoiceId":"i"}],"payments":[{"id":"p","invoiceId":null}]}}]})");
  EXPECT_FALSE(d.cases[0].docs[0].pages);
  EXPECT_FALSE(d.cases[0].billing->entries[0].invoiceId);
  EXPECT_EQ(d.cases[0].billing->entries[1].invoiceId, "i");
  std::string out = practiceJson(d);
  EXPECT_NE(out.find(R"("invoiceId":null)"), std::string::npos);
  EXPECT_EQ(out.find(R"("pages")"), std::string::npos);
}

TEST(PracticeJson, TextIsEscapedAndUtf8Kept) {
  PracticeData d;
  Case& c = d.cases.emplace_back();
  c.name = "Ade & \"Sons\" \\ \n\t\x01 \xE2\x82\xA6 <b>";
  std::string out = practiceJson(d);
  EXPECT_NE(out.find(R"(Ade & \"Sons\" \\ \n\t\u0001 ₦ <b>)"), std::string::npos) << out;
  EXPECT_EQ(parsed(out).cases[0].name, c.name);
}

TEST(PracticeJson, AStrayByteDoesNotMakeTheFileUnreadable) {
  PracticeData d = parsed("{\"cases\":[{\"id\":\"c\",\"name\":\"Ok\xFF v. B\"}]}");
  EXPECT_EQ(d.cases[0].name, "Ok\xEF\xBF\xBD v. B");
}

TEST(PracticeJson, WhatIsNotAPracticeIsRefused) {
  for (const char* bad : {"", "{", "not json", "[]", "{\"cases\":{}}", "{\"seq\":3}", "null",
                          "{\"cases\":[]} trailing"}) {
    auto r = parsePractice(bad);
    EXPECT_FALSE(r) << bad;
    EXPECT_FALSE(r.message().empty());
  }
  EXPECT_TRUE(parsePractice("  {\n \"cases\" : [ ]\n}\n"));
}

TEST(PracticeJson, RepeatedCheckKeysKeepTheLast) {
  PracticeData d =
      parsed(R"({"cases":[{"id":"c","checks":{"pre-0":{"done":true},"pre-0":{"done":false}}}]})");
  EXPECT_FALSE(d.cases[0].checks.isDone("pre-0"));
}

}  // namespace
}  // namespace dw
