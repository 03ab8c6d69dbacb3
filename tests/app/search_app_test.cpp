// The practice's search through App, as the hosts drive it: what is found
// follows filing, removing a document and deleting a case; a place found
// opens the case, a note at its item and a document in the viewer at its
// page, its page pictures served to a signed-in page alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "documents/fixtures.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SearchFlow : public AppFixture {
 protected:
  // What the search shows for `typed`, once the index holds the practice as
  // it now is.
  std::string found(const std::string& typed) {
    app->waitForSearch();
    Json r = call({{"action", "find"}, {"value", typed}});
    return r["set"].value("find-results", "");
  }
};

TEST_F(SearchFlow, WhatIsFoundFollowsFilingRemovingAndDeleting) {
  signIn();
  std::string id = idOfRef("DW/2026/0002");
  call({{"action", "open"}, {"id", id}});
  std::string pdf = fixtures::pdfOf({{{"HEARING NOTICE"}}, {{"The cheque was dishonoured."}}});
  call({{"action", "ingest"}, {"uploads", {send("Exhibit C3.pdf", pdf)}}});
  ASSERT_TRUE(finished().contains("modal"));
  std::string results = found("dishonoured");
  EXPECT_THAT(results, HasSubstr("Exhibit C3.pdf \xC2\xB7 page 2"));
  EXPECT_THAT(results, HasSubstr("<mark>dishonoured</mark>"));
  EXPECT_THAT(results, HasSubstr("Doe v. First Meridian Bank Plc"));

  std::string docId = saved().find(id)->docs.back().id;
  call({{"action", "removeDocument"}, {"id", docId}});
  EXPECT_THAT(found("dishonoured"), HasSubstr("Nothing found for \xE2\x80\x9C"
                                              "dishonoured"));

  EXPECT_THAT(found("Meridian"), HasSubstr("Doe v. First Meridian Bank Plc"));
  call({{"action", "deleteCase"}, {"id", id}});
  EXPECT_THAT(found("Meridian"), Not(HasSubstr("Doe v. First Meridian")));
}

TEST_F(SearchFlow, APlaceFoundOpensWhereItIs) {
  signIn();
  std::string id = idOfRef("DW/2026/0002");
  call({{"action", "open"}, {"id", id}});
  call({{"action", "ingest"},
        {"uploads",
         {send("Exhibit C3.pdf",
               fixtures::pdfOf({{{"HEARING NOTICE"}}, {{"The cheque was dishonoured."}}}))}}});
  finished();
  std::string docId = saved().find(id)->docs.back().id;
  found("dishonoured");

  // A document: the viewer at its page, the word boxed there alone.
  call({{"action", "findOpen"}, {"case", id}, {"kind", "page"}, {"item", docId}, {"part", "2"}});
  Json shown = finished();
  ASSERT_TRUE(shown.contains("doc")) << shown.dump();
  EXPECT_EQ(shown["doc"]["title"], "Exhibit C3.pdf");
  EXPECT_EQ(shown["doc"]["at"], 2);
  ASSERT_EQ(shown["doc"]["pictures"].size(), 2u);
  EXPECT_EQ(shown["doc"]["pictures"][0]["marks"].size(), 0u);
  EXPECT_EQ(shown["doc"]["pictures"][1]["marks"].size(), 1u);
  EXPECT_EQ(shown["doc"]["pictures"][1]["src"], "/doc/tracker/" + docId + "/2.jpg");
  auto picture = app->docFile("tracker/" + docId + "/2.jpg");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->contentType, "image/jpeg");
  for (const std::string& wrong :
       {"tracker/" + docId + "/3.jpg", "tracker/" + docId + "/0.jpg", "tracker/" + docId + "/2.png",
        std::string("tracker/../cases.json/1.jpg"), std::string("tracker/not-a-uuid/1.jpg")})
    EXPECT_FALSE(app->docFile(wrong)) << wrong;

  // A case's own field: the case, at its heading, and the places close.
  Json r = call({{"action", "findOpen"}, {"case", id}, {"kind", "suit"}});
  EXPECT_EQ(r["focus"], "#main h1");
  EXPECT_EQ(r["set"]["find-results"], "");

  // A note: the checklist at its item, from any module.
  call({{"action", "mod"}, {"value", "billing"}});
  r = call({{"action", "findOpen"}, {"case", id}, {"kind", "note"}, {"item", "rec-1"}});
  EXPECT_EQ(r["scroll"], "#chk-rec-1");
  EXPECT_THAT(r["set"]["top"].get<std::string>(),
              HasSubstr("data-value=\"tracker\" aria-pressed=\"true\""));

  // A case since deleted.
  EXPECT_EQ(call({{"action", "findOpen"}, {"case", "gone"}, {"kind", "name"}})["error"],
            "That case no longer exists.");
}

TEST_F(SearchFlow, NothingIsSearchedBeforeSigningIn) {
  Json r = call({{"action", "find"}, {"value", "Meridian"}}, "stranger");
  EXPECT_EQ(r["signedIn"], false);
  EXPECT_FALSE(r.contains("set"));
}

}  // namespace
}  // namespace dw
