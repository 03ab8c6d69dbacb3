// The index's own tokenizer ("dockwell"): SQLite's full-text search cuts
// text into the very tokens forEachToken gives, so what is indexed and what
// is asked for fold the same way.
#pragma once

struct sqlite3;

namespace dw {

// Registers the tokenizer on the connection; false when the SQLite library
// has no full-text search.
bool addSearchTokenizer(sqlite3* db);

}  // namespace dw
