/*
 * Reads an old binary Excel file with FreeXL in a child process and brings the result back as
 * bytes. In the child, readInProcess checks the declared sizes, loads the cells into a SheetGrid
 * per sheet, and pack turns the workbook or the error message into one string. In the parent,
 * unpack rebuilds the workbook from that string through Unpacker, which checks each read against
 * what is left. pack and Unpacker must agree on the layout byte for byte, so a change to one needs
 * the same change in the other.
 */
#include "formats/xls_reader.h"

#include <freexl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "formats/child_process.h"
#include "formats/read_limits.h"

namespace dw {

namespace {

// Time for the child to read a workbook; FreeXL reads the largest allowed in
// well under a second.
constexpr int kChildMillis = 20000;

// FreeXL reads only from a path: the bytes go into an anonymous in-memory
// file, reached as /proc/self/fd/N, so nothing is written to any disk.
class MemoryFile {
 public:
  // write may take fewer bytes than asked, so it is repeated from where it stopped. A failure
  // closes the file and sets fd_ to -1, which ends the loop and makes ok() false.
  explicit MemoryFile(std::string_view bytes) : fd_(memfd_create("dockwell-xls", MFD_CLOEXEC)) {
    for (size_t done = 0; fd_ >= 0 && done < bytes.size();) {
      ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) {
        close(fd_);
        fd_ = -1;
      }
      done += n > 0 ? n : 0;
    }
  }
  ~MemoryFile() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // Good only while this object lives and only within this process. Opening the path starts
  // reading at byte 0, wherever the writing left off, so it can be opened more than once.
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

// Owns a FreeXL handle, so that every early return closes it; out() is where the FreeXL open calls
// store it.
class Handle {
 public:
  ~Handle() {
    if (h_) freexl_close(h_);
  }
  const void** out() { return &h_; }
  const void* get() const { return h_; }

 private:
  const void* h_ = nullptr;
};

unsigned info(const void* h, unsigned short what) {
  // Starting from 0 means that a sheet count FreeXL does not give is taken as no sheets.
  unsigned value = 0;
  freexl_get_info(h, what, &value);
  return value;
}

// "2026-03-02", "2026-03-02 10:30:00" or "10:30:00".
DateTime dateCell(const char* text) {
  std::string_view t = text ? text : "";
  // A text without a hyphen is a time alone and is put on 31 December 1899, as is a date that does
  // not parse.
  if (t.find('-') == std::string_view::npos) return {{1899, 12, 31}, timeOfDay(t)};
  auto date = parseIsoDate(t.substr(0, 10));
  // The date takes characters 0 to 9 and the time starts at 11, after the space; a text of just 10
  // characters gets 0 seconds.
  return {date ? *date : CivilDate{1899, 12, 31}, t.size() > 11 ? timeOfDay(t.substr(11)) : 0};
}

CellValue valueOf(const FreeXL_CellValue& v) {
  switch (v.type) {
    case FREEXL_CELL_INT:
      // Whole numbers become doubles, so later code meets one kind of number only.
      return static_cast<double>(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      return std::string(v.value.text_value ? v.value.text_value : "");
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return dateCell(v.value.text_value ? v.value.text_value : "");
    default:
      return std::monostate{};
  }
}

// Every sheet's declared size, read without loading any cell (FreeXL sizes
// its cell table by it), so a file claiming millions of cells costs nothing.
Status checkSizes(std::string_view file, const std::string& path) {
  Handle h;
  if (freexl_open_info(path.c_str(), h.out()) != FREEXL_OK)
    return unreadable(file, "it is damaged or is not a valid Excel (.xls) file");
  if (info(h.get(), FREEXL_BIFF_PASSWORD) != FREEXL_BIFF_PLAIN) return passwordProtected(file);
  // The limit holds for all sheets together, by declared size: one sheet of 65,536 rows and 256
  // columns already counts 16,777,216 cells and is refused, however few of them are filled.
  int64_t total = 0;
  for (unsigned i = 0, n = info(h.get(), FREEXL_BIFF_SHEET_COUNT); i < n; ++i) {
    unsigned rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(h.get(), static_cast<unsigned short>(i)) != FREEXL_OK ||
        freexl_worksheet_dimensions(h.get(), &rows, &columns) != FREEXL_OK)
      return unreadable(file, "it is damaged");
    total += static_cast<int64_t>(rows) * columns;
  }
  if (total > kMaxSheetCells)
    return tooManyRows(file, "its sheets have more than " +
                                 std::to_string(kMaxSheetCells / 1000000) + " million cells");
  return Status::ok();
}

// The workbook as FreeXL reads it; runs in the child process.
Result<Workbook> readInProcess(std::string_view file, std::string_view bytes, size_t maxRows) {
  MemoryFile memory(bytes);
  if (!memory.ok()) return unreadable(file, "there is not enough memory");
  // This has to come before freexl_open, which loads the cells.
  if (auto s = checkSizes(file, memory.path()); !s) return s;
  Handle h;
  if (freexl_open(memory.path().c_str(), h.out()) != FREEXL_OK)
    return unreadable(file, "it is damaged or is not a valid Excel (.xls) file");

  Workbook workbook;
  for (unsigned i = 0, n = info(h.get(), FREEXL_BIFF_SHEET_COUNT); i < n; ++i) {
    const char* name = nullptr;
    unsigned rows = 0;
    unsigned short columns = 0;
    if (freexl_get_worksheet_name(h.get(), static_cast<unsigned short>(i), &name) != FREEXL_OK ||
        freexl_select_active_worksheet(h.get(), static_cast<unsigned short>(i)) != FREEXL_OK ||
        freexl_worksheet_dimensions(h.get(), &rows, &columns) != FREEXL_OK)
      return unreadable(file, "it is damaged");
    SheetGrid grid(file, name ? name : "Sheet" + std::to_string(i + 1), maxRows);
    // Once a value falls past maxRows the rest of its row is still walked, but set drops those
    // values, and no further row is begun.
    for (unsigned r = 0; r < rows && !grid.full(); ++r)
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue v;
        // A cell FreeXL cannot give stays empty and does not fail the file.
        if (freexl_get_cell_value(h.get(), r, c, &v) != FREEXL_OK) continue;
        if (auto s = grid.set(r, c, valueOf(v)); !s) return s;
      }
    auto sheet = grid.finish();
    if (!sheet) return sheet.status();
    workbook.sheets.push_back(std::move(*sheet));
  }
  return workbook;
}

// The child's answer, sent over a pipe: 'E' and the message, or 'W' and the
// sheets, each its name, height, width and cells (a tag and the value).
void putNumber(std::string& out, uint64_t n) {
  // The eight bytes go out in the machine's own order, which number() reads back on the same
  // machine.
  out.append(reinterpret_cast<const char*>(&n), 8);
}
void putText(std::string& out, std::string_view s) {
  putNumber(out, s.size());
  out.append(s);
}

std::string pack(const Result<Workbook>& book) {
  std::string out;
  if (!book) {
    out += 'E';
    putText(out, book.message());
    return out;
  }
  out += 'W';
  putNumber(out, book->sheets.size());
  for (const auto& sheet : book->sheets) {
    putText(out, sheet.name);
    putNumber(out, sheet.rows.size());
    // The first row's width stands for every row, which holds because SheetGrid::finish makes them
    // equally wide; the cells then follow with no marks between rows.
    putNumber(out, sheet.rows.empty() ? 0 : sheet.rows[0].size());
    for (const auto& row : sheet.rows)
      for (const auto& cell : row) {
        // The tag is the value's place among CellValue's alternatives, and Unpacker::cell switches
        // on the same numbers, so reordering the alternatives means changing its cases too. An
        // empty cell is its tag alone.
        out += static_cast<char>(cell.index());
        if (auto* t = std::get_if<std::string>(&cell)) putText(out, *t);
        if (auto* x = std::get_if<double>(&cell)) out.append(reinterpret_cast<const char*>(x), 8);
        if (auto* b = std::get_if<bool>(&cell)) out += *b ? '\1' : '\0';
        // Each part is widened with its sign, so a negative one survives the trip; a date cell
        // takes 1 + 4 x 8 = 33 bytes.
        if (auto* d = std::get_if<DateTime>(&cell))
          for (int v : {d->date.year, d->date.month, d->date.day, d->seconds})
            putNumber(out, static_cast<uint64_t>(static_cast<int64_t>(v)));
      }
  }
  return out;
}

// Reads what `pack` wrote, trusting none of it: the child may have been
// subverted by the file it read.
class Unpacker {
 public:
  explicit Unpacker(std::string_view in) : in_(in) {}
  bool failed() const { return failed_; }

  uint64_t number() {
    uint64_t n = 0;
    if (!take(8)) return 0;
    // take has already moved at_ past the number, so it lies in the 8 bytes before at_; memcpy
    // because they may not be aligned.
    memcpy(&n, in_.data() + at_ - 8, 8);
    return n;
  }
  std::string text() {
    uint64_t n = number();
    if (!take(n)) return "";
    return std::string(in_.substr(at_ - n, n));
  }
  char byte() { return take(1) ? in_[at_ - 1] : '\0'; }

  CellValue cell() {
    switch (byte()) {
      case 1:
        return text();
      case 2: {
        double x = 0;
        if (take(8)) memcpy(&x, in_.data() + at_ - 8, 8);
        return x;
      }
      case 3:
        return byte() != 0;
      case 4: {
        int v[4];
        for (int& i : v) i = static_cast<int>(static_cast<int64_t>(number()));
        return DateTime{{v[0], v[1], v[2]}, v[3]};
      }
      default:
        return std::monostate{};
    }
  }

 private:
  // at_ never passes the end, so the subtraction cannot wrap, whereas adding a huge n to at_
  // could. A failure lasts: with 3 bytes left, take(8) fails and so does a take(1) after it.
  bool take(uint64_t n) {
    if (failed_ || n > in_.size() - at_) {
      failed_ = true;
      return false;
    }
    at_ += n;
    return true;
  }
  std::string_view in_;
  size_t at_ = 0;
  bool failed_ = false;
};

Result<Workbook> unpack(std::string_view file, std::string_view in) {
  Unpacker u(in);
  char kind = u.byte();
  if (kind == 'E') return Status::error(u.text());
  Workbook book;
  // The count is not used to set memory aside; if it is larger than the sheets that follow, the
  // loop ends after the first read that runs out.
  for (uint64_t n = kind == 'W' ? u.number() : 0; n > 0 && !u.failed(); --n) {
    Sheet sheet;
    sheet.name = u.text();
    uint64_t height = u.number(), width = u.number();
    if (width && height > static_cast<uint64_t>(kMaxSheetCells) / width) break;
    sheet.rows.assign(height, Row(width));
    for (auto& row : sheet.rows)
      for (auto& cell : row) cell = u.cell();
    book.sheets.push_back(std::move(sheet));
  }
  // Failed reads give blanks, so this one check after the loop covers all of them. An empty answer
  // ends here too, as its first byte reads as '\0'.
  if (kind != 'W' || u.failed()) return unreadable(file, "it is damaged");
  return book;
}

}  // namespace

Result<Workbook> readXls(std::string_view file, std::string_view bytes, size_t maxRows) {
  // FreeXL can crash on a crafted file; it reads in a child process.
  auto answer = runInChild([&] { return pack(readInProcess(file, bytes, maxRows)); }, kChildMillis);
  // When the child gives no answer there is no message to pass on, so the file is reported as
  // damaged; failures that readInProcess found itself arrive as an 'E' answer with their own
  // wording.
  if (!answer) return unreadable(file, "it is damaged");
  return unpack(file, *answer);
}

}  // namespace dw
