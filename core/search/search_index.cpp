/*
 * Keeps a full-text index in one SQLite file, written over a single connection and read over a
 * pool of others. Each text is stored as a pair: a plain row that says whose it is, and an FTS5
 * row under the same row id that holds its words, so a search joins the two by id. Opening works
 * out what the file is and makes it anew when it can't be used. Writes of several statements then
 * run in one transaction helper, and a failed write leaves its kind of fault for the caller to act
 * on. Searches borrow a connection, collect their rows and hand it back, leaving the writer's
 * state alone.
 */
#include "search/search_index.h"

#include <sqlite3.h>

#include <system_error>

#include "search/fts_tokenizer.h"
#include "search/sql.h"

namespace dw {

namespace {

namespace fs = std::filesystem;

// `fieldrows.row` and `pagerows.row` are the row ids of `fields` and `pages`. With `content = ''`
// the text of a page can't be read back, and with `detail = column` phrases can't be asked of it.
// The version is not written here but after these statements, so a file left half made has no
// version and is replaced at the next opening.
const char* const kSchema = R"(
  CREATE TABLE meta(key TEXT PRIMARY KEY, value) WITHOUT ROWID;
  CREATE TABLE cases(id TEXT PRIMARY KEY, key TEXT NOT NULL) WITHOUT ROWID;
  CREATE TABLE fieldrows(row INTEGER PRIMARY KEY, caseId TEXT NOT NULL, kind TEXT NOT NULL,
                         item TEXT NOT NULL);
  CREATE INDEX fieldrows_case ON fieldrows(caseId);
  CREATE VIRTUAL TABLE fields USING fts5(body, tokenize = 'dockwell');
  CREATE TABLE docs(id TEXT PRIMARY KEY, caseId TEXT NOT NULL, kind TEXT NOT NULL,
                    name TEXT NOT NULL, complete INTEGER NOT NULL) WITHOUT ROWID;
  CREATE TABLE pagerows(row INTEGER PRIMARY KEY, doc TEXT NOT NULL, part INTEGER NOT NULL,
                        chars INTEGER NOT NULL);
  CREATE INDEX pagerows_doc ON pagerows(doc, part);
  CREATE VIRTUAL TABLE pages USING fts5(body, content = '', detail = column,
                                        tokenize = 'dockwell');
  INSERT INTO meta VALUES ('unreached', 0);
)";

// A connection to `file` with the tokenizer, waiting a while for the writer
// rather than failing at once.
Result<sqlite3*> connect(const fs::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(
      file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite mostly gives a handle even when opening fails, which holds the message and must still
    // be closed; it is null only when there was no memory for one.
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return Status::error("The search index could not be opened: " + why);
  }
  sqlite3_busy_timeout(db, 2000);
  // The tokenizer is registered per connection, and both FTS5 tables name it, so readers need it
  // as much as the writer.
  if (!addSearchTokenizer(db)) {
    sqlite3_close(db);
    return Status::error("The search index could not be opened: no full-text search here.");
  }
  return db;
}

// `open` fills an empty file with the tables, uses a current one, deletes another and sets a
// damaged one aside.
enum class FileState { empty, current, other, damaged };

// What the file at the connection is: new and empty, an index of this
// version, another file or version, or no database at all.
FileState stateOf(sqlite3* db) {
  Sql tables(db, "SELECT count(*) FROM sqlite_schema");
  if (!tables.step()) return FileState::damaged;
  if (tables.number(0) == 0) return FileState::empty;
  Sql v(db, "SELECT value FROM meta WHERE key = 'version'");
  // SQLITE_ERROR here means a sound database without the expected `meta` table, so it counts as
  // another file, not as damage.
  if (!v.ok() && v.code() != SQLITE_ERROR) return FileState::damaged;
  // No row: either the query ended normally without finding a version, or there is no such table.
  // Any other code means the file could not be read.
  if (!v.step())
    return v.code() == SQLITE_DONE || v.code() == SQLITE_ERROR ? FileState::other
                                                               : FileState::damaged;
  return v.number(0) == SearchIndex::kVersion ? FileState::current : FileState::other;
}

IndexFault faultOf(int rc) {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
  // 0xff is 10, SQLITE_IOERR. Input and output errors are treated like a full disk, so they don't
  // cost the file.
  switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
      return IndexFault::full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return IndexFault::damaged;
    default:
      return IndexFault::other;
  }
}

}  // namespace

SearchIndex::SearchIndex(fs::path file, sqlite3* writer)
    : file_(std::move(file)), writer_(writer) {}

// Closes the idle readers only; one still lent out is not in the list, so every search must have
// ended before this runs.
SearchIndex::~SearchIndex() {
  for (sqlite3* db : readers_) sqlite3_close(db);
  sqlite3_close(writer_);
}

void SearchIndex::removeFiles(const fs::path& file) {
  std::error_code ignored;
  // The write-ahead log and its shared memory belong to this one database and must not be left for
  // a new file of the same name. Missing files are no error.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ignored);
}

void SearchIndex::setAside(const fs::path& file) {
  fs::path aside = file.parent_path() / "search.damaged.db";
  // One damaged file is kept at most: an earlier one makes way.
  removeFiles(aside);
  std::error_code ignored;
  fs::rename(file, aside, ignored);
  // After the rename this clears the journals left under the old name, and the file itself if it
  // could not be renamed.
  removeFiles(file);
}

Result<std::unique_ptr<SearchIndex>> SearchIndex::open(const fs::path& file) {
  // The first attempt may only clear away a file that can't be used; the second then starts from
  // an empty one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto db = connect(file);
    if (!db) return db.status();
    FileState state = stateOf(*db);
    if (state == FileState::current || state == FileState::empty) {
      // From here the index owns the connection and closes it on every way out.
      std::unique_ptr<SearchIndex> index(new SearchIndex(file, *db));
      // With a write-ahead log, searches go on while a write is under way. NORMAL may lose the
      // last commits in a power cut, which derived data can bear.
      Status set = index->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
      if (set && state == FileState::empty) {
        set = index->exec(kSchema);
        if (set)
          set = index->exec(
              ("INSERT INTO meta VALUES ('version', " + std::to_string(kVersion) + ")").c_str());
      }
      if (set) return index;
      // Only damage is worth a new file; on a full disk, say, the error goes back and the file
      // stays.
      if (index->fault_ != IndexFault::damaged) return set;
      // The connection is closed before its file is moved.
      index.reset();
      setAside(file);
      continue;
    }
    sqlite3_close(*db);
    if (state == FileState::damaged)
      setAside(file);
    else
      removeFiles(file);  // another version's index: nothing in it is kept
  }
  return Status::error("The search index could not be made.");
}

Status SearchIndex::exec(const char* sql) {
  if (sqlite3_exec(writer_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return failed("written");
  return Status::ok();
}

// Must be called straight after the failing call, since the next one on the writer replaces
// SQLite's code and message.
Status SearchIndex::failed(const char* what) {
  int rc = sqlite3_extended_errcode(writer_);
  fault_ = faultOf(rc);
  return Status::error(std::string("The search index could not be ") + what + ": " +
                       sqlite3_errmsg(writer_));
}

void SearchIndex::limitPages(int pages) {
  (void)exec(("PRAGMA max_page_count = " + std::to_string(pages)).c_str());
}

std::map<std::string, std::string> SearchIndex::caseKeys() {
  std::map<std::string, std::string> out;
  Sql q(writer_, "SELECT id, key FROM cases");
  while (q.step()) out[q.text(0)] = q.text(1);
  return out;
}

// `work` must not call a method that begins a transaction of its own: SQLite doesn't nest them.
// Returning ok early is fine and commits whatever was done.
Status SearchIndex::inTransaction(const std::function<Status()>& work) {
  // Cleared first, so that a failure raised by `work` itself and not by the database leaves
  // `none`.
  fault_ = IndexFault::none;
  if (Status begun = exec("BEGIN IMMEDIATE"); !begun) return begun;
  Status done = work();
  if (!done) {
    // Run directly and not through `exec`, so a failing rollback can't replace the fault and
    // message of the real error.
    sqlite3_exec(writer_, "ROLLBACK", nullptr, nullptr, nullptr);
    return done;
  }
  return exec("COMMIT");
}

Status SearchIndex::run(Sql& statement) {
  return statement.run() ? Status::ok() : failed("written");
}

// The texts go first, because their ids are looked up in `fieldrows`; the other way round they
// would be left behind with no owner.
Status SearchIndex::dropCaseRows(const std::string& caseId) {
  if (Status dropped =
          run(Sql(writer_,
                  "DELETE FROM fields WHERE rowid IN (SELECT row FROM fieldrows WHERE caseId = ?)")
                  .bind(1, caseId));
      !dropped)
    return dropped;
  return run(Sql(writer_, "DELETE FROM fieldrows WHERE caseId = ?").bind(1, caseId));
}

// The id is read before the text is inserted, since that insert may change SQLite's last row id. A
// caller that reuses the two statements resets them first.
Status SearchIndex::addRow(Sql& row, Sql& text, std::string_view body) {
  if (Status added = run(row); !added) return added;
  return run(text.bind(1, sqlite3_last_insert_rowid(writer_)).bind(2, body));
}

Status SearchIndex::putCase(const std::string& caseId, const std::string& key,
                            const std::vector<FieldRow>& rows) {
  return inTransaction([&] {
    if (Status dropped = dropCaseRows(caseId); !dropped) return dropped;
    Sql row(writer_, "INSERT INTO fieldrows(caseId, kind, item) VALUES (?, ?, ?)");
    Sql text(writer_, "INSERT INTO fields(rowid, body) VALUES (?, ?)");
    for (const FieldRow& r : rows) {
      // Texts of nothing but spaces and line ends get no row.
      if (r.text.find_first_not_of(" \n") == std::string::npos) continue;
      row.reset().bind(1, caseId).bind(2, r.kind).bind(3, r.item);
      text.reset();
      if (Status added = addRow(row, text, r.text); !added) return added;
    }
    // The key is committed together with the rows, so a stored key means the rows are all in.
    // After a failure the old key remains and the case still shows as changed.
    return run(Sql(writer_, "INSERT OR REPLACE INTO cases(id, key) VALUES (?, ?)")
                   .bind(1, caseId)
                   .bind(2, key));
  });
}

Status SearchIndex::removeCase(const std::string& caseId) {
  return inTransaction([&] {
    if (Status dropped = dropCaseRows(caseId); !dropped) return dropped;
    return run(Sql(writer_, "DELETE FROM cases WHERE id = ?").bind(1, caseId));
  });
}

std::map<std::string, bool> SearchIndex::documents() {
  std::map<std::string, bool> out;
  Sql q(writer_, "SELECT id, complete FROM docs");
  while (q.step()) out[q.text(0)] = q.number(1) != 0;
  return out;
}

// The query gives one row of two values, each 1 or NULL, and NULL is compared as 0. For a known
// document without the part it is (1, NULL) and the part is added; (1, 1) and (NULL, NULL) both
// end as a success with nothing written.
Status SearchIndex::addPart(const std::string& docId, int part, std::string_view body) {
  return inTransaction([&] {
    Sql known(writer_,
              "SELECT (SELECT 1 FROM docs WHERE id = ?1), "
              "(SELECT 1 FROM pagerows WHERE doc = ?1 AND part = ?2)");
    known.bind(1, docId).bind(2, part);
    if (!known.step()) return failed("read");
    if (known.number(0) == 0 || known.number(1) == 1) return Status::ok();
    Sql row(writer_, "INSERT INTO pagerows(doc, part, chars) VALUES (?, ?, ?)");
    Sql text(writer_, "INSERT INTO pages(rowid, body) VALUES (?, ?)");
    // The size is in bytes, so an é in UTF-8 counts as two. The live and unreached totals are sums
    // of this same figure.
    row.bind(1, docId).bind(2, part).bind(3, static_cast<int64_t>(body.size()));
    return addRow(row, text, body);
  });
}

// A single statement is its own transaction, so the fault is cleared here by hand. An unknown id
// changes no row and still succeeds.
Status SearchIndex::markComplete(const std::string& docId) {
  fault_ = IndexFault::none;
  return run(Sql(writer_, "UPDATE docs SET complete = 1 WHERE id = ?").bind(1, docId));
}

// For a document not yet in: earlier part rows are not removed here. `fill` must pass on a failure
// it gets from the function it is handed, or the document would be committed without that part.
// With no parts at all it still gets its `docs` row and so counts as indexed.
Status SearchIndex::putDocument(const IndexedDoc& doc, bool complete,
                                const std::function<Status(const AddPart&)>& fill) {
  return inTransaction([&] {
    Sql row(writer_, "INSERT INTO pagerows(doc, part, chars) VALUES (?, ?, ?)");
    Sql text(writer_, "INSERT INTO pages(rowid, body) VALUES (?, ?)");
    Status filled = fill([&](int part, std::string_view body) {
      row.reset().bind(1, doc.id).bind(2, part).bind(3, static_cast<int64_t>(body.size()));
      text.reset();
      return addRow(row, text, body);
    });
    if (!filled) return filled;
    return run(Sql(writer_,
                   "INSERT OR REPLACE INTO docs(id, caseId, kind, name, complete) "
                   "VALUES (?, ?, ?, ?, ?)")
                   .bind(1, doc.id)
                   .bind(2, doc.caseId)
                   .bind(3, doc.kind)
                   .bind(4, doc.name)
                   .bind(5, complete ? 1 : 0));
  });
}

Status SearchIndex::removeDocument(const std::string& docId) {
  return inTransaction([&] {
    // Counted before the part rows go, as their sizes are the source: parts of 1200 and 800 raise
    // the counter by 2000. Without `coalesce`, a document with no parts would turn the counter
    // into NULL. The words in `pages` stay.
    Status counted = run(Sql(writer_,
                             "UPDATE meta SET value = value + "
                             "(SELECT coalesce(sum(chars), 0) FROM pagerows WHERE doc = ?) "
                             "WHERE key = 'unreached'")
                             .bind(1, docId));
    if (!counted) return counted;
    if (Status rows = run(Sql(writer_, "DELETE FROM pagerows WHERE doc = ?").bind(1, docId)); !rows)
      return rows;
    return run(Sql(writer_, "DELETE FROM docs WHERE id = ?").bind(1, docId));
  });
}

int64_t SearchIndex::liveChars() {
  Sql q(writer_, "SELECT coalesce(sum(chars), 0) FROM pagerows");
  return q.step() ? q.number(0) : 0;
}

// Set against `liveChars` by the indexer to decide when a rebuild pays.
int64_t SearchIndex::unreachedChars() {
  Sql q(writer_, "SELECT value FROM meta WHERE key = 'unreached'");
  return q.step() ? q.number(0) : 0;
}

sqlite3* SearchIndex::reader() {
  {
    std::lock_guard lock(readersMu_);
    if (!readers_.empty()) {
      sqlite3* db = readers_.back();
      readers_.pop_back();
      return db;
    }
  }
  // Opened outside the lock, so other searches needn't wait for it. The pool grows to the most
  // reads that ever ran at once.
  auto db = connect(file_);
  if (!db) return nullptr;
  sqlite3_exec(*db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
  return *db;
}

void SearchIndex::giveBack(sqlite3* db) {
  std::lock_guard lock(readersMu_);
  readers_.push_back(db);
}

Status SearchIndex::read(const char* sql, const std::function<void(Sql&)>& bind,
                         const std::function<void(const Sql&)>& row) {
  sqlite3* db = reader();
  if (!db) return Status::error("The search index could not be read.");
  Status read = Status::ok();
  {
    // The inner scope ends the statement before the connection is given back for another thread to
    // use.
    Sql q(db, sql);
    bind(q);
    while (q.step()) row(q);
    // `step` stops both at the end and on an error; only the code tells them apart. Rows already
    // handed over are then dropped by the callers, which return the status instead.
    if (q.code() != SQLITE_DONE)
      read =
          Status::error(std::string("The search index could not be read: ") + sqlite3_errmsg(db));
  }
  giveBack(db);
  return read;
}

Result<std::vector<FieldHit>> SearchIndex::findFields(const SearchQuery& query, int limit) {
  std::vector<FieldHit> out;
  Status read = this->read(
      "SELECT r.caseId, r.kind, r.item, f.body, bm25(fields) AS rank "
      "FROM fields f JOIN fieldrows r ON r.row = f.rowid "
      "WHERE fields MATCH ? ORDER BY rank LIMIT ?",
      [&](Sql& q) { q.bind(1, query.match).bind(2, limit); },
      [&](const Sql& q) {
        out.push_back({q.text(0), q.text(1), q.text(2), q.text(3), q.real(4)});
      });
  if (!read) return read;
  return out;
}

// Asks with `anyOrder` because `pages` keeps no word positions. With 5000 matches and a limit of
// 50, the inner query takes the 1000 highest row ids and the outer one the 50 best ranked of
// those. The rank is worked out inside, where the MATCH is, and lower is better.
Result<std::vector<PageHit>> SearchIndex::findPages(const SearchQuery& query, int limit) {
  std::vector<PageHit> out;
  // The pages that hold every token, ranked; where a few letters match most
  // of the practice, among its latest kRankedAtMost pages only, so that a
  // keystroke is answered at once.
  Status read = this->read(
      "SELECT d.id, d.caseId, d.kind, d.name, r.part, m.rank "
      "FROM (SELECT rowid, bm25(pages) AS rank FROM pages WHERE pages MATCH ?1 "
      "      ORDER BY rowid DESC LIMIT ?3) AS m "
      "JOIN pagerows r ON r.row = m.rowid JOIN docs d ON d.id = r.doc "
      "ORDER BY m.rank LIMIT ?2",
      [&](Sql& q) { q.bind(1, query.anyOrder).bind(2, limit).bind(3, kRankedAtMost); },
      [&](const Sql& q) {
        out.push_back({{q.text(0), q.text(1), q.text(2), q.text(3)},
                       static_cast<int>(q.number(4)),
                       q.real(5)});
      });
  if (!read) return read;
  return out;
}

}  // namespace dw
