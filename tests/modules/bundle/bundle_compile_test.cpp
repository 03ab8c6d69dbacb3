// The Bundle Builder through App, as the page drives it: the settings and
// entries with the discard rule, and a compile's exchange with the page
// (the documents prepared on a worker, the page's counts, the index settled,
// the pages shown), the one-bundle cache and printing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poppler-document.h>
#include <poppler-page.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>

#include "../../documents/fixtures.h"
#include "app/app.h"
#include "app/login.h"
#include "app/router.h"
#include "base/clock.h"
#include "documents/scan_words.h"
#include "fake_files.h"
#include "formats/pdf_reader.h"
#include "model/practice_json.h"
#include "sample/sample_practice.h"
#include "store/document_store.h"
#include "test_clock.h"

namespace dw {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Json = nlohmann::json;

const std::filesystem::path& configDir() {
  static const std::filesystem::path dir = [] {
    auto d =
        std::filesystem::temp_directory_path() / ("dockwell-bundle-" + std::to_string(getpid()));
    EXPECT_TRUE(Login(d).set("Ada Obi", "Correct Horse 7"));
    return d;
  }();
  return dir;
}

class BundleCompileTest : public ::testing::Test {
 protected:
  PinnedClock clock{localNoon("2026-12-15")};
  FakeFiles files;
  PracticeData practice = samplePractice();
  std::unique_ptr<App> app;
  std::mutex mu;
  std::condition_variable arrived;
  std::vector<Json> events;
  static void TearDownTestSuite() { std::filesystem::remove_all(configDir()); }
  void TearDown() override { app.reset(); }

  Case& greenfield() { return practice.cases[0]; }
  Case& doe() { return practice.cases[1]; }

  // A document with stored bytes, added to `c` before the App starts.
  void addStored(Case& c, std::string name, std::string kind, std::string section,
                 const std::string& bytes) {
    CaseDocument d;
    d.id = uid();
    d.name = std::move(name);
    d.kind = std::move(kind);
    d.type = "Exhibit / document";
    d.section = std::move(section);
    ASSERT_TRUE(DocumentStore(files).put(d.id, bytes));
    c.docs.push_back(d);
  }

  void start() {
    files.files["cases.json"] = practiceJson(practice);
    app = std::make_unique<App>(
        AppConfig{"", configDir(), std::chrono::milliseconds(0)},
        [this](const std::string&, const std::string& e) {
          std::lock_guard lock(mu);
          events.push_back(Json::parse(e));
          arrived.notify_all();
        },
        files);
    app->start();
    call({{"action", "signin"}, {"user", "Ada Obi"}, {"password", "Correct Horse 7"}});
  }

  Json call(Json request, const std::string& session = "one") {
    return Json::parse(app->handle(session, request.dump()));
  }
  // Opens the case in the Bundle Builder; its pane.
  std::string openInBundle(const Case& c, const std::string& session = "one") {
    call({{"action", "open"}, {"id", c.id}}, session);
    return call({{"action", "mod"}, {"value", "bundle"}}, session)["set"]["main"];
  }
  PracticeData saved() {
    app->flush();
    return *parsePractice(files.get("cases.json"));
  }

  static std::string attribute(const std::string& html, const std::string& id, const char* name) {
    std::smatch m;
    std::regex re("id=\"" + id + "\"[^>]*" + name + "=\"([^\"]*)\"");
    return std::regex_search(html, m, re) ? m[1].str() : "";
  }
  static std::string runningJob(const std::string& pane) {
    return attribute(pane, "bundle-status", "data-job");
  }
  static std::string previewJob(const std::string& pane) {
    return attribute(pane, "bundle-pages", "data-job");
  }

  // The pushed phase of `job`, waiting for it.
  std::string phaseOf(const std::string& job) {
    std::unique_lock lock(mu);
    std::string phase;
    arrived.wait_for(lock, std::chrono::seconds(20), [&] {
      for (auto& e : events) {
        if (!e.contains("work")) continue;  // a busy text of an upload
        const Json& w = e["work"]["bundle"];
        if (w["job"] == job && w.contains("phase")) phase = w["phase"];
      }
      return !phase.empty();
    });
    return phase;
  }

  // Files `bytes` into the open case as the page does (a token, the bytes,
  // then `ingest`); the reply pushed once they are read and filed.
  Json upload(const std::string& name, const std::string& bytes) {
    Json started =
        call({{"action", "uploadStart"}, {"name", name}, {"size", std::to_string(bytes.size())}});
    std::string token = started["data"]["upload"];
    files.put("tmp/chunk.part", bytes);  // as the transport writes it
    EXPECT_TRUE(app->receiveUpload("one", token, 0, "tmp/chunk.part"));
    call({{"action", "ingest"}, {"uploads", {token}}});
    std::unique_lock lock(mu);
    Json filed;
    arrived.wait_for(lock, std::chrono::seconds(20), [&] {
      for (auto& e : events)
        if (e.value("busy", "-") == "" && e.contains("set")) filed = e;
      return !filed.is_null();
    });
    return filed;
  }

  // The pushed event that hands the page a download (null after 20 s).
  Json pushedDownload() {
    Json done;
    std::unique_lock lock(mu);
    arrived.wait_for(lock, std::chrono::seconds(20), [&] {
      for (auto& e : events)
        if (e.contains("data") && e["data"].contains("downloadName")) done = e;
      return !done.is_null();
    });
    return done;
  }

  // The page's part: every flowing document takes `flowPages` pages, the
  // index `indexPages` each time. The reply to bundleShown.
  Json layOut(const std::string& job, int flowPages = 1, std::vector<int> indexPages = {1}) {
    EXPECT_EQ(phaseOf(job), "ready");
    Json pour = call({{"action", "bundlePour"}, {"job", job}})["work"]["bundle"]["pour"];
    std::vector<int> pages(pour["flows"].size(), flowPages);
    Json next = call({{"action", "bundleCounts"},
                      {"job", job},
                      {"pages", pages},
                      {"index", indexPages.front()}})["work"]["bundle"];
    for (size_t round = 0; !next.contains("plan"); ++round) {
      EXPECT_TRUE(next.contains("index")) << next.dump();
      int poured = indexPages[std::min(round + 1, indexPages.size() - 1)];
      next = call({{"action", "bundleIndex"}, {"job", job}, {"pages", poured}})["work"]["bundle"];
    }
    plan = next["plan"];
    return call({{"action", "bundleShown"}, {"job", job}});
  }
  Json plan;

  // Compiles the open case in the Bundle Builder; the job.
  std::string compile(const std::string& session = "one") {
    return runningJob(call({{"action", "compile"}}, session)["set"]["main"]);
  }
};

TEST_F(BundleCompileTest, TheSampleCaseCompilesWithItsIndexNumberedAndItsItemMarked) {
  greenfield().checks.mark("both-4").note = "bundle index in draft";
  start();
  std::string pane = openInBundle(greenfield());
  EXPECT_THAT(pane, HasSubstr("Documents \xC2\xB7 7 of 7 included"));

  Json started = call({{"action", "compile"}});
  std::string main = started["set"]["main"];
  std::string job = runningJob(main);
  ASSERT_FALSE(job.empty());
  EXPECT_THAT(main, HasSubstr("data-act=\"compile\" aria-disabled=\"true\">Compile bundle"));
  EXPECT_THAT(main, Not(HasSubstr("bb-empty")));
  // The button keeps the focus while it runs, so it can be pressed again:
  // that starts nothing.
  Json again = call({{"action", "compile"}});
  EXPECT_FALSE(again.contains("set")) << again.dump();
  EXPECT_EQ(previewJob(main), "");

  EXPECT_EQ(phaseOf(job), "ready");
  Json pour = call({{"action", "bundlePour"}, {"job", job}})["work"]["bundle"];
  EXPECT_EQ(pour["job"], job);
  ASSERT_EQ(pour["pour"]["flows"].size(), 7u);
  EXPECT_THAT(pour["pour"]["flows"][0]["html"].get<std::string>(),
              HasSubstr("<div class=\"doc-title\">Writ of summons</div>"));
  EXPECT_THAT(pour["pour"]["index"].get<std::string>(), HasSubstr(">0000\xE2\x80\x93"
                                                                  "0000<"));

  // The writ takes 2 pages, every other document 1; the index 1.
  Json index = call({{"action", "bundleCounts"},
                     {"job", job},
                     {"pages", {2, 1, 1, 1, 1, 1, 1}},
                     {"index", 1}})["work"]["bundle"]["index"];
  std::string refs = index;
  // Index 1, divider A 2, the writ 3-4, claim 5, list 6, defence 7, divider
  // B 8, witness 9, divider C 10, schedule 11, divider D 12, letter 13.
  for (const char* ref : {">3\xE2\x80\x93"
                          "4<",
                          ">5<", ">7<", ">9<", ">11<", ">13<"})
    EXPECT_THAT(refs, HasSubstr(ref));
  EXPECT_THAT(refs, HasSubstr("Writ of summons <span class=\"ix-name\">(Writ of Summons)</span>"));

  Json plan =
      call({{"action", "bundleIndex"}, {"job", job}, {"pages", 1}})["work"]["bundle"]["plan"];
  ASSERT_EQ(plan.size(), 14u);  // the cover and 13 numbered pages
  EXPECT_THAT(plan[0]["cover"].get<std::string>(), HasSubstr("13 numbered pages"));
  EXPECT_FALSE(plan[0].contains("stamps"));
  EXPECT_EQ(plan[1]["index"], 0);
  EXPECT_EQ(plan[2]["cls"], "divider-page");
  EXPECT_EQ(plan[4], Json({{"doc", 0},
                           {"page", 1},
                           {"stamps",
                            {{"headLeft", "Suit No: LD/2741/GCM/2026"},
                             {"headRight", "4"},
                             {"footLeft",
                              "Greenfield Properties Ltd v. Coastline Builders Ltd \xC2\xB7 Trial "
                              "Bundle"},
                             {"footRight", "Page 4 of 13"}}}}));

  Json shown = call({{"action", "bundleShown"}, {"job", job}});
  main = shown["set"]["main"];
  EXPECT_THAT(main, HasSubstr(">Compiled 7 documents into 13 numbered pages plus cover.</p>"));
  EXPECT_THAT(main, HasSubstr("data-act=\"compile\">Compile again</button>"));
  EXPECT_THAT(main, HasSubstr("data-act=\"printBundle\">Print bundle</button>"));
  EXPECT_EQ(previewJob(main), job);
  EXPECT_EQ(shown["toast"], "Marked done: Maintain a clean paginated record and trial bundle");
  PracticeData after = saved();
  const CheckMark* mark = after.cases[0].checks.find("both-4");
  ASSERT_TRUE(mark);
  EXPECT_TRUE(mark->isDone());
  EXPECT_EQ(mark->note, "bundle index in draft");

  // Compiled again: the item is done already, so no notice.
  EXPECT_FALSE(layOut(compile()).contains("toast"));
}

// Content the page could not place whole on its pages is named, by the
// bundle's page number and the document, in the status.
TEST_F(BundleCompileTest, ContentCutAtAPageFootIsReportedByPageAndDocument) {
  start();
  openInBundle(greenfield());
  std::string job = compile();
  ASSERT_EQ(phaseOf(job), "ready");
  call({{"action", "bundlePour"}, {"job", job}});
  // The writ's second page (bundle page 4) and the list of documents' page
  // (page 6), as in the sample compile above.
  call({{"action", "bundleCounts"},
        {"job", job},
        {"pages", {2, 1, 1, 1, 1, 1, 1}},
        {"index", 1},
        {"cut", {0, 1, 2, 0}}});
  call({{"action", "bundleIndex"}, {"job", job}, {"pages", 1}});
  std::string main = call({{"action", "bundleShown"}, {"job", job}})["set"]["main"];
  EXPECT_THAT(main, HasSubstr("Compiled 7 documents into 13 numbered pages plus cover. Content "
                              "too tall for a page was cut off on page 4 (Writ of Summons.docx), "
                              "page 6 (List of Documents.docx): check it in the preview."));
  // A page that is not there, or half a pair, is no report.
  std::string again = compile();
  ASSERT_EQ(phaseOf(again), "ready");
  call({{"action", "bundlePour"}, {"job", again}});
  for (Json cut : {Json::array({0, 2}), Json::array({7, 0}), Json::array({0})})
    EXPECT_EQ(call({{"action", "bundleCounts"},
                    {"job", again},
                    {"pages", {2, 1, 1, 1, 1, 1, 1}},
                    {"index", 1},
                    {"cut", cut}})["error"],
              "That request could not be read.")
        << cut.dump();
}

TEST_F(BundleCompileTest, AnIndexThatTakesAnotherCountIsNumberedAgain) {
  start();
  openInBundle(greenfield());
  std::string job = compile();
  // Measured at 2 pages with the placeholders, the index takes 1 with the
  // real references, and 1 again once numbered for 1.
  layOut(job, 1, {2, 1, 1});
  EXPECT_EQ(plan.size(), 13u);  // the cover, then 1 index, 4 dividers, 7 documents
  EXPECT_EQ(plan[1]["stamps"]["footRight"], "Page 1 of 12");
  EXPECT_EQ(plan.back()["stamps"]["footRight"], "Page 12 of 12");
}

TEST_F(BundleCompileTest, TheCacheHoldsOneBundleAndSurvivesLeavingTheCase) {
  start();
  openInBundle(greenfield());
  std::string job = compile();
  layOut(job);

  std::string other = openInBundle(doe());
  EXPECT_EQ(previewJob(other), "");
  EXPECT_THAT(other, HasSubstr("data-act=\"compile\" disabled>Compile bundle"));  // no documents
  call({{"action", "mod"}, {"value", "tracker"}});

  std::string back = openInBundle(greenfield());
  EXPECT_EQ(previewJob(back), job);
  EXPECT_THAT(back, HasSubstr(">Bundle compiled and ready to print.</p>"));
  EXPECT_THAT(back, HasSubstr("Compile again"));
  Json print = call({{"action", "printBundle"}})["work"]["bundle"];
  EXPECT_EQ(print["job"], job);
  EXPECT_EQ(print["print"], true);
}

TEST_F(BundleCompileTest, ChangesDiscardTheBundleButNotTheShownPages) {
  start();
  openInBundle(greenfield());
  std::string job = compile();
  layOut(job);
  std::string first = greenfield().docs[0].id;

  // "↑" on the first document of its tab changes nothing and keeps the bundle.
  Json still = call({{"action", "bundleMove"}, {"id", first}, {"step", -1}});
  EXPECT_FALSE(still.contains("set"));
  EXPECT_THAT(call({{"action", "printBundle"}}).dump(), HasSubstr("print"));

  Json typed = call({{"action", "bundleTitle"}, {"value", "Trial Bundle (2)"}});
  std::string main = typed["set"]["main"];
  EXPECT_THAT(main, HasSubstr(">Changes made. Compile again to update the bundle.</p>"));
  EXPECT_THAT(main, HasSubstr("data-act=\"compile\">Compile bundle</button>"));
  EXPECT_THAT(main, HasSubstr("data-act=\"printBundle\" disabled>"));
  EXPECT_EQ(previewJob(main), job);  // the pages stay until the pane is drawn anew
  EXPECT_EQ(saved().cases[0].bundle->title, "Trial Bundle (2)");

  // Typing it back does not bring the discarded bundle back.
  call({{"action", "bundleTitle"}, {"value", "Trial Bundle"}});
  std::string remounted = call({{"action", "mod"}, {"value", "bundle"}})["set"]["main"];
  EXPECT_EQ(previewJob(remounted), "");
  EXPECT_THAT(remounted, HasSubstr("data-job=\"\"></p>"));
  EXPECT_THAT(remounted, HasSubstr("<h2>Arrange, then compile</h2>"));
  EXPECT_FALSE(call({{"action", "printBundle"}}).contains("work"));
}

TEST_F(BundleCompileTest, EntriesChangeTheCaseAndSave) {
  start();
  openInBundle(greenfield());
  const std::string witness = greenfield().docs[3].id, letter = greenfield().docs[5].id;
  call({{"action", "bundleInclude"}, {"id", witness}, {"checked", false}});
  Json moved = call({{"action", "bundleTab"}, {"id", letter}, {"value", "A"}});
  EXPECT_EQ(moved["focus"], "#bbt-" + letter);
  // Typed day first, whatever the browser's locale.
  call({{"action", "bundleDate"}, {"id", letter}, {"value", "01/02/2026"}});
  Json refused = call({{"action", "bundleDate"}, {"id", letter}, {"value", "1 Feb"}});
  EXPECT_THAT(refused["error"].get<std::string>(), HasSubstr("DD/MM/YYYY"));
  EXPECT_THAT(refused["set"]["main"].get<std::string>(),
              HasSubstr("id=\"bbdt-" + letter + "\" data-change=\"bundleDate\" data-id=\"" +
                        letter + "\" aria-label=\"Document date\" value=\"1 Feb 2026\">"));
  call({{"action", "bundleCover"}, {"checked", false}});
  call({{"action", "bundlePreparedBy"}, {"value", "T. A. Bankole, Esq."}});

  PracticeData after = saved();
  const Case& c = after.cases[0];
  EXPECT_FALSE(c.docs[3].included());
  EXPECT_EQ(c.docs[5].section, "A");
  EXPECT_EQ(c.docs[5].order, 4);  // after the four documents tab A held
  EXPECT_EQ(c.docs[5].date, "2026-02-01");
  EXPECT_FALSE(c.bundle->cover);
  EXPECT_EQ(c.bundle->preparedBy, "T. A. Bankole, Esq.");
}

TEST_F(BundleCompileTest, NothingIncludedIsSaidAndNothingStarts) {
  for (auto& d : greenfield().docs) d.include = false;
  start();
  openInBundle(greenfield());
  std::string main = call({{"action", "compile"}})["set"]["main"];
  EXPECT_THAT(main, HasSubstr("data-job=\"\">Tick at least one document to include.</p>"));
  EXPECT_THAT(main, HasSubstr("data-act=\"compile\">Compile bundle"));  // enabled
}

TEST_F(BundleCompileTest, ACompileFinishesForItsOwnCaseWhateverIsOpenMeanwhile) {
  addStored(doe(), "Receipt.csv", "xlsx", "C", "Date,Amount\n2026-03-02,100\n");
  start();
  openInBundle(greenfield());
  std::string job = compile();
  std::string other = openInBundle(doe());
  EXPECT_EQ(runningJob(other), "");  // Doe's own compile button is free

  Json shown = layOut(job);
  std::string main = shown["set"]["main"];
  EXPECT_THAT(main, HasSubstr(">Doe v. First Meridian Bank Plc</h1>"));
  EXPECT_EQ(previewJob(main), "");
  EXPECT_THAT(main, HasSubstr("data-job=\"\"></p>"));

  std::string back = openInBundle(greenfield());
  EXPECT_EQ(previewJob(back), job);
  EXPECT_THAT(back, HasSubstr(">Bundle compiled and ready to print.</p>"));
}

TEST_F(BundleCompileTest, OnlyOneUnfinishedCompileKeepsItsPages) {
  addStored(doe(), "Receipt.csv", "xlsx", "C", "Date,Amount\n2026-03-02,100\n");
  addStored(greenfield(), "Exhibit.pdf", "pdf", "C", fixtures::pdfOf({{{"Exhibit page one"}}}));
  auto pagesFiles = [&] {
    std::vector<std::string> out;
    for (auto& path : files.under("tmp"))
      if (path.rfind("tmp/pages-", 0) == 0) out.push_back(path);
    return out;
  };
  start();
  openInBundle(greenfield());
  std::string left = compile();
  ASSERT_EQ(phaseOf(left), "ready");   // prepared, never laid out by its page
  EXPECT_EQ(pagesFiles().size(), 1u);  // its PDF's pages, on disk
  openInBundle(doe());
  std::string job = compile();
  EXPECT_EQ(phaseOf(left), "failed");
  EXPECT_THAT(pagesFiles(), ElementsAre());  // gone with the compile
  bool told = false;
  {
    std::lock_guard lock(mu);
    for (auto& e : events)
      told = told || (e.contains("work") && e["work"]["bundle"].value("job", "") == left &&
                      e["work"]["bundle"].value("status", "") ==
                          "The bundle could not be compiled: the bundle of another case was "
                          "started before this one was laid out. Compile it again.");
  }
  EXPECT_TRUE(told);
  // Its case's compile button is free again.
  std::string back = openInBundle(greenfield());
  EXPECT_EQ(runningJob(back), "");
  EXPECT_THAT(back, HasSubstr("data-act=\"compile\">Compile bundle"));
  // The one started last goes on.
  EXPECT_EQ(phaseOf(job), "ready");
  EXPECT_TRUE(layOut(job).contains("set"));
}

TEST_F(BundleCompileTest, AChangeMadeDuringACompileLeavesItsPagesShownButNotKept) {
  start();
  openInBundle(greenfield());
  std::string job = compile();
  call({{"action", "bundleDividers"}, {"checked", false}});
  Json shown = layOut(job);
  std::string main = shown["set"]["main"];
  EXPECT_THAT(main, HasSubstr(">Changes made. Compile again to update the bundle.</p>"));
  EXPECT_EQ(previewJob(main), job);
  EXPECT_THAT(main, HasSubstr("data-act=\"printBundle\" disabled>"));
  EXPECT_FALSE(shown.contains("toast"));
  EXPECT_FALSE(saved().cases[0].checks.isDone("both-4"));
}

TEST_F(BundleCompileTest, PdfPagesAreServedAsImagesAndCounted) {
  std::vector<fixtures::PdfPage> pages(2);
  pages[0].lines = {"Exhibit page one"};
  pages[1].lines = {"Exhibit page two, a landscape plan"};
  std::swap(pages[1].widthPt, pages[1].heightPt);
  addStored(greenfield(), "Exhibit <C1>.pdf", "pdf", "C", fixtures::pdfOf(pages));
  start();
  openInBundle(greenfield());
  std::string job = compile();
  layOut(job);

  std::vector<Json> scans;
  for (auto& p : plan)
    if (p.contains("scan")) scans.push_back(p);
  ASSERT_EQ(scans.size(), 2u);
  EXPECT_EQ(scans[1]["alt"], "Exhibit <C1>.pdf page 2");
  // The landscape page is turned to fit the portrait body; the other is not.
  EXPECT_FALSE(scans[0].contains("turn"));
  EXPECT_EQ(scans[1]["turn"], true);
  EXPECT_GT(scans[1]["w"].get<int>(), scans[1]["h"].get<int>());

  Router router(*app);
  HttpRequest get{"GET", scans[1]["scan"], "one", "", {}};
  auto fetch = [&] { return router.answer(router.find(get.method, get.path), get, nullptr); };
  HttpResponse image = fetch();
  EXPECT_EQ(image.status, 200);
  EXPECT_EQ(image.contentType, "image/jpeg");
  EXPECT_EQ(std::get<std::string>(image.body).substr(0, 2), "\xFF\xD8");
  get.session = "stranger";
  EXPECT_EQ(fetch().status, 403);
  get.session = "one";
  get.path = "/doc/bundle/" + job + "/0/9.jpg";
  EXPECT_EQ(fetch().status, 404);

  EXPECT_EQ(saved().cases[0].docs.back().pages, 2);

  // The status while rendering counted the pages.
  std::lock_guard lock(mu);
  bool counted = false;
  for (auto& e : events)
    counted = counted ||
              e["work"]["bundle"].value("status", "") == "Rendering Exhibit <C1>.pdf: page 2 of 2";
  EXPECT_TRUE(counted);
}

// Save as PDF: the host prints the preview's pages to the file the action
// names; Dockwell puts the PDF document's own pages in, with bookmarks and
// labels, and hands the file over to be saved.
TEST_F(BundleCompileTest, SaveAsPdfPutsTheOriginalPagesIntoThePrintedOnes) {
  std::vector<fixtures::PdfPage> pages(2);
  pages[0].lines = {"Original exhibit text"};
  pages[1].lines = {"Second original page"};
  addStored(greenfield(), "Exhibit <C1>.pdf", "pdf", "C", fixtures::pdfOf(pages));
  // Words recognised on the second page (as if scanned) go over it unseen.
  RecognisedPage scanned{2, {}};
  scanned.words.dpi = 200;
  scanned.words.width = 1654;
  scanned.words.height = 2339;
  scanned.words.words = {{"Recognised-cheque-0042", 200, 600, 900, 640, true}};
  files.put(DocumentStore::wordsPath(greenfield().docs.back().id), pageLine(scanned) + doneLine());
  start();
  openInBundle(greenfield());
  std::string job = compile();
  EXPECT_THAT(layOut(job)["set"]["main"].get<std::string>(),
              HasSubstr("data-act=\"saveBundlePdf\">Save as PDF"));

  Json asked = call({{"action", "saveBundlePdf"}})["work"]["bundle"];
  EXPECT_EQ(asked["job"], job);
  std::string token = asked["pdf"];
  ASSERT_EQ(token.size(), 32u);
  // A mark or a token from elsewhere changes nothing.
  call({{"action", "bundlePdfMarks"}, {"token", "0123"}, {"marks", "[{\"picture\":[1,2,3,4]}]"}});
  call({{"action", "bundlePdfMarks"}, {"token", token}, {"marks", "not json"}});
  std::vector<fixtures::PdfPage> printed(plan.size());
  for (size_t i = 0; i < printed.size(); ++i) printed[i].lines = {"Sheet " + std::to_string(i)};
  files.put("tmp/print-" + token + ".pdf", fixtures::pdfOf(printed));
  call({{"action", "bundlePdfPrinted"}, {"token", token}});

  Json done = pushedDownload();
  ASSERT_FALSE(done.is_null());
  EXPECT_EQ(done["data"]["downloadName"], "Trial Bundle - LD-2741-GCM-2026.pdf");
  EXPECT_FALSE(done["data"].contains("downloadPrint"));
  auto download = app->download("one", done["data"]["download"]);
  ASSERT_TRUE(download);
  const std::string& pdf = std::get<std::string>(download->content);
  auto doc = PdfDocument::open("bundle.pdf", pdf);
  ASSERT_TRUE(doc) << doc.message();
  EXPECT_EQ(doc->pageCount(), static_cast<int>(plan.size()));
  // The exhibit's pages are the last two: the printed sheet and the
  // original page on it.
  std::string last = doc->text(doc->pageCount());
  EXPECT_THAT(last, HasSubstr("Second original page"));
  // The recognised words are on the second page of the exhibit, and only there.
  for (int i = 1; i <= doc->pageCount(); ++i) {
    std::string text = doc->pageText(i);
    EXPECT_EQ(text.find("Recognised-cheque-0042") != std::string::npos,
              text.find("Second original page") != std::string::npos)
        << text;
  }
  EXPECT_THAT(last, HasSubstr("Sheet " + std::to_string(plan.size() - 1)));
  // A viewer's page box shows the stamped numbers.
  auto label = [&](int page) {
    std::unique_ptr<poppler::page> p(doc->native().create_page(page));
    auto utf8 = p->label().to_utf8();
    return std::string(utf8.begin(), utf8.end());
  };
  EXPECT_EQ(label(0), "Cover");
  EXPECT_EQ(label(1), "1");
  EXPECT_EQ(label(doc->pageCount() - 1), std::to_string(doc->pageCount() - 1));
  EXPECT_FALSE(files.has("tmp/print-" + token + ".pdf"));
  // The token is spent: asked again, nothing happens.
  EXPECT_FALSE(call({{"action", "bundlePdfPrinted"}, {"token", token}}).contains("error"));
}

// Printing the compiled bundle goes through its PDF, for the window to
// print; a host that cannot make it (a browser) prints the preview without
// a word, and one whose printing failed says so.
TEST_F(BundleCompileTest, PrintingAsksForThePdfForThePrinter) {
  start();
  openInBundle(greenfield());
  layOut(compile());
  auto print = [&] {
    Json work = call({{"action", "printBundle"}})["work"]["bundle"];
    EXPECT_EQ(work["print"], true);
    return work["pdf"].get<std::string>();
  };
  Json browser = call({{"action", "bundlePdfUnavailable"}, {"token", print()}});
  EXPECT_FALSE(browser.contains("toast") || browser.contains("error")) << browser.dump();
  Json failed = call({{"action", "bundlePdfUnavailable"}, {"token", print()}, {"failed", "1"}});
  EXPECT_EQ(failed["error"], "The bundle's pages were not printed. Try again.");
  // Saving says where the PDF is made.
  std::string token = call({{"action", "saveBundlePdf"}})["work"]["bundle"]["pdf"];
  EXPECT_EQ(call({{"action", "bundlePdfUnavailable"}, {"token", token}})["toast"],
            "The bundle PDF is made from the Dockwell window: open it there to save one.");

  token = print();
  files.put("tmp/print-" + token + ".pdf",
            fixtures::pdfOf(std::vector<fixtures::PdfPage>(plan.size())));
  call({{"action", "bundlePdfPrinted"}, {"token", token}});
  Json done = pushedDownload();
  ASSERT_FALSE(done.is_null());
  EXPECT_EQ(done["data"]["downloadPrint"], "1");
  EXPECT_FALSE(done.contains("toast"));
}

// "Save as PDF" in the case workspace is there while the case's bundle is
// compiled, goes with it when a document is filed, and asks the page for the
// PDF from the Bundle Builder on that case.
TEST_F(BundleCompileTest, TheWorkspaceSavesTheCompiledBundleAsPdf) {
  start();
  openInBundle(greenfield());
  auto workspace = [&] { return call({{"action", "mod"}, {"value", "tracker"}})["set"]; };
  const std::string button = "data-act=\"saveCaseBundlePdf\">Save as PDF</button>";
  EXPECT_THAT(workspace()["main"].get<std::string>(), Not(HasSubstr(button)));
  EXPECT_FALSE(call({{"action", "saveCaseBundlePdf"}}).contains("work"));

  call({{"action", "mod"}, {"value", "bundle"}});
  std::string job = compile();
  layOut(job);
  std::string main = workspace()["main"];
  EXPECT_THAT(main, HasSubstr("Print case bundle</button><button type=\"button\" class=\"btn "
                              "small\" " +
                              button));
  Json asked = call({{"action", "saveCaseBundlePdf"}});
  EXPECT_EQ(asked["work"]["bundle"]["job"], job);
  EXPECT_EQ(asked["work"]["bundle"]["pdf"].get<std::string>().size(), 32u);
  EXPECT_EQ(previewJob(asked["set"]["main"]), job);  // the Bundle Builder, its pages on show

  call({{"action", "mod"}, {"value", "tracker"}});
  upload("Receipt.csv", "Date,Amount\n2026-03-09,250\n");
  EXPECT_THAT(workspace()["main"].get<std::string>(), Not(HasSubstr(button)));
  EXPECT_FALSE(call({{"action", "saveCaseBundlePdf"}}).contains("work"));
}

TEST_F(BundleCompileTest, AFileThatCannotBeOpenedFailsTheCompileWithItsName) {
  addStored(greenfield(), "Locked.pdf", "pdf", "C",
            fixtures::pdfOf({fixtures::PdfPage{{"secret"}}}, true));
  start();
  openInBundle(greenfield());
  std::string job = compile();
  EXPECT_EQ(phaseOf(job), "failed");
  std::string main = call({{"action", "bundlePour"}, {"job", job}})["set"]["main"];
  EXPECT_THAT(main,
              HasSubstr(">The bundle could not be compiled: Locked.pdf is password-protected."));
  EXPECT_THAT(main, HasSubstr("<h2>Arrange, then compile</h2>"));
  EXPECT_THAT(main, HasSubstr("data-act=\"compile\">Compile bundle"));
  EXPECT_THAT(main, HasSubstr("data-act=\"printBundle\" disabled>"));
}

TEST_F(BundleCompileTest, PrintCaseBundleCompilesFirstUnlessTheBundleIsCurrent) {
  start();
  call({{"action", "open"}, {"id", greenfield().id}});
  Json first = call({{"action", "printCaseBundle"}});
  EXPECT_THAT(first["set"]["top"].get<std::string>(),
              HasSubstr("data-value=\"bundle\" aria-pressed=\"true\""));
  std::string job = runningJob(first["set"]["main"]);
  ASSERT_FALSE(job.empty());
  EXPECT_FALSE(first.contains("work"));
  Json shown = layOut(job)["work"]["bundle"];
  EXPECT_EQ(shown["job"], job);
  EXPECT_EQ(shown["print"], true);

  call({{"action", "mod"}, {"value", "tracker"}});
  Json again = call({{"action", "printCaseBundle"}});
  EXPECT_EQ(again["work"]["bundle"]["job"], job);
  EXPECT_EQ(again["work"]["bundle"]["print"], true);
  EXPECT_EQ(runningJob(again["set"]["main"]), "");

  // Where the page finds no print function, it says so through Dockwell.
  EXPECT_EQ(call({{"action", "printFailed"}})["toast"],
            "Printing is not available here. Open the installed app to print.");
}

TEST_F(BundleCompileTest, ThePageCannotMisreportItsCounts) {
  start();
  openInBundle(greenfield());
  std::string job = compile();
  ASSERT_EQ(phaseOf(job), "ready");
  call({{"action", "bundlePour"}, {"job", job}});
  for (Json pages : {Json::array({1, 1}), Json::array({1, 1, 1, 1, 1, 1, 0}), Json("7")})
    EXPECT_EQ(
        call({{"action", "bundleCounts"}, {"job", job}, {"pages", pages}, {"index", 1}})["error"],
        "That request could not be read.")
        << pages.dump();
  EXPECT_EQ(call({{"action", "bundlePour"}, {"job", "no-such-job"}})["work"]["bundle"],
            Json({{"job", "no-such-job"}, {"gone", true}}));
}

// Documents filed into the case or removed from it discard its compiled
// bundle, even one left out of the bundle, as a change in the side panel
// does; a compile running meanwhile shows its pages but is not kept.
TEST_F(BundleCompileTest, FilingRemovingOrDraftingDocumentsDiscardsTheBundle) {
  addStored(greenfield(), "Spare.csv", "xlsx", "C", "Date,Amount\n2026-03-02,100\n");
  greenfield().docs.back().include = false;
  const std::string spare = greenfield().docs.back().id;
  start();
  openInBundle(greenfield());
  std::string job = compile();
  layOut(job);

  Json removed = call({{"action", "removeDocument"}, {"id", spare}});
  std::string main = removed["set"]["main"];
  EXPECT_THAT(main, HasSubstr(">Changes made. Compile again to update the bundle.</p>"));
  EXPECT_THAT(main, HasSubstr("data-act=\"printBundle\" disabled>"));
  EXPECT_EQ(previewJob(main), job);
  EXPECT_FALSE(call({{"action", "printBundle"}}).contains("work"));

  layOut(compile());
  Json filed = upload("Receipt.csv", "Date,Amount\n2026-03-09,250\n");
  ASSERT_TRUE(filed.contains("modal")) << filed.dump();
  main = filed["set"]["main"];
  EXPECT_THAT(main, HasSubstr(">Changes made. Compile again to update the bundle.</p>"));
  EXPECT_THAT(main, HasSubstr("data-act=\"printBundle\" disabled>"));
  EXPECT_FALSE(call({{"action", "printBundle"}}).contains("work"));

  // A draft saved into the case's documents from the Templates tab.
  layOut(compile());
  call({{"action", "mod"}, {"value", "tracker"}});
  call({{"action", "openTemplate"}, {"id", "soc"}});
  call({{"action", "saveDraft"}, {"html", "<p>Drafted</p>"}});
  main = call({{"action", "mod"}, {"value", "bundle"}})["set"]["main"];
  EXPECT_THAT(main, HasSubstr("<h2>Arrange, then compile</h2>"));
  EXPECT_FALSE(call({{"action", "printBundle"}}).contains("work"));

  // Removed while a compile runs: its pages show, the bundle is not kept.
  job = compile();
  call({{"action", "removeDocument"}, {"id", saved().cases[0].docs.back().id}});
  main = layOut(job)["set"]["main"];
  EXPECT_THAT(main, HasSubstr(">Changes made. Compile again to update the bundle.</p>"));
  EXPECT_EQ(previewJob(main), job);
  EXPECT_FALSE(call({{"action", "printBundle"}}).contains("work"));
}

// A deleted case's bundle goes with it, its rendered pages no longer served.
TEST_F(BundleCompileTest, ADeletedCasesBundleGoesWithIt) {
  addStored(greenfield(), "Exhibit.pdf", "pdf", "C",
            fixtures::pdfOf({fixtures::PdfPage{{"Exhibit page one"}}}));
  start();
  openInBundle(greenfield());
  layOut(compile());
  std::string scan;
  for (auto& p : plan)
    if (p.contains("scan")) scan = p["scan"];
  ASSERT_FALSE(scan.empty());
  ASSERT_TRUE(app->docFile(std::string_view(scan).substr(5)));
  call({{"action", "deleteCase"}, {"id", greenfield().id}});
  EXPECT_FALSE(app->docFile(std::string_view(scan).substr(5)));
}

// The ways into the Bundle Builder from Case Readiness: "Print case bundle"
// (the Documents view instead while the case has none) and the Documents
// view's "Open in Bundle Builder".
TEST_F(BundleCompileTest, CaseReadinessLeadsToTheBundleBuilder) {
  start();
  call({{"action", "open"}, {"id", doe().id}});
  Json first = call({{"action", "uploadFirst"}});
  EXPECT_EQ(first["toast"], "Upload documents to this case first.");
  std::string main = first["set"]["main"];
  EXPECT_THAT(main, HasSubstr("<h2>Case documents</h2>"));
  EXPECT_THAT(main, HasSubstr("data-value=\"bundle\" disabled>Open in Bundle Builder"));

  call({{"action", "open"}, {"id", greenfield().id}});
  main = call({{"action", "view"}, {"value", "docs"}})["set"]["main"];
  EXPECT_THAT(main, HasSubstr("data-act=\"mod\" data-value=\"bundle\">Open in Bundle Builder"));
  main = call({{"action", "mod"}, {"value", "bundle"}})["set"]["main"];
  EXPECT_THAT(main, HasSubstr("Bundle Builder \xC2\xB7 <span class=\"mono\">"));
  EXPECT_THAT(main, HasSubstr("data-upload=\"ingest\""));
}

}  // namespace
}  // namespace dw
