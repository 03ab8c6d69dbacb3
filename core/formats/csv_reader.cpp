/*
 * Reads CSV bytes into a one-sheet workbook. csvText first brings the bytes to UTF-8, separatorOf
 * then picks the separator and the place where the data starts, and readCsv runs a small state
 * machine over the characters and puts each field into a SheetGrid. The separator search and the
 * parser work on bytes, which is sound because quotes, separators and line breaks are single bytes
 * in UTF-8 that occur in no longer sequence.
 */
#include "formats/csv_reader.h"

#include <array>
#include <utility>

#include "base/text.h"

namespace dw {

namespace {

// Expects the byte-order mark to be gone already. An odd byte at the end is dropped.
std::string fromUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) -> char32_t {
    auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // Half of a surrogate pair on its own has no UTF-8 form, so it becomes the replacement
    // character.
    appendUtf8(out, c >= 0xD800 && c < 0xE000 ? 0xFFFD : c);
  }
  return out;
}

bool isUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 means a byte that cannot start one.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // C0 and C1 could only begin an overlong form of an ASCII character, so they count as invalid.
    if (!n || i + n > s.size() || (n == 2 && c < 0xC2)) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

std::string fromWindows1252(std::string_view s) {
  // 0x80..0x9F differ from Latin-1; 0 marks the five unassigned bytes.
  static constexpr std::array<char16_t, 32> kHigh = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    char32_t cp = c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c;
    appendUtf8(out, cp ? cp : 0xFFFD);
  }
  return out;
}

// The separator is guessed from this many rows together: a register's
// heading row is looked for in its first ten rows, and a title above it may
// hold no separator at all.
constexpr size_t kSeparatorRows = 10;

// Leaves `start` alone unless the text opens with a "sep=" line, which is then skipped so that it
// does not become a row.
char separatorOf(std::string_view text, size_t& start) {
  if (text.size() >= 5 && text.substr(0, 4) == "sep=" &&
      (text.size() == 5 || text[5] == '\n' || text[5] == '\r')) {
    start = text.find('\n') == std::string_view::npos ? text.size() : text.find('\n') + 1;
    return text[4];
  }
  // Per candidate: the rows it occurs in, then how often it occurs.
  struct Count {
    char separator;
    size_t rows = 0, total = 0;
    bool inRow = false;
  };
  std::array<Count, 3> counts = {{{','}, {';'}, {'\t'}}};  // ties go to the first
  auto endRow = [&] {
    // Adds one for a row that held the separator, however often, and clears the flag for the next
    // row.
    for (auto& count : counts) count.rows += std::exchange(count.inRow, false);
  };
  bool quoted = false;
  for (size_t i = start, rows = 0; i < text.size() && rows < kSeparatorRows; ++i) {
    char c = text[i];
    // A doubled quote flips this twice and so leaves the state as it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CRLF ends at LF
    if (c == '\n' || c == '\r') {
      endRow();
      ++rows;
    }
    for (auto& count : counts)
      if (c == count.separator) {
        ++count.total;
        count.inRow = true;
      }
  }
  // Counts a last row without a line break; after a finished row the flags are clear and this adds
  // nothing.
  endRow();
  const Count* best = &counts[0];
  // Rows are compared before totals: a comma in two rows loses to a semicolon in three, even if
  // the commas are more numerous.
  for (const auto& count : counts)
    if (std::pair(count.rows, count.total) > std::pair(best->rows, best->total)) best = &count;
  return best->separator;
}

}  // namespace

std::string csvText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return fromUtf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return fromUtf16(bytes.substr(2), true);
  // This test comes before the fallback because almost any bytes can be read as Windows-1252,
  // while accented text in that encoding is seldom valid UTF-8.
  if (isUtf8(bytes)) return std::string(bytes);
  return fromWindows1252(bytes);
}

Result<Workbook> readCsv(std::string_view file, std::string_view bytes, size_t maxRows) {
  std::string text = csvText(bytes);
  size_t i = 0;
  char sep = separatorOf(text, i);
  SheetGrid grid(file, "Sheet1", maxRows);
  size_t row = 0, column = 0;
  std::string field;
  bool quoted = false, fieldStarted = false;
  // Stores the field and moves to the next column. The field is cleared after the move, since a
  // moved-from string has no fixed content.
  auto endField = [&]() {
    Status s = grid.set(row, column++, std::move(field));
    field.clear();
    fieldStarted = false;
    return s;
  };
  for (; i < text.size() && !grid.full(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    // A quote opens a quoted field only at its start; in 5" pipe it is kept as a character.
    if (c == '"' && !fieldStarted) {
      quoted = fieldStarted = true;
    } else if (c == sep) {
      if (auto s = endField(); !s) return s;
    } else if (c == '\n' || c == '\r') {
      if (auto s = endField(); !s) return s;
      // Takes CRLF as one row end; otherwise the LF would add an empty row.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++row;
      column = 0;
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  // Stores a last field that no line break ended. `fieldStarted` keeps a quoted empty one.
  if (fieldStarted || !field.empty())
    if (auto s = endField(); !s) return s;
  auto sheet = grid.finish();
  if (!sheet) return sheet.status();
  Workbook workbook;
  workbook.sheets.push_back(std::move(*sheet));
  return workbook;
}

}  // namespace dw
