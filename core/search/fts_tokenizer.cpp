/*
 * Gives SQLite's FTS5 a tokenizer that passes on each token forEachToken finds. Registration first
 * obtains the FTS5 interface from the connection, then hands it the three callbacks under the name
 * a table's definition must use.
 */
#include "search/fts_tokenizer.h"

#include <sqlite3.h>

#include "search/search_tokens.h"

namespace dw {

namespace {

// The tokenizer keeps no state: one address stands for every instance.
char instance;

int create(void*, const char**, int, Fts5Tokenizer** out) {
  *out = reinterpret_cast<Fts5Tokenizer*>(&instance);
  return SQLITE_OK;
}

void destroy(Fts5Tokenizer*) {}

int tokenize(Fts5Tokenizer*, void* context, int, const char* text, int length,
             int (*token)(void*, int, const char*, int, int, int)) {
  int rc = SQLITE_OK;
  forEachToken(std::string_view(text, static_cast<size_t>(length)),
               [&](std::string_view folded, size_t start, size_t end) {
                 // The token text is the folded form, while start and end are byte positions in
                 // the original text.
                 rc = token(context, 0, folded.data(), static_cast<int>(folded.size()),
                            static_cast<int>(start), static_cast<int>(end));
                 // Stops at the first code other than SQLITE_OK, which tokenize then returns to
                 // SQLite.
                 return rc == SQLITE_OK;
               });
  return rc;
}

fts5_api* ftsOf(sqlite3* db) {
  fts5_api* api = nullptr;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &stmt, nullptr) != SQLITE_OK) return nullptr;
  // FTS5 writes its interface through this pointer during the step.
  sqlite3_bind_pointer(stmt, 1, &api, "fts5_api_ptr", nullptr);
  sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  return api;
}

}  // namespace

bool addSearchTokenizer(sqlite3* db) {
  fts5_api* api = ftsOf(db);
  if (!api) return false;
  fts5_tokenizer tokenizer{create, destroy, tokenize};
  return api->xCreateTokenizer(api, "dockwell", nullptr, &tokenizer, nullptr) == SQLITE_OK;
}

}  // namespace dw
