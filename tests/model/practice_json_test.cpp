/*
 * Checks that practice data survives the trip from JSON text to PracticeData and back. Most tests
 * parse a literal, look at the typed records, write them out with practiceJson() and search the
 * text. The thread through them is that nothing a file held may be lost: unknown fields stay with
 * their record, and values of the wrong type are set aside as strays, then written back until a
 * real value takes their place. The last tests cover text encoding, input that is refused and
 * repeated keys.
 */
#include "model/practice_json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sample/sample_practice.h"

#include <nlohmann/json.hpp>

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A failed parse is recorded with EXPECT and yields an empty practice, because the fatal ASSERT
// macros cannot be used in a function that returns a value. Tests that index into the cases
// therefore check their number first where the count matters.
PracticeData parsed(const std::string& text) {
  auto r = parsePractice(text);
  EXPECT_TRUE(r) << r.message();
  return r ? *r : PracticeData{};
}

TEST(PracticeJson, SamplePracticeRoundTrips) {
  PracticeData d = samplePractice();
  // A time in milliseconds needs more than 32 bits, and its last digits would show any rounding on
  // the way through.
  d.savedAt = 1767225600123;
  std::string text = practiceJson(d);
  EXPECT_EQ(parsed(text), d);
  // Comparing the records alone would miss a change in layout or key order, so the text of a
  // second writing must also match the first byte for byte.
  EXPECT_EQ(practiceJson(parsed(text)), text);
  EXPECT_THAT(text, Not(HasSubstr("\n")));  // compact
}

TEST(PracticeJson, UnknownFieldsAreKeptAndWrittenBack) {
  // Each level carries one field the records do not know: the practice, a case, a check, a
  // document, the billing and an entry. The document's field is nested, so whole values must be
  // kept and not just simple ones.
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
    EXPECT_THAT(out, HasSubstr(kept)) << kept << " in " << out;
}

TEST(PracticeJson, WholeNumbersAreWrittenWithoutAFraction) {
  PracticeData d = parsed(
      R"({"seq":7.0,"savedAt":1.7672256E12,"cases":[{"id":"c","billing":{"entries":[)"
      R"({"id":"e","kind":"disb","amount":150000.0,"hours":0.5}],"invoices":[],"payments":[]}}]})");
  // Both 7.0 and 1.7672256E12 are whole numbers in another spelling. They must come out as 7 and
  // 1767225600000, with neither a fraction nor an exponent, while 0.5 keeps its fraction.
  EXPECT_EQ(d.seq, 7);
  std::string out = practiceJson(d);
  EXPECT_THAT(out, HasSubstr(R"("seq":7)"));
  EXPECT_THAT(out, HasSubstr(R"("savedAt":1767225600000)"));
  // The comma is part of the search, so that 150000.0 or a longer number would not match.
  EXPECT_THAT(out, HasSubstr(R"("amount":150000,)"));
  EXPECT_THAT(out, HasSubstr(R"("hours":0.5)"));
  EXPECT_THAT(out, Not(HasSubstr(".0,"))) << out;
}

TEST(PracticeJson, WrongTypesLoadAndAreWrittenBackAsFound) {
  PracticeData d =
      parsed(R"({"seq":"seven","cases":[{"id":"c1","name":123,"next":false,"checks":[1,2],)"
             R"("docs":{"odd":true},"bundle":"yes","billing":{"entries":[{"id":"e","kind":"time",)"
             R"("hours":"2","rate":75000}]}},"not a case",null]})");
  // The list holds an object, a string and a null. One becomes a case and the other two are
  // counted under strays["cases"] below.
  ASSERT_EQ(d.cases.size(), 1u);
  const Case& c = d.cases[0];
  // A value of the wrong type leaves the typed field at its default, so code that uses the records
  // never meets the odd value.
  EXPECT_EQ(c.name, "");
  EXPECT_TRUE(c.checks.empty());
  EXPECT_TRUE(c.docs.empty());
  EXPECT_FALSE(c.bundle);
  EXPECT_EQ(c.billing->entries[0].hours, 0);  // a non-numeric operand counts as 0
  EXPECT_EQ(d.strays["cases"].size(), 2u);
  std::string out = practiceJson(d);
  // The last of these ends with the list's closing bracket, which shows that the two strays still
  // follow the case at the end of the list.
  for (const char* kept :
       {R"("seq":"seven")", R"("name":123)", R"("next":false)", R"("checks":[1,2])",
        R"("docs":{"odd":true})", R"("bundle":"yes")", R"("hours":"2")", R"("not a case",null])"})
    EXPECT_THAT(out, HasSubstr(kept)) << kept << " in " << out;
  // Each key once: the typed default is not written beside the value kept.
  EXPECT_THAT(out, Not(HasSubstr(R"("name":"")"))) << out;
  // Reading the output again must not turn a stray into a case.
  EXPECT_EQ(parsePractice(out)->cases.size(), 1u);
}

// One entry of the wrong shape in a list or map: every good entry beside it
// loads, and it is written back as found, in its place.
TEST(PracticeJson, AStrayEntryKeepsItsPlaceAndHidesNothing) {
  const std::string in =
      R"({"cases":[7,{"id":"c1","checks":{"pre-0":{"done":true,"note":"signed"},"pre-1":"odd",)"
      R"("pre-2":{"done":true}},"docs":[{"id":"d1"},false,{"id":"d2"}],"billing":{"entries":)"
      R"([{"id":"e1"},"x"],"invoices":[{"id":"i1","lines":[{"desc":"a"},3]}],"payments":[[],)"
      R"({"id":"p1"}]}},{"id":"c2"}],"settings":{"earners":[{"name":"A"},null,{"name":"B"}]}})";
  // Typed lists hold the good entries alone, so positions differ between the two views: c1 is
  // cases[0] here but cases[1] in the JSON, where the 7 comes first.
  PracticeData d = parsed(in);
  ASSERT_EQ(d.cases.size(), 2u);
  const Case& c = d.cases[0];
  EXPECT_TRUE(c.checks.isDone("pre-0"));
  EXPECT_TRUE(c.checks.isDone("pre-2"));
  EXPECT_EQ(c.docs.size(), 2u);
  EXPECT_EQ(c.billing->entries.size(), 1u);
  EXPECT_EQ(c.billing->invoices[0].lines.size(), 1u);
  EXPECT_EQ(c.billing->payments.size(), 1u);
  EXPECT_EQ(d.settings->earners.size(), 2u);
  // Written back in their places (the good entries gain their default fields).
  auto out = nlohmann::json::parse(practiceJson(d));
  EXPECT_EQ(out["cases"][0], 7);
  EXPECT_EQ(out["cases"][1]["checks"]["pre-1"], "odd");
  std::vector<std::string> keys;
  for (auto& [key, value] : out["cases"][1]["checks"].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"pre-0", "pre-1", "pre-2"}));
  EXPECT_EQ(out["cases"][1]["docs"][1], false);
  EXPECT_EQ(out["cases"][1]["docs"][2]["id"], "d2");
  EXPECT_EQ(out["cases"][1]["billing"]["entries"][1], "x");
  EXPECT_EQ(out["cases"][1]["billing"]["invoices"][0]["lines"][1], 3);
  EXPECT_EQ(out["cases"][1]["billing"]["payments"][0], nlohmann::json::array());
  EXPECT_EQ(out["settings"]["earners"][1], nullptr);
  EXPECT_EQ(out["cases"][2]["id"], "c2");
  // Strays are compared after a second reading, so what was set aside the first time must be set
  // aside again in the same way.
  EXPECT_EQ(parsePractice(practiceJson(d))->strays, d.strays);
}

TEST(PracticeJson, ChangesBesideAStrayEntryKeepIt) {
  PracticeData d =
      parsed(R"({"cases":[{"id":"c1","checks":{"pre-0":{"done":true,"note":"n0"},"pre-1":5,)"
             R"("pre-2":{"note":"n2"}},"docs":[{"id":"d1"},"stray"]}]})");
  Case& c = d.cases[0];
  // mark() adds a mark for an item that has none. The new one is written after those loaded, and
  // the stray "pre-1" keeps its place between its neighbours.
  c.checks.mark("pre-3").done = true;  // a tick after the load
  c.docs.erase(c.docs.begin());        // a removed document
  std::string out = practiceJson(d);
  EXPECT_THAT(out, HasSubstr(R"("checks":{"pre-0":{"done":true,"note":"n0"},"pre-1":5,)"
                             R"("pre-2":{"note":"n2"},"pre-3":{"done":true}})"));
  // The stray was second in the list, but with d1 gone no document is left before it. It must
  // still be written, now as the first entry, without a gap or a filler.
  EXPECT_THAT(out, HasSubstr(R"("docs":["stray"])"));
  // A stray mark whose item is then marked for real gives way to the mark.
  c.checks.mark("pre-1").done = false;
  // A mark that is not done is still written, since it is now the real value for that key. Writing
  // the 5 as well would give the key twice.
  EXPECT_THAT(practiceJson(d), HasSubstr(R"("pre-1":{"done":false})"));
  EXPECT_THAT(practiceJson(d), Not(HasSubstr(R"("pre-1":5)")));
}

TEST(PracticeJson, AValueGivenLaterReplacesTheOneThatCouldNotBeRead) {
  PracticeData d = parsed(R"({"cases":[{"id":"c1","name":123}]})");
  // The 123 is kept only while the typed name is still at its default. Once a name is set, the two
  // would compete for one key, and the typed one wins.
  d.cases[0].name = "Renamed v. Someone";
  std::string out = practiceJson(d);
  EXPECT_THAT(out, HasSubstr(R"("name":"Renamed v. Someone")"));
  EXPECT_THAT(out, Not(HasSubstr(R"("name":123)")));
}

TEST(PracticeJson, RecordsWithoutOptionalPartsLoad) {
  PracticeData d =
      parsed(R"({"cases":[{"id":"c1","name":"A v. B","side":"defendant","docs":[{"id":"d"}]},)"
             R"({"id":"c2","name":"C v. D"}]})");
  ASSERT_EQ(d.cases.size(), 2u);
  EXPECT_FALSE(d.settings);
  EXPECT_FALSE(d.cases[0].bundle);
  EXPECT_FALSE(d.cases[0].billing);
  // A document that says nothing about its place in a bundle counts as included, at position 0.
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
  // Null is treated differently for the two fields: an entry without an invoice is written with an
  // explicit null, while unknown pages leave the key out altogether.
  EXPECT_THAT(out, HasSubstr(R"("invoiceId":null)"));
  EXPECT_THAT(out, Not(HasSubstr(R"("pages")")));
}

TEST(PracticeJson, TextIsEscapedAndUtf8Kept) {
  PracticeData d;
  Case& c = d.cases.emplace_back();
  c.name = "Ade & \"Sons\" \\ \n\t\x01 \xE2\x82\xA6 <b>";
  std::string out = practiceJson(d);
  EXPECT_THAT(out, HasSubstr(R"(Ade & \"Sons\" \\ \n\t\u0001 ₦ <b>)")) << out;
  EXPECT_EQ(parsed(out).cases[0].name, c.name);
}

TEST(PracticeJson, AStrayByteDoesNotMakeTheFileUnreadable) {
  PracticeData d = parsed("{\"cases\":[{\"id\":\"c\",\"name\":\"Ok\xFF v. B\"}]}");
  // The byte FF can never occur in UTF-8. It becomes U+FFFD, the bytes EF BF BD, and the text
  // around it is kept.
  EXPECT_EQ(d.cases[0].name, "Ok\xEF\xBF\xBD v. B");
}

TEST(PracticeJson, WhatIsNotAPracticeIsRefused) {
  // Valid JSON is not enough: the top must be an object whose "cases" is a list. A missing list
  // and an object in its place are both refused, as is anything after the closing brace.
  for (const char* bad : {"", "{", "not json", "[]", "{\"cases\":{}}", "{\"seq\":3}", "null",
                          "{\"cases\":[]} trailing"}) {
    auto r = parsePractice(bad);
    EXPECT_FALSE(r) << bad;
    EXPECT_FALSE(r.message().empty());
  }
  // The smallest text that is accepted: an empty list of cases, with blanks allowed around every
  // part.
  EXPECT_TRUE(parsePractice("  {\n \"cases\" : [ ]\n}\n"));
}

TEST(PracticeJson, RepeatedCheckKeysKeepTheLast) {
  PracticeData d =
      parsed(R"({"cases":[{"id":"c","checks":{"pre-0":{"done":true},"pre-0":{"done":false}}}]})");
  EXPECT_FALSE(d.cases[0].checks.isDone("pre-0"));
}

}  // namespace
}  // namespace dw
