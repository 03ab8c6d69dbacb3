// Search over a small practice: what a lawyer types and what it must and
// must not find (diacritics, prefixes, phrases, suit numbers in every form,
// hostile text and the query language's own operators), the index kept in
// step with changes and scanned pages, and an index file that is damaged, of
// an older version, stopped midway or on a full disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "documents/fixtures.h"
#include "fake_files.h"
#include "search/extract.h"
#include "search/html_words.h"
#include "search/search_indexer.h"
#include "search/search_tokens.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

std::vector<std::string> tokens(std::string_view text) {
  std::vector<std::string> out;
  forEachToken(text, [&](std::string_view folded, size_t, size_t) {
    out.emplace_back(folded);
    return true;
  });
  return out;
}

TEST(SearchTokens, FoldCaseAndDiacriticsAndCutSuitNumbersIntoTheirParts) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"Ọlá OLA ola", {"ola", "ola", "ola"}},
      {"Adébáyọ̀-Williams", {"adebayo", "williams"}},
      {"Ṣàngó Ọ̀ṣun Ɓaba", {"sango", "osun", "baba"}},
      {"LD/1234/GCM/2025", {"ld", "1234", "gcm", "2025"}},
      {"LD1234GCM2025", {"ld", "1234", "gcm", "2025"}},
      {"ld 1234 /gcm/ 2025", {"ld", "1234", "gcm", "2025"}},
      {"Defendant's ₦1,795,000.00", {"defendant", "s", "1", "795", "000", "00"}},
      {"Москва", {"москва"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.text), c.tokens) << c.text;
  // A token's place is where it stands in the text as given.
  std::vector<std::pair<size_t, size_t>> places;
  forEachToken("Ọlá v. Eko", [&](std::string_view, size_t start, size_t end) {
    places.emplace_back(start, end);
    return true;
  });
  EXPECT_THAT(places, ElementsAre(std::pair<size_t, size_t>{0, 6}, std::pair<size_t, size_t>{7, 8},
                                  std::pair<size_t, size_t>{10, 13}));
}

TEST(SearchQuery, EveryTokenIsQuotedSoNothingTypedIsAnOperator) {
  struct Case {
    const char* typed;
    const char* match;
  };
  const Case cases[] = {
      // The word being typed matches the start of words; one typed before
      // it only when long enough to be rare, else itself.
      {"adjour", "\"adjour\"*"},
      {"adjourned for settlement", "\"adjourned\"* AND \"for\" AND \"settlement\"*"},
      {"adjourned for settlement ", "\"adjourned\"* AND \"for\" AND \"settlement\"*"},
      {"Ola Bank", "\"ola\" AND \"bank\"*"},
      {"\"adjourned for settlement\"", "\"adjourned for settlement\""},
      {"LD/1234/2025", "NEAR(\"ld\" \"1234\" \"2025\"*, 3)"},
      {"v Eko", "\"v\" AND \"eko\"*"},
      // Too short yet, the last word waits for its next letters.
      {"cheque d", "\"cheque\"*"},
      {"cheque di", "\"cheque\"*"},
      {"cheque dis", "\"cheque\"* AND \"dis\"*"},
      {"Ade v", "\"ade\""},
      {"Ade v ", "\"ade\" AND \"v\""},
      {"LD/4410/GCM/20", "NEAR(\"ld\" \"4410\" \"gcm\", 3)"},
      {"LD/4410/GCM/2026", "NEAR(\"ld\" \"4410\" \"gcm\" \"2026\"*, 4)"},
      // Operators, stray quotes and symbols are words and marks.
      {"NEAR(a b) OR -x* ", "NEAR(\"near\" \"a\", 2) AND \"b\" AND \"or\" AND \"x\""},
      {"\"unclosed quote", "\"unclosed\"* AND \"quote\"*"},
      {"col:umn ^start", "NEAR(\"col\" \"umn\", 2) AND \"start\"*"},
  };
  for (const Case& c : cases) {
    auto q = parseQuery(c.typed);
    ASSERT_TRUE(q) << c.typed;
    EXPECT_EQ(q->match, c.match) << c.typed;
  }
  for (const char* nothing : {"", "   ", "\"\"", "*", "()", "-", "?!", "a"})
    EXPECT_FALSE(parseQuery(nothing)) << nothing;
}

TEST(SearchExtract, MarksTheWordsFoundWhereMostOfThemStand) {
  auto q = parseQuery("adjour settlement");
  std::string text = "IN THE HIGH COURT OF LAGOS STATE\n" + std::string(300, 'x') +
                     "\nThe matter was adjourned for settlement talks between the parties.";
  std::string extract = extractOf(text, *q).str();
  EXPECT_THAT(extract, HasSubstr("<mark>adjourned</mark> for <mark>settlement</mark>"));
  EXPECT_TRUE(extract.starts_with("\xE2\x80\xA6")) << extract;  // cut before
  EXPECT_EQ(extractOf("Ola <b> & Sons", *parseQuery("sons")).str(),
            "Ola &lt;b&gt; &amp; <mark>Sons</mark>");
  EXPECT_EQ(
      markHtml(Html::trusted("<p class=\"sons\">Ola &amp; Sons</p>"), *parseQuery("sons")).str(),
      "<p class=\"sons\">Ola &amp; <mark>Sons</mark></p>");
  EXPECT_EQ(htmlText("<h1>WRIT</h1><p>Ola&nbsp;&amp;&#32;Sons</p><script>x()</script><td>a</td>"),
            "WRIT\nOla & Sons\n a ");
}

// A practice of three cases: one with a PDF, a Word file and a draft.
struct Fixture {
  FakeFiles files;
  DocumentStore store{files};
  PracticeData data;
  fs::path dir;
  std::vector<std::string> notices;
  std::unique_ptr<SearchIndexer> indexer;
  // Documents' ids (UUIDs, as the store wants) by the names the checks use.
  std::map<std::string, std::string> ids;

  Fixture() {
    dir = fs::temp_directory_path() / ("dw-search-" + uid());
    fs::create_directories(dir);
    Case a;
    a.id = "case-a";
    a.name = "Ọláńrewájú Adébáyọ̀ v. Eko Gardens Ltd";
    a.client = "Ọláńrewájú Adébáyọ̀";
    a.suit = "LD/1234/GCM/2025";
    a.ref = "DW/2026/0001";
    a.court = "Ikeja Division";
    a.judge = "Hon. Justice T. O. Banjo";
    a.checks.mark("pre-0").note = "Adjourned for settlement; client to call Mr Okafor.";
    a.docs.push_back(doc("doc-pdf", "Hearing Notice.pdf", "pdf"));
    fixtures::PdfPage one{{"HEARING NOTICE", "SUIT NO: LD/1234/GCM/2025"}};
    fixtures::PdfPage two{{"The cheque no. CHQ 004512 was dishonoured on presentation."}};
    fixtures::PdfPage three{{"The witness Mrs Ngozi Chukwuma will attend."}};
    // The parts of the suit number, far apart: no suit number.
    fixtures::PdfPage four{{"LD stands for Lagos; 1234 naira was paid,", "and in 2025 the rest."}};
    EXPECT_TRUE(store.put(ids["doc-pdf"], fixtures::pdfOf({one, two, three, four})));
    Case b;
    b.id = "case-b";
    b.name = "Ola Bakare v. Zenith Holdings Plc";
    b.suit = "ID/900/2024";
    b.ref = "DW/2026/0002";
    b.docs.push_back(doc("doc-docx", "Witness Statement.docx", "docx"));
    EXPECT_TRUE(store.put(ids["doc-docx"],
                          fixtures::docxOf("<w:p><w:r><w:t>I, Ngozi Chukwuma, make oath and say"
                                           "</w:t></w:r></w:p><w:p><w:r><w:t>that Adeyemi &amp; "
                                           "Co. acted for the vendor.</w:t></w:r></w:p>")));
    CaseDocument draft = doc("doc-html", "Letter to client", "html");
    draft.html = "<p>We write about the <b>garnishee</b> order nisi.</p>";
    b.docs.push_back(draft);
    Case c;
    c.id = "case-c";
    c.name = "Roe v. <img src=x onerror=alert(1)> Ltd";
    c.suit = "LD/77/2026";
    data.cases = {a, b, c};
    start();
  }
  ~Fixture() {
    indexer.reset();
    fs::remove_all(dir);
  }

  CaseDocument doc(const std::string& label, const char* name, const char* kind) {
    CaseDocument d;
    d.id = ids[label] = uid();
    d.name = name;
    d.kind = kind;
    d.type = "Exhibit / document";
    d.section = "C";
    return d;
  }

  fs::path file() const { return dir / "search.db"; }

  void start() {
    indexer = std::make_unique<SearchIndexer>(
        file(), store, [this](const std::string& n) { notices.push_back(n); });
    indexer->follow(data);
    indexer->waitIdle();
  }

  void changed() {
    indexer->follow(data);
    indexer->waitIdle();
  }

  // Each place found, as "<case> <kind> <item>[ p<part>]".
  std::vector<std::string> places(std::string_view typed) {
    auto found = indexer->find(typed);
    EXPECT_TRUE(found) << typed << ": " << found.message();
    std::vector<std::string> out;
    if (!found) return out;
    auto label = [&](const std::string& item) {
      for (const auto& [name, id] : ids)
        if (id == item) return name;
      return item;
    };
    for (const SearchHit& h : found->hits)
      out.push_back(h.caseId + " " + h.kind + (h.item.empty() ? "" : " " + label(h.item)) +
                    (h.part ? " p" + std::to_string(h.part) : ""));
    return out;
  }
};

TEST(Search, FindsWhatALawyerTypesAndNothingElse) {
  Fixture f;
  struct Case {
    const char* typed;
    std::vector<std::string> must;
    std::vector<std::string> mustNot;
  };
  const Case cases[] = {
      // Diacritics and case, both ways.
      {"Ola", {"case-a name", "case-b name"}, {}},
      {"Ọlá Bákàrè", {"case-b name"}, {"case-a name"}},
      {"adebayo", {"case-a name"}, {"case-b name"}},
      // Prefixes as one types.
      {"adjour", {"case-a note pre-0"}, {}},
      {"garnish", {"case-b text doc-html"}, {}},
      // A phrase, and its words out of order, which is no phrase.
      {"\"adjourned for settlement\"", {"case-a note pre-0"}, {}},
      {"\"settlement for adjourned\"", {}, {"case-a note pre-0"}},
      // A suit number whole and in part, with or without slashes and spaces.
      {"LD/1234/GCM/2025", {"case-a suit", "case-a page doc-pdf p1"}, {"case-b suit"}},
      {"LD/1234/2025",
       {"case-a suit", "case-a page doc-pdf p1"},
       {"case-c suit", "case-a page doc-pdf p4"}},
      {"1234/2025", {"case-a suit"}, {}},
      {"LD 1234", {"case-a suit"}, {"case-c suit"}},
      {"ld1234gcm2025", {"case-a suit"}, {}},
      {"ID/900", {"case-b suit"}, {"case-a suit"}},
      // A document's pages, each where its words are.
      {"CHQ 004512",
       {"case-a page doc-pdf p2"},
       {"case-a page doc-pdf p1", "case-a page doc-pdf p3"}},
      {"Ngozi Chukwuma", {"case-a page doc-pdf p3", "case-b page doc-docx p1"}, {}},
      {"Adeyemi & Co", {"case-b page doc-docx p1"}, {}},
      {"judge banjo", {}, {"case-a court"}},  // "judge" is in no row
      {"Banjo", {"case-a court"}, {}},
      {"witness statement", {"case-b doc doc-docx"}, {}},
      // Hostile text and the index's own operators: searched as words.
      {"<img src=x onerror=alert(1)>", {"case-c name"}, {}},
      {"NEAR(ola", {}, {}},
      {"ola AND OR NOT", {}, {}},
      {"\"", {}, {}},
      {"* ^ : ( ) -", {}, {}},
      {"'; DROP TABLE pages; --", {}, {}},
  };
  for (const Case& c : cases) {
    auto got = f.places(c.typed);
    for (const auto& m : c.must) EXPECT_THAT(got, testing::Contains(m)) << c.typed;
    for (const auto& m : c.mustNot) EXPECT_THAT(got, Not(testing::Contains(m))) << c.typed;
  }
  // Case fields come before document text.
  auto suit = f.places("LD/1234/GCM/2025");
  ASSERT_GE(suit.size(), 2u);
  EXPECT_EQ(suit.front(), "case-a suit");
  // Extracts are escaped, with the words found marked.
  auto hostile = f.indexer->find("onerror");
  ASSERT_TRUE(hostile);
  ASSERT_FALSE(hostile->hits.empty());
  EXPECT_THAT(hostile->hits[0].extract.str(),
              HasSubstr("&lt;img src=x <mark>onerror</mark>=alert"));
  auto page = f.indexer->find("dishonoured");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->hits.size(), 1u);
  EXPECT_EQ(page->hits[0].docName, "Hearing Notice.pdf");
  EXPECT_THAT(page->hits[0].extract.str(), HasSubstr("was <mark>dishonoured</mark> on"));
}

TEST(Search, TheIndexFollowsEveryChange) {
  Fixture f;
  // A case renamed: its new name is found, its old one is not.
  f.data.cases[1].name = "Tunde Bakare v. Zenith Holdings Plc";
  f.changed();
  EXPECT_THAT(f.places("Ola"), Not(testing::Contains("case-b name")));
  EXPECT_THAT(f.places("Tunde"), testing::Contains("case-b name"));
  // A note saved.
  f.data.cases[1].checks.mark("rec-1").note = "Served on the garnishee bank.";
  f.changed();
  EXPECT_THAT(f.places("served"), testing::Contains("case-b note rec-1"));
  // A document removed, and its bytes with it.
  f.data.cases[0].docs.clear();
  f.store.del(f.ids["doc-pdf"]);
  f.changed();
  EXPECT_THAT(f.places("dishonoured"), IsEmpty());
  // A document filed.
  CaseDocument filed = f.doc("doc-new", "Objection.pdf", "pdf");
  EXPECT_TRUE(f.store.put(filed.id, fixtures::pdfOf({{{"Notice of preliminary objection"}}})));
  f.data.cases[0].docs.push_back(filed);
  f.changed();
  EXPECT_THAT(f.places("preliminary"), testing::Contains("case-a page doc-new p1"));
  // A case deleted, with everything it holds.
  f.data.cases.erase(f.data.cases.begin() + 1);
  f.changed();
  EXPECT_THAT(f.places("Zenith"), IsEmpty());
  EXPECT_THAT(f.places("Chukwuma"), IsEmpty());
  EXPECT_THAT(f.places("garnishee"), IsEmpty());
  // A scanned page recognised in the background.
  RecognisedPage scanned{5, {}};
  scanned.words.words = {{"REGISTRY", 0, 0, 10, 10, true}, {"STAMP", 11, 0, 20, 10, false}};
  f.indexer->recognised(f.ids["doc-new"], scanned);
  f.indexer->waitIdle();
  EXPECT_THAT(f.places("registry stamp"), testing::Contains("case-a page doc-new p5"));
  // A restart finds it all as it was left.
  f.indexer.reset();
  f.start();
  EXPECT_THAT(f.places("registry"), testing::Contains("case-a page doc-new p5"));
  EXPECT_THAT(f.places("Zenith"), IsEmpty());
  EXPECT_EQ(f.indexer->state(), SearchState::ready);
}

TEST(Search, ADamagedOrOlderIndexIsMadeAnew) {
  Fixture f;
  f.indexer.reset();
  // Damaged: set aside, and the practice indexed again.
  {
    std::ofstream junk(f.file(), std::ios::binary | std::ios::trunc);
    junk << std::string(8192, '\x5a');
  }
  f.start();
  EXPECT_TRUE(fs::exists(f.dir / "search.damaged.db"));
  EXPECT_THAT(f.places("dishonoured"), testing::Contains("case-a page doc-pdf p2"));
  // Of an older version: made anew.
  f.indexer.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(f.file().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "UPDATE meta SET value = 0 WHERE key = 'version'", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  f.start();
  EXPECT_THAT(f.places("Banjo"), testing::Contains("case-a court"));
  // Missing: made anew.
  f.indexer.reset();
  SearchIndex::removeFiles(f.file());
  f.start();
  EXPECT_THAT(f.places("garnishee"), testing::Contains("case-b text doc-html"));
}

TEST(Search, AFullDiskStopsIndexingWithOneNoticeAndItGoesOnWhenThereIsRoom) {
  Fixture f;
  f.indexer->limitPages(1);  // no room for anything more
  for (int i = 0; i < 3; ++i) {
    std::string label = "reply-" + std::to_string(10 + i);
    CaseDocument d = f.doc(label, "Reply.pdf", "pdf");
    std::vector<fixtures::PdfPage> pages(
        40, fixtures::PdfPage{{"Reply to the statement of defence, " + label,
                               std::string(60, 'r') + " " + std::string(60, 'q')}});
    EXPECT_TRUE(f.store.put(d.id, fixtures::pdfOf(pages)));
    f.data.cases[2].docs.push_back(d);
    f.changed();
  }
  EXPECT_EQ(f.indexer->state(), SearchState::stopped);
  ASSERT_EQ(f.notices.size(), 1u);
  EXPECT_THAT(f.notices[0], HasSubstr("the disk is full"));
  // What was indexed is still found meanwhile.
  EXPECT_THAT(f.places("Banjo"), testing::Contains("case-a court"));
  f.indexer->limitPages(1 << 30);  // room again
  f.indexer->waitIdle();
  EXPECT_EQ(f.indexer->state(), SearchState::ready);
  EXPECT_THAT(f.places("reply-12"),
              testing::Contains(testing::StartsWith("case-c page reply-12 p")));
}

TEST(Search, TheIndexIsMadeAnewOnceMostOfItIsRemovedDocuments) {
  Fixture f;
  f.indexer.reset();
  int64_t unreachedBefore = 0;
  {
    // Made anew from the first removed character on.
    SearchIndexer indexer(
        f.file(), f.store, [](const std::string&) {}, 1);
    indexer.follow(f.data);
    indexer.waitIdle();
    f.data.cases[0].docs.clear();
    f.store.del(f.ids["doc-pdf"]);
    indexer.follow(f.data);
    indexer.waitIdle();
    auto found = indexer.find("Chukwuma");
    ASSERT_TRUE(found);
    ASSERT_EQ(found->hits.size(), 1u);  // the Word file's page, not the PDF's
    EXPECT_EQ(found->hits[0].docName, "Witness Statement.docx");
    EXPECT_EQ(indexer.state(), SearchState::ready);
  }
  EXPECT_FALSE(fs::exists(f.dir / "search.new.db"));
  auto index = SearchIndex::open(f.file());
  ASSERT_TRUE(index);
  EXPECT_EQ((*index)->unreachedChars(), unreachedBefore);
  EXPECT_GT((*index)->liveChars(), 0);
  index->reset();
  f.start();
  EXPECT_THAT(f.places("garnishee"), testing::Contains("case-b text doc-html"));
}

TEST(Search, AStopMidwayLeavesAnIndexTheNextStartCompletes) {
  Fixture f;
  f.indexer.reset();
  SearchIndex::removeFiles(f.file());
  // Many documents, and a stop while they are being read.
  for (int i = 0; i < 40; ++i) {
    std::string label = "bulk-" + std::to_string(i);
    CaseDocument d = f.doc(label, "Exhibit.pdf", "pdf");
    std::vector<fixtures::PdfPage> pages(30, fixtures::PdfPage{{"An exhibit page"}});
    pages[0].lines = {"Exhibit " + label};
    EXPECT_TRUE(f.store.put(d.id, fixtures::pdfOf(pages)));
    f.data.cases[2].docs.push_back(d);
  }
  f.indexer = std::make_unique<SearchIndexer>(f.file(), f.store, [](const std::string&) {});
  f.indexer->follow(f.data);
  f.indexer.reset();  // stops after the document being read, which is undone
  f.start();
  for (int i : {0, 39}) {
    auto got = f.places("bulk-" + std::to_string(i) + " ");
    EXPECT_EQ(std::count(got.begin(), got.end(), "case-c page bulk-" + std::to_string(i) + " p1"),
              1)
        << i;
  }
}

}  // namespace
}  // namespace dw
