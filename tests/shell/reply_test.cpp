/*
 * Checks both directions of the exchange with the page: Reply turned into JSON, and JSON read into
 * a Request. Most replies are parsed back before they are compared, so key order and spacing do
 * not matter. On the way in, Request::parse() refuses a message without a usable action, while a
 * missing or unsuitable argument is left to the accessor that reads it.
 */
#include "shell/reply.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shell/request.h"

namespace dw {
namespace {

using Json = nlohmann::json;

TEST(Reply, AnEmptyReplyIsAnEmptyObject) {
  EXPECT_EQ(Reply{}.json(), "{}");
}

TEST(Reply, CarriesWhatIsSetAndEscapesItAsJsonText) {
  Reply r;
  r.signedIn = true;
  // Two layers of escaping meet here. h() escapes the value for HTML, then json() escapes the
  // result for JSON; parsing undoes only the second, so the HTML entities remain.
  r.set["main"] = h("<h1>{}</h1>", "Ade \"Bola\" & Sons\n");
  // An empty text and a false flag count as set and are sent, unlike members never assigned, which
  // leave no key.
  r.text["signin-err"] = "";
  r.detail = false;
  r.toast = "Note saved";
  r.focus = "#main h1";
  Json j = Json::parse(r.json());
  EXPECT_EQ(j["signedIn"], true);
  EXPECT_EQ(j["set"]["main"], "<h1>Ade &quot;Bola&quot; &amp; Sons\n</h1>");
  EXPECT_EQ(j["text"]["signin-err"], "");
  EXPECT_EQ(j["detail"], false);
  EXPECT_EQ(j["toast"], "Note saved");
  EXPECT_EQ(j["focus"], "#main h1");
  EXPECT_FALSE(j.contains("modal"));
  EXPECT_FALSE(j.contains("error"));
}

TEST(Reply, AFailureCarriesItsMessageAndChangesNothing) {
  Reply r = Reply::failure("That case no longer exists.");
  EXPECT_TRUE(r.unchanged);
  // Comparing the whole object shows that the error is its only key; the unchanged flag is not
  // sent.
  EXPECT_EQ(Json::parse(r.json()), Json({{"error", "That case no longer exists."}}));
  EXPECT_EQ(Json::parse(toastEvent("Saved \"x\"")), Json({{"toast", "Saved \"x\""}}));
}

TEST(Reply, CarriesADocumentForTheViewerWithItsStamps) {
  Reply r;
  r.doc = viewerDoc("Invoice INV/2026/0001", h("<p>{}</p>", "A & B"), "Kestrel & Co.");
  r.doc->backAction = "editDraft";
  Json d = Json::parse(r.json())["doc"];
  EXPECT_EQ(d["title"], "Invoice INV/2026/0001");
  EXPECT_EQ(d["html"], "<p>A &amp; B</p>");
  // A single page carries no page numbers. The stamps for many pages hold the placeholders {i} and
  // {n}.
  EXPECT_EQ(d["single"], Json({{"headLeft", "Kestrel & Co."},
                               {"headRight", ""},
                               {"footLeft", "Invoice INV/2026/0001"},
                               {"footRight", "Generated with Dockwell"}}));
  EXPECT_EQ(d["many"]["headRight"], "{i}");
  EXPECT_EQ(d["many"]["footRight"], "Page {i} of {n}");
  EXPECT_EQ(d["back"], "editDraft");

  // A firm's name or a title with braces is put in as it is, never filled.
  PrintDoc braces = viewerDoc("Brief {n}", Html(), "{i} & {n} Chambers}");
  EXPECT_EQ(braces.many.headLeft, "{{i}} & {{n}} Chambers}}");
  EXPECT_EQ(braces.many.footLeft, "Brief {{n}}");
  EXPECT_EQ(braces.single.headLeft, "{{i}} & {{n}} Chambers}}");
}

TEST(Reply, CarriesEachEnginesWorkAsItsOwnJson) {
  Reply r;
  // The string is already JSON and goes in as a nested object, not as quoted text.
  r.work["bundle"] = R"({"job":"j1","index":"<p>1</p>"})";
  EXPECT_EQ(Json::parse(r.json()),
            Json({{"work", {{"bundle", {{"job", "j1"}, {"index", "<p>1</p>"}}}}}}));
}

TEST(Request, ReadsTheActionAndItsArgumentsAsText) {
  EXPECT_FALSE(Request::parse("not json"));
  EXPECT_FALSE(Request::parse("[1,2]"));
  EXPECT_FALSE(Request::parse(R"({"id": "x"})"));
  EXPECT_FALSE(Request::parse(R"({"action": 7})"));
  auto r = Request::parse(
      R"({"action": "stage", "value": 2, "text": "two", "checked": true, "off": "true",
          "list": [1], "big": 99999999999})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->action(), "stage");
  EXPECT_EQ(r->text("value"), "2");
  EXPECT_EQ(r->integer("value"), 2);
  EXPECT_EQ(r->text("missing"), "");
  EXPECT_EQ(r->text("list"), "");
  EXPECT_EQ(r->integer("text"), std::nullopt);
  // 99999999999 is more than a 32-bit int can hold (2147483647), so it gives nothing rather than a
  // wrapped number.
  EXPECT_EQ(r->integer("big"), std::nullopt);
  EXPECT_TRUE(r->flag("checked"));
  // The text "true" counts as set just like the JSON value; other text, such as "two", does not.
  EXPECT_TRUE(r->flag("off"));
  EXPECT_FALSE(r->flag("text"));
  EXPECT_FALSE(r->flag("missing"));
}

TEST(Request, ReadsAListOfWholeNumbersOrNothing) {
  auto r = Request::parse(
      R"({"action": "a", "pages": [3, 1, 2], "empty": [], "mixed": [1, "2"], "half": [1.5],
          "big": [99999999999], "one": 4})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->integers("pages"), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(r->integers("empty"), std::vector<int>{});
  // One bad element rejects the whole list, and 1.5 is not rounded. An empty list is still a list,
  // so it differs from these.
  for (const char* name : {"mixed", "half", "big", "one", "missing"})
    EXPECT_EQ(r->integers(name), std::nullopt) << name;
}

}  // namespace
}  // namespace dw
