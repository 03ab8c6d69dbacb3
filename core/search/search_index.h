// SearchIndex: the practice's full-text index, search.db in the data folder
// (SQLite with FTS5). Derived data only: everything in it is made again from
// the practice and its documents, so a file that is damaged, of another
// version or missing is simply made anew.
//
// Two tables of text. `fields` holds what a case says of itself (its name
// and parties, suit number, division and judge, checklist notes, its
// documents' names, and the text of documents kept in the practice itself,
// such as drafts), with the text, since it is small. `pages` holds the text
// of stored documents, part by part (a PDF page by page), without the text,
// and without the places of its words (which column holds a word, not
// where), so the index stays a fraction of the text's size: a page is found
// by the words it holds, and the order the query asks of them is checked
// on its text. A removed document's rows are no longer reachable and are
// dropped when the index is made anew.
//
// One thread writes; any thread may read at the same time (each read takes a
// connection of its own).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "search/search_query.h"

struct sqlite3;

namespace dw {

class Sql;

// One row of a case's own text. `kind`: "name", "suit", "court", "note"
// (item: the checklist item), "doc" (a document's name and type; item: the
// document) or "text" (a document's text kept in the practice; item: the
// document).
struct FieldRow {
  std::string kind;
  std::string item;
  std::string text;
  bool operator==(const FieldRow&) const = default;
};

// A document whose text is in `pages`.
struct IndexedDoc {
  std::string id;
  std::string caseId;
  std::string kind;  // "pdf", "docx" or "xlsx"
  std::string name;
};

struct FieldHit {
  std::string caseId, kind, item, text;
  double rank = 0;  // bm25: lower is better
};

struct PageHit {
  IndexedDoc doc;
  int part = 0;
  double rank = 0;
};

// Why the last write failed, when it did.
enum class IndexFault { none, full, damaged, other };

class SearchIndex {
 public:
  // The version of the tables: a file of another is made anew.
  static constexpr int kVersion = 2;
  // The most pages a search ranks (the latest of those that match).
  static constexpr int kRankedAtMost = 1000;

  // Opens the index at `file`, making it when missing or of another version;
  // a damaged file is first set aside as search.damaged.db beside it.
  static Result<std::unique_ptr<SearchIndex>> open(const std::filesystem::path& file);
  ~SearchIndex();
  SearchIndex(const SearchIndex&) = delete;
  SearchIndex& operator=(const SearchIndex&) = delete;

  // Moves a damaged index and its journals out of the way.
  static void setAside(const std::filesystem::path& file);
  // Removes an index and its journals.
  static void removeFiles(const std::filesystem::path& file);

  // --- The writer (one thread) ---
  // The key of each case's rows as they were put.
  std::map<std::string, std::string> caseKeys();
  // Replaces the case's rows with `rows`, remembered under `key`.
  Status putCase(const std::string& caseId, const std::string& key,
                 const std::vector<FieldRow>& rows);
  Status removeCase(const std::string& caseId);

  // The documents in `pages`, each with whether its scanned pages' words
  // were all in when it was last written.
  std::map<std::string, bool> documents();
  // Adds a document's parts, in one transaction: `fill` gives each part to
  // the function it is handed. `complete`: no more parts will come (its
  // scanned pages were all read).
  using AddPart = std::function<Status(int part, std::string_view text)>;
  Status putDocument(const IndexedDoc& doc, bool complete,
                     const std::function<Status(const AddPart&)>& fill);
  // A part that came later (a scanned page read in the background) added to
  // a document already in; nothing when the document is not in, or the
  // part is.
  Status addPart(const std::string& docId, int part, std::string_view text);
  // No more parts will come.
  Status markComplete(const std::string& docId);
  Status removeDocument(const std::string& docId);

  // The characters of text in reach, and of text in rows no longer reached.
  int64_t liveChars();
  int64_t unreachedChars();

  IndexFault fault() const { return fault_; }
  // For tests: a write that would make the file larger than `pages` pages of
  // the database fails as on a full disk.
  void limitPages(int pages);

  // --- Readers (any thread) ---
  Result<std::vector<FieldHit>> findFields(const SearchQuery& q, int limit);
  // The pages that hold every token of the query, best first: the order
  // the query asks of them is for the caller to check (SearchQuery::holdsIn).
  Result<std::vector<PageHit>> findPages(const SearchQuery& q, int limit);

 private:
  SearchIndex(std::filesystem::path file, sqlite3* writer);
  Status exec(const char* sql);
  Status failed(const char* what);
  // `work` in one transaction, undone when it fails.
  Status inTransaction(const std::function<Status()>& work);
  // Runs a statement of the writer to its end.
  Status run(Sql& statement);
  Status dropCaseRows(const std::string& caseId);
  // A row bound in `row`, and its text under the row's id.
  Status addRow(Sql& row, Sql& text, std::string_view body);
  sqlite3* reader();
  void giveBack(sqlite3* db);
  // `sql` run on a reader connection: `bind` binds it, `row` takes each row.
  Status read(const char* sql, const std::function<void(Sql&)>& bind,
              const std::function<void(const Sql&)>& row);

  std::filesystem::path file_;
  sqlite3* writer_;
  IndexFault fault_ = IndexFault::none;
  std::mutex readersMu_;
  std::vector<sqlite3*> readers_;  // idle
};

}  // namespace dw
