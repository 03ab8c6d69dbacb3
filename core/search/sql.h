// A prepared SQLite statement: bound, stepped and read in a few words, and
// finalised when it goes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace dw {

class Sql {
 public:
  Sql(sqlite3* db, const char* sql);
  ~Sql();
  Sql(const Sql&) = delete;
  Sql& operator=(const Sql&) = delete;

  // The result of preparing (SQLITE_OK) or of the last step.
  int code() const { return code_; }
  bool ok() const;

  Sql& bind(int at, std::string_view text);
  Sql& bind(int at, int64_t number);
  // SQLITE_ROW (true) or the end or a failure (false, code() tells).
  bool step();
  // Runs it to its end; whether it did without failing.
  bool run();
  // Ready to be bound and run again.
  Sql& reset();

  std::string text(int column) const;
  int64_t number(int column) const;
  double real(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = 0;
};

}  // namespace dw
