// The practice's search at the size of a large practice: 2,000 cases with
// 20,000 filed documents, about 200,000 pages of text (typed PDFs, Word
// files, and scans whose words were recognised), made by the benchmark on
// first run and kept in the temporary folder. Measured: the whole index built
// on its one thread while App answers other actions, the index's size
// against its text's, queries as a lawyer types them (each keystroke a
// query) at the index and through App, and a 50-page document filed until
// it is found.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "../tests/documents/fixtures.h"
#include "app/app.h"
#include "app/login.h"
#include "base/text.h"
#include "documents/scan_words.h"
#include "model/practice_json.h"
#include "practice_fixture.h"
#include "search/search_indexer.h"
#include "search/search_query.h"
#include "store/document_store.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Takes v by value, since it sorts its copy and the callers go on using theirs. It picks the
// element at p times the count, rounded down, without interpolating: of 10 times, p = 0.5 gives
// index 5, the sixth smallest. p = 1 would give index 10, one past the end, so the index is held
// at the last element, which is the slowest time. An empty list gives 0.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The times of the queries asked, as counters: how many, the median, the
// 95th percentile and the slowest.
void reportTimes(benchmark::State& state, const std::vector<double>& times) {
  state.counters["queries"] = static_cast<double>(times.size());
  state.counters["p50_ms"] = percentile(times, 0.5);
  state.counters["p95_ms"] = percentile(times, 0.95);
  state.counters["max_ms"] = percentile(times, 1);
}

// ---- the generated practice ----

const char* const kNames[] = {
    "Adebayo",  "Okonkwo",   "Ọláńrewájú", "Chukwuma",  "Bankole", "Fashola",  "Okafor",
    "Adeyemi",  "Babatunde", "Ngozi",      "Oluwaseun", "Emeka",   "Ifeoma",   "Obi",
    "Ademola",  "Akinwale",  "Balogun",    "Danjuma",   "Eze",     "Ibrahim",  "Nwosu",
    "Ogunleye", "Olawale",   "Onyekachi",  "Ọ̀ṣun",      "Adébáyọ̀", "Williams", "Coker",
    "Salami",   "Yusuf",     "Abubakar",   "Alogba",    "Onyeama", "Nnamdi",   "Kehinde",
    "Taiwo",    "Ayodele",   "Ogundipe",   "Olatunji",  "Sanni",   "Lawal",    "Mohammed",
    "Uche",     "Amaechi"};
const char* const kFirms[] = {
    "Greenfield Properties", "Coastline Builders",     "First Meridian Bank",
    "Harbourview Estates",   "Sterling Logistics",     "Lekki Gardens",
    "Zenith Holdings",       "Marina Trust",           "Eko Atlantic Developers",
    "Northgate & Sons",      "Lagos Freight Services", "Ikoyi Court Estates"};
// Words of court processes and correspondence, the most used first.
const char* const kWords[] = {"the",
                              "of",
                              "and",
                              "to",
                              "in",
                              "that",
                              "a",
                              "is",
                              "for",
                              "by",
                              "on",
                              "as",
                              "with",
                              "be",
                              "this",
                              "at",
                              "from",
                              "or",
                              "which",
                              "are",
                              "not",
                              "shall",
                              "has",
                              "was",
                              "said",
                              "claimant",
                              "defendant",
                              "court",
                              "suit",
                              "honourable",
                              "justice",
                              "Lagos",
                              "state",
                              "high",
                              "division",
                              "claim",
                              "witness",
                              "statement",
                              "exhibit",
                              "hearing",
                              "notice",
                              "agreement",
                              "payment",
                              "naira",
                              "sum",
                              "interest",
                              "costs",
                              "judgment",
                              "order",
                              "motion",
                              "affidavit",
                              "counsel",
                              "learned",
                              "respectfully",
                              "submitted",
                              "pursuant",
                              "rules",
                              "civil",
                              "procedure",
                              "property",
                              "land",
                              "lease",
                              "tenancy",
                              "contract",
                              "breach",
                              "damages",
                              "premises",
                              "dated",
                              "day",
                              "particulars",
                              "hereunder",
                              "deposed",
                              "oath",
                              "averred",
                              "paragraph",
                              "plaintiff",
                              "respondent",
                              "applicant",
                              "application",
                              "adjourned",
                              "settlement",
                              "terms",
                              "parties",
                              "agreed",
                              "delivery",
                              "construction",
                              "site",
                              "abandoned",
                              "loss",
                              "suffered",
                              "cheque",
                              "dishonoured",
                              "presentation",
                              "bank",
                              "account",
                              "transfer",
                              "invoice",
                              "receipt",
                              "letter",
                              "demand",
                              "solicitors",
                              "instructions",
                              "client",
                              "registry",
                              "filed",
                              "served",
                              "process",
                              "service",
                              "appearance",
                              "memorandum",
                              "defence",
                              "reply",
                              "issues",
                              "trial",
                              "evidence",
                              "documents",
                              "list",
                              "schedule",
                              "valuation",
                              "survey",
                              "plan",
                              "certificate",
                              "occupancy",
                              "governor",
                              "consent",
                              "mortgage",
                              "deed",
                              "assignment",
                              "title",
                              "possession",
                              "recovery",
                              "arrears",
                              "rent",
                              "quit",
                              "owner",
                              "developer",
                              "contractor",
                              "engineer",
                              "architect",
                              "approval",
                              "permit",
                              "building",
                              "storey",
                              "estate",
                              "plot",
                              "street",
                              "crescent",
                              "avenue",
                              "road",
                              "close",
                              "Ikeja",
                              "Lekki",
                              "Ikoyi",
                              "Victoria",
                              "Island",
                              "Surulere",
                              "Yaba",
                              "Apapa",
                              "Badagry",
                              "Epe",
                              "Ikorodu",
                              "garnishee",
                              "nisi",
                              "absolute",
                              "injunction",
                              "interlocutory",
                              "preliminary",
                              "objection",
                              "jurisdiction",
                              "limitation",
                              "estoppel",
                              "laches",
                              "waiver",
                              "counterclaim",
                              "third",
                              "party",
                              "joinder",
                              "amendment",
                              "leave",
                              "extension",
                              "time",
                              "deadline",
                              "adjournment",
                              "mention",
                              "ruling",
                              "appeal",
                              "stay",
                              "execution",
                              "enforcement",
                              "writ",
                              "summons",
                              "originating",
                              "pre-action",
                              "protocol",
                              "mediation",
                              "arbitration",
                              "multi-door",
                              "courthouse",
                              "referral",
                              "discontinuance",
                              "withdrawal",
                              "struck",
                              "out",
                              "dismissed",
                              "granted",
                              "refused",
                              "awarded",
                              "general",
                              "special",
                              "exemplary",
                              "aggravated",
                              "indemnity",
                              "guarantee",
                              "surety",
                              "bond",
                              "security",
                              "deposit",
                              "refund",
                              "balance",
                              "outstanding",
                              "due",
                              "owing",
                              "liable",
                              "liability",
                              "negligence",
                              "duty",
                              "care",
                              "standard",
                              "reasonable",
                              "foreseeable",
                              "causation",
                              "remoteness",
                              "mitigation",
                              "quantum",
                              "assessment"};

// Joins the drawn words with single spaces, which corpus() relies on when it splits a line into a
// scan's words. One draw chooses the sort of each word: about 4% are names, 2% numbers from 1000
// to 900999, 0.5% suit numbers such as LD/4410/GCM/2026, and the rest come from kWords. None of
// these holds a space, so ten words split back into ten.
std::string line(std::mt19937& rng, int words) {
  // Zipf-like: the earlier a word in the list, the likelier.
  std::uniform_real_distribution<double> u(0, 1);
  // n raised to a draw between 0 and 1 runs from 1 up to n, so one less stays inside the list.
  // With the 235 words here, a draw of 0.5 gives 15.3, cut to 15, hence index 14: about half of
  // these draws fall on the first fifteen words.
  const size_t n = std::size(kWords);
  std::string out;
  for (int w = 0; w < words; ++w) {
    double r = u(rng);
    std::string word;
    if (r < 0.04)
      word = kNames[rng() % std::size(kNames)];
    else if (r < 0.06)
      word = std::to_string(rng() % 900000 + 1000);
    else if (r < 0.065)
      word = "LD/" + std::to_string(rng() % 9000 + 100) + "/GCM/202" + std::to_string(rng() % 7);
    else
      word = kWords[static_cast<size_t>(std::pow(static_cast<double>(n), u(rng))) - 1];
    out += (w ? " " : "") + word;
  }
  return out;
}

// About 2,500 characters: a typed A4 page of a court process.
std::vector<std::string> pageLines(std::mt19937& rng) {
  std::vector<std::string> lines;
  for (int l = 0; l < 36; ++l) lines.push_back(line(rng, 10));
  return lines;
}

// What the benchmarks share: the data folder, the practice whose document ids name the files
// stored in it, and two sizes for the counters. pages is worked out from the number of documents;
// textBytes is the size of the plain text before it goes into PDF or Word form, so that the index
// is measured against words and not against file formats.
struct Corpus {
  fs::path data;
  PracticeData practice;
  int64_t pages = 0;
  int64_t textBytes = 0;
};

// The practice and its documents, made once and kept.
const Corpus& corpus() {
  // The lambda runs on the first call in the process, and later calls return the same object. The
  // benchmarks therefore share one practice and must copy what they mean to change, as
  // BM_SearchFollowOnTheCoreThread does.
  static const Corpus made = [] {
    Corpus c;
    c.data = fs::temp_directory_path() / "dockwell-bench-search" / "data";
    // This marker is written last, so its presence means the folder was filled to the end. A run
    // stopped halfway leaves none, and the next run clears the folder and starts again.
    const fs::path done = c.data.parent_path() / "complete-1";
    // A fixed seed, drawn from in document order, so the same standard library makes the same text
    // again. An added or removed draw changes all the text after it.
    std::mt19937 rng(2027);
    PracticeData p = largePractice(2000);
    for (size_t i = 0; i < p.cases.size(); ++i) {
      Case& k = p.cases[i];
      // Case 1 becomes "Okonkwo Adeyemi v. Coastline Builders Ltd": names 1 and 7, firm 1. With 44
      // names and 12 firms the combinations repeat after 132 cases, so a name search meets many
      // cases with the same name, which only their ref and suit number tell apart.
      k.name = std::string(kNames[i % std::size(kNames)]) + " " +
               kNames[(i * 7) % std::size(kNames)] + " v. " + kFirms[i % std::size(kFirms)] +
               " Ltd";
      // The fixture's five documents have no files behind them; ten that are stored below take
      // their place.
      k.docs.clear();
      for (int d = 0; d < 10; ++d) {
        CaseDocument& doc = k.docs.emplace_back();
        doc.id = uid();
        // The kinds follow the parity of the case: an even case gets 0 to 9, all typed PDFs, and
        // an odd case 10 to 19, which is three typed PDFs, two scans and five Word files. Over
        // 2,000 cases that makes 13,000 typed PDFs, 2,000 scans and 5,000 Word files.
        int kind = (static_cast<int>(i) * 10 + d) % 20;  // 13 typed PDFs, 5 Word files, 2 scans
        doc.kind = kind < 15 ? "pdf" : "docx";
        // The name does more than label the document: the storing loop below tells a scan from a
        // typed PDF by its "Registry copy" beginning, as both have the kind "pdf".
        doc.name = (kind < 13   ? "Exhibit "
                    : kind < 15 ? "Registry copy "
                                : "Statement ") +
                   std::to_string(d + 1) + (doc.kind == "pdf" ? ".pdf" : ".docx");
        doc.type = "Exhibit / document";
        doc.section = "C";
        doc.include = true;
        doc.pages = 10;
      }
    }
    // Copied and not moved, because p is read again below, to store the documents and to write
    // cases.json.
    c.practice = p;
    c.pages = static_cast<int64_t>(p.cases.size()) * 10 * 10;
    // The cases generated above carry ids made in this run, while the stored files go by the ids
    // of the run that filled the folder, so the practice is read back from cases.json. The text's
    // size is read from the marker, as counting it again would mean generating all the text.
    if (fs::exists(done)) {
      std::ifstream in(c.data / "cases.json");
      std::stringstream text;
      text << in.rdbuf();
      auto read = parsePractice(text.str());
      c.practice = *read;
      std::ifstream(done) >> c.textBytes;
      return c;
    }
    fs::remove_all(c.data.parent_path());
    fs::create_directories(c.data / "documents");
    DataFolder folder(c.data);
    DocumentStore store(folder);
    for (const Case& k : p.cases)
      for (size_t d = 0; d < k.docs.size(); ++d) {
        const CaseDocument& doc = k.docs[d];
        std::vector<std::vector<std::string>> pages;
        for (int n = 0; n < 10; ++n) {
          pages.push_back(pageLines(rng));
          // Counts bytes and not characters, with one more a line for its break, so an accented
          // name weighs more than its letters.
          for (auto& l : pages.back()) c.textBytes += static_cast<int64_t>(l.size()) + 1;
        }
        if (doc.kind == "docx") {
          std::string body;
          // The lines go into the XML unescaped. That holds because line() draws nothing with an
          // ampersand or an angle bracket in it; "Northgate & Sons" is in kFirms, which serves
          // only the case names. A word added to kNames or kWords must keep to this.
          for (auto& page : pages)
            for (auto& l : page) body += "<w:p><w:r><w:t>" + l + "</w:t></w:r></w:p>";
          (void)store.put(doc.id, fixtures::docxOf(body));
        } else if (doc.name.starts_with("Registry copy")) {
          // A scan: pages without text, their words recognised.
          (void)store.put(doc.id, fixtures::pdfOf(std::vector<fixtures::PdfPage>(10)));
          std::string words;
          for (int n = 0; n < 10; ++n) {
            // Page numbers start at 1 while n starts at 0. The word boxes are made up but stay
            // within 1654 by 2339: the tenth word of a line ends at 100 + 9 * 90 + 80 = 990, and
            // the 36th line at 100 + 35 * 50 + 30 = 1880.
            RecognisedPage page{n + 1, {1654, 2339, 200, 0, {}}};
            int y = 100;
            for (auto& l : pages[static_cast<size_t>(n)]) {
              int x = 100;
              bool first = true;
              // Cuts the line at its spaces. The last word has no space after it, so the line's
              // length serves as its end, and the next start then lies past that length and ends
              // the loop. Only the first word of each line is pushed with first set.
              for (size_t at = 0; at < l.size();) {
                size_t end = l.find(' ', at);
                if (end == std::string::npos) end = l.size();
                page.words.words.push_back({l.substr(at, end - at), x, y, x + 80, y + 30, first});
                first = false;
                x += 90;
                at = end + 1;
              }
              y += 50;
            }
            // The ten pages are gathered in page order and appended in one call, with
            // throughLine(10) and doneLine() after the last of them.
            words += pageLine(page);
          }
          (void)store.appendWords(doc.id, words + throughLine(10) + doneLine());
        } else {
          std::vector<fixtures::PdfPage> typed;
          for (auto& page : pages) typed.push_back({page});
          (void)store.put(doc.id, fixtures::pdfOf(typed));
        }
      }
    // Written from the same p whose ids the documents were stored under, since a later run finds
    // the files by what it reads here.
    std::ofstream(c.data / "cases.json") << practiceJson(p);
    std::ofstream(done) << c.textBytes;
    return c;
  }();
  return made;
}

// Adds up the database and its write-ahead log, because SQLite may keep committed pages in the
// "-wal" file until a checkpoint moves them, and the main file alone would then look too small. A
// file that does not exist adds nothing.
int64_t indexBytes(const fs::path& data) {
  int64_t total = 0;
  for (const char* suffix : {"", "-wal"})
    if (fs::exists(data / ("search.db" + std::string(suffix))))
      total += static_cast<int64_t>(fs::file_size(data / ("search.db" + std::string(suffix))));
  return total;
}

// ---- the benchmarks ----

// The whole index made by App's indexer from nothing, on its one thread,
// while the page keeps asking: how long, and how long the slowest answer took.
void BM_SearchIndexBuiltWhileActionsAnswer(benchmark::State& state) {
  // Called before the timed loop, so making the corpus on a first run is not counted as indexing.
  const Corpus& c = corpus();
  fs::path config = c.data.parent_path() / "config";
  (void)Login(config).set("bench", "bench");
  double builtMs = 0, slowest = 0;
  std::vector<double> answers;
  for (auto _ : state) {
    // Removes the index an earlier run or benchmark left, as otherwise the indexer could find its
    // work already done and the time would say nothing about a full build.
    SearchIndex::removeFiles(c.data / "search.db");
    auto started = Clock::now();
    // The clock is already running, so built_s includes the App's construction, its start and the
    // sign-in as well as the indexing.
    App app(AppConfig{c.data, config}, [](const std::string&, const std::string&) {});
    app.start();
    auto call = [&](const Json& r) { return Json::parse(app.handle("bench", r.dump())); };
    call({{"action", "signin"}, {"user", "bench"}, {"password", "bench"}, {"width", 1440}});
    // Set by the waiter thread and read by this one, hence atomic.
    std::atomic<bool> built{false};
    // waitForSearch blocks until the indexer is done, so it waits on a thread of its own while
    // this one goes on asking the App for answers.
    std::thread waiter([&] {
      app.waitForSearch();
      built = true;
    });
    size_t k = 0;
    while (!built) {
      auto asked = Clock::now();
      // Goes through the cases in turn and wraps round at the end, so that successive requests
      // open different cases.
      const Case& open = c.practice.cases[k++ % c.practice.cases.size()];
      call({{"action", "open"}, {"id", open.id}});
      call({{"action", "search"}, {"value", open.ref}});
      // One time covers two actions and is halved: 30 ms for the open and the search together is
      // kept as 15 ms. The slowest answer reported is thus the slowest pair's average.
      answers.push_back(msSince(asked) / 2);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Joined before the App goes out of scope, as the waiter still refers to it. The loop sees the
    // end of the build only after its current pair of actions and the 50 ms sleep, so the built
    // time can run over by that much.
    waiter.join();
    builtMs = msSince(started);
  }
  // max_element on an empty list gives the end iterator, which must not be read; the list stays
  // empty if the index is built before the first question.
  slowest = answers.empty() ? 0 : *std::max_element(answers.begin(), answers.end());
  state.counters["built_s"] = builtMs / 1000;
  state.counters["pages"] = static_cast<double>(c.pages);
  state.counters["action_p95_ms"] = percentile(answers, 0.95);
  state.counters["action_max_ms"] = slowest;
  state.counters["text_MB"] = static_cast<double>(c.textBytes) / 1e6;
  // Measured once the App, which lives inside the loop, has been destroyed, so the index is no
  // longer being written.
  state.counters["index_MB"] = static_cast<double>(indexBytes(c.data)) / 1e6;
  state.counters["index_of_text"] =
      static_cast<double>(indexBytes(c.data)) / static_cast<double>(c.textBytes);
}
BENCHMARK(BM_SearchIndexBuiltWhileActionsAnswer)->Unit(benchmark::kSecond)->Iterations(1);

// What the core thread spends handing the practice to the indexer: at
// start (every case's rows) and after a change (each case's key, the rows of
// the one that changed).
void BM_SearchFollowOnTheCoreThread(benchmark::State& state) {
  const Corpus& c = corpus();
  DataFolder folder(c.data);
  DocumentStore store(folder);
  // A copy, because the notes are changed below and the corpus is shared with the other
  // benchmarks. The changes stay in memory and cases.json is not touched.
  PracticeData practice = c.practice;
  double firstMs = 0;
  std::vector<double> times;
  for (auto _ : state) {
    // Uses an index file of its own, so that neither the changed notes nor a half-made index
    // reaches the search.db the other benchmarks query.
    SearchIndexer indexer(c.data.parent_path() / "follow.db", store, [](const std::string&) {});
    auto asked = Clock::now();
    indexer.follow(practice);
    firstMs = msSince(asked);
    for (int i = 0; i < 50; ++i) {
      // Changes one case at a time, a different one in each round, so each follow() below finds a
      // single changed case among 2,000.
      practice.cases[static_cast<size_t>(i)].checks.mark("pre-1").note =
          "Changed " + std::to_string(i);
      // The clock restarts after the note is set, leaving follow() alone in the time. There is no
      // waitIdle() between rounds, so these calls are measured while the indexer may still be busy
      // with the first one.
      asked = Clock::now();
      indexer.follow(practice);
      times.push_back(msSince(asked));
    }
  }
  // The indexer ended with the loop's body, so the files are closed before they are removed.
  SearchIndex::removeFiles(c.data.parent_path() / "follow.db");
  state.counters["first_ms"] = firstMs;
  state.counters["change_p50_ms"] = percentile(times, 0.5);
  state.counters["change_max_ms"] = percentile(times, 1);
}
BENCHMARK(BM_SearchFollowOnTheCoreThread)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a lawyer types, each keystroke a query: names, a suit number in its
// forms, a phrase, words of a document.
std::vector<std::string> keystrokes() {
  // Some of these are known to match: "DW/2026/1500" is the ref of case 500, as the fixture
  // numbers its refs from 1000, and "Lekki Gardens" is in every twelfth case name, 167 in all.
  // Until its closing quote is typed, the phrase reaches the search as an unclosed one.
  const std::vector<std::string> typed = {"Adebayo",
                                          "Ola Bankole",
                                          "Chukwuma Eze",
                                          "okonkwo",
                                          "LD/4410/GCM/2026",
                                          "4410/GCM",
                                          "ld 1234",
                                          "\"adjourned for settlement\"",
                                          "garnishee nisi",
                                          "cheque dishonoured",
                                          "Lekki Gardens",
                                          "Harbourview",
                                          "preliminary objection jurisdiction",
                                          "DW/2026/1500",
                                          "Ngozi",
                                          "Ọláńrewájú",
                                          "quantum damages",
                                          "Sterling Logistics Ltd"};
  std::vector<std::string> out;
  // Lengths are in bytes and start at 2, so "Ngozi" gives four queries: Ng, Ngo, Ngoz and Ngozi. A
  // prefix is kept only if the byte after it does not continue a UTF-8 character (10xxxxxx); a
  // three-byte letter at the start is thus skipped at 2 and first asked whole at 3.
  for (const std::string& t : typed)
    for (size_t n = 2; n <= t.size(); ++n)
      if (n == t.size() || (static_cast<unsigned char>(t[n]) & 0xC0) != 0x80)
        out.push_back(t.substr(0, n));  // never half a character
  return out;
}

// The index's answer alone, each keystroke a query: a case's own rows and
// the pages that hold every word, ranked.
void BM_SearchIndexAnswersAsYouType(benchmark::State& state) {
  const Corpus& c = corpus();
  DataFolder folder(c.data);
  DocumentStore store(folder);
  {
    // Brings search.db up to the corpus, whichever benchmarks ran before. The block ends the
    // indexer before the index is opened below, so nothing writes to it while the queries are
    // timed.
    SearchIndexer indexer(c.data / "search.db", store, [](const std::string&) {});
    indexer.follow(c.practice);
    indexer.waitIdle();
  }
  auto index = SearchIndex::open(c.data / "search.db");
  std::vector<double> times;
  for (auto _ : state)
    for (const std::string& typed : keystrokes()) {
      auto q = parseQuery(typed);
      // A prefix that parses to no query is left out of the times, so the queries counter here can
      // be lower than the number of keystrokes. Parsing happens before the clock starts.
      if (!q) continue;
      auto asked = Clock::now();
      // Both lookups, the cases' fields and the pages, fall under one time, since one keystroke
      // needs both.
      benchmark::DoNotOptimize((*index)->findFields(*q, SearchIndexer::kMaxFieldHits));
      benchmark::DoNotOptimize((*index)->findPages(*q, SearchIndexer::kMaxPagesChecked));
      times.push_back(msSince(asked));
    }
  reportTimes(state, times);
}
BENCHMARK(BM_SearchIndexAnswersAsYouType)->Unit(benchmark::kMillisecond)->Iterations(1);

// The indexer's whole answer: the index's, and the extracts of the places
// found, from each page's text.
void BM_SearchAsYouType(benchmark::State& state) {
  const Corpus& c = corpus();
  DataFolder folder(c.data);
  DocumentStore store(folder);
  SearchIndexer indexer(c.data / "search.db", store, [](const std::string&) {});
  // The index must be complete before the first query; otherwise the times would include the
  // indexer's competing work and the hits would depend on how far it had come.
  indexer.follow(c.practice);
  indexer.waitIdle();
  std::vector<double> times;
  size_t hits = 0;
  for (auto _ : state)
    for (const std::string& q : keystrokes()) {
      // Unlike the benchmark before it, this one hands over the typed text, so parsing is timed
      // too and a keystroke that yields no result still counts as a query.
      auto asked = Clock::now();
      auto found = indexer.find(q);
      times.push_back(msSince(asked));
      if (found) hits += found->hits.size();
    }
  reportTimes(state, times);
  // Divides by the number of queries asked, including those that found nothing.
  state.counters["hits_per_query"] = static_cast<double>(hits) / static_cast<double>(times.size());
}
BENCHMARK(BM_SearchAsYouType)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same keystrokes through App, as the page sends them: the query, the
// extracts and the results drawn, until the reply is ready to show.
void BM_SearchResultsDrawnPerKeystroke(benchmark::State& state) {
  const Corpus& c = corpus();
  fs::path config = c.data.parent_path() / "config";
  (void)Login(config).set("bench", "bench");
  App app(AppConfig{c.data, config}, [](const std::string&, const std::string&) {});
  app.start();
  // Returns the reply as text and does not parse it, so the time ends when the App has its answer
  // ready. Dumping the small request is still inside it.
  auto call = [&](const Json& r) { return app.handle("bench", r.dump()); };
  call({{"action", "signin"}, {"user", "bench"}, {"password", "bench"}, {"width", 1440}});
  // Without this wait the first keystrokes would be answered from an index still catching up with
  // the practice.
  app.waitForSearch();
  std::vector<double> times;
  for (auto _ : state)
    for (const std::string& q : keystrokes()) {
      auto asked = Clock::now();
      benchmark::DoNotOptimize(call({{"action", "find"}, {"value", q}}));
      times.push_back(msSince(asked));
    }
  reportTimes(state, times);
}
BENCHMARK(BM_SearchResultsDrawnPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 50-page document filed into the large practice: from the end of filing
// until a search finds its last page.
void BM_SearchFindsAFiledDocument(benchmark::State& state) {
  const Corpus& c = corpus();
  fs::path config = c.data.parent_path() / "config";
  (void)Login(config).set("bench", "bench");
  // A generator of its own, so the exhibit's text does not depend on whether the corpus was
  // generated or read back in this run.
  std::mt19937 rng(50);
  std::vector<fixtures::PdfPage> pages;
  for (int n = 0; n < 50; ++n) pages.push_back({pageLines(rng)});
  // The word is in none of the lists that line() draws from, so only this document can match it.
  // It goes on the 50th page, which shows that the document was indexed to its end.
  pages.back().lines.push_back("The unique word zyxwarrant closes the exhibit.");
  const std::string pdf = fixtures::pdfOf(pages);
  double ms = 0;
  for (auto _ : state) {
    // The counter, mutex and condition variable are declared before the App and so outlive it,
    // because its event callback uses them for as long as the App exists. The App may call it from
    // another thread, hence the lock.
    int finished = 0;
    std::mutex mu;
    std::condition_variable cv;
    App app(AppConfig{c.data, config}, [&](const std::string&, const std::string& e) {
      std::lock_guard lock(mu);
      // An event whose "busy" is empty marks the end of slow work. The default "?" keeps events
      // without that field from being counted.
      if (Json::parse(e).value("busy", "?") == "") ++finished;
      cv.notify_all();
    });
    app.start();
    auto call = [&](const Json& r) { return Json::parse(app.handle("bench", r.dump())); };
    call({{"action", "signin"}, {"user", "bench"}, {"password", "bench"}, {"width", 1440}});
    app.waitForSearch();
    // The document is filed with the first case open, and the cleanup below looks for it in that
    // same case.
    call({{"action", "open"}, {"id", c.practice.cases[0].id}});
    std::string token = call({{"action", "uploadStart"},
                              {"name", "Long exhibit.pdf"},
                              {"size", std::to_string(pdf.size())}})["data"]["upload"];
    // The path is relative to the data folder, where the file is written directly; receiveUpload
    // gets the name and not the bytes. The whole PDF goes as one chunk at offset 0. The stream is
    // a temporary, closed at the end of its statement, so the file is complete before it is
    // announced.
    const std::string chunk = "tmp/chunk-" + token + ".part";
    std::ofstream(c.data / chunk, std::ios::binary) << pdf;
    (void)app.receiveUpload("bench", token, 0, chunk);
    call({{"action", "ingest"}, {"uploads", {token}}});
    {
      // The predicate covers an event that arrives before the wait begins, which would otherwise
      // be missed, as well as spurious wakeups.
      std::unique_lock lock(mu);
      cv.wait(lock, [&] { return finished > 0; });
    }
    // Starts once the filing has ended, so the time is the indexer's delay alone, without the
    // upload or the reading of the file.
    auto filed = Clock::now();
    // Asks as the page would and looks for "page 50" in the drawn results, because an earlier page
    // found would not prove the whole document indexed. The figure includes the successful search
    // itself and is only as fine as one search plus the 5 ms pause.
    while (call({{"action", "find"}, {"value", "zyxwarrant"}})["set"]["find-results"]
               .get<std::string>()
               .find("page 50") == std::string::npos)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ms = msSince(filed);
    // The document goes again, so the practice stays as it was made.
    std::string doc;
    // Flushed first, so that cases.json on disk already lists the filed document when it is read
    // for the id.
    app.flush();
    std::ifstream in(c.data / "cases.json");
    std::stringstream text;
    text << in.rdbuf();
    for (const CaseDocument& d : parsePractice(text.str())->cases[0].docs)
      if (d.name == "Long exhibit.pdf") doc = d.id;
    // The corpus folder is kept from run to run, so a document left behind would add 50 pages to
    // the practice each time and make later runs measure a larger one.
    call({{"action", "removeDocument"}, {"id", doc}});
    // Puts the removal on disk before the App ends.
    app.flush();
  }
  state.counters["found_after_ms"] = ms;
}
BENCHMARK(BM_SearchFindsAFiledDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace dw
