/*
 * Runs one SQLite statement and keeps the latest result code in `code_`. When preparing fails
 * there is no statement: bind and reset then do nothing, step and run return false, and `code_`
 * still holds the reason. The column readers need a current row, so they belong after a step that
 * returned true.
 */
#include "search/sql.h"

#include <sqlite3.h>

namespace dw {

Sql::Sql(sqlite3* db, const char* sql) {
  code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
}

Sql::~Sql() {
  sqlite3_finalize(stmt_);
}

bool Sql::ok() const {
  return code_ == SQLITE_OK || code_ == SQLITE_ROW || code_ == SQLITE_DONE;
}

Sql& Sql::reset() {
  if (stmt_) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  return *this;
}

Sql& Sql::bind(int at, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before the step.
  if (stmt_)
    sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Sql& Sql::bind(int at, int64_t number) {
  if (stmt_) sqlite3_bind_int64(stmt_, at, number);
  return *this;
}

bool Sql::step() {
  if (!stmt_) return false;
  code_ = sqlite3_step(stmt_);
  return code_ == SQLITE_ROW;
}

bool Sql::run() {
  while (step()) {
  }
  return code_ == SQLITE_DONE;
}

std::string Sql::text(int column) const {
  const auto* s = sqlite3_column_text(stmt_, column);
  // A NULL column reads as an empty string.
  return s ? std::string(reinterpret_cast<const char*>(s),
                         static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
           : std::string();
}

int64_t Sql::number(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double Sql::real(int column) const {
  return sqlite3_column_double(stmt_, column);
}

}  // namespace dw
