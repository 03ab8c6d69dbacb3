// JsonScan: one JSON text read from a file piece by piece, for the backup
// file and its payload, whose long Base64 texts never need to be in memory
// whole. It reads the small values it is asked for and passes long texts on
// in pieces; it checks only what it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_layer.h"

namespace dw {

class JsonScan {
 public:
  // The file `path` of `files`.
  JsonScan(FileLayer& files, std::string path);
  JsonScan(const JsonScan&) = delete;
  JsonScan& operator=(const JsonScan&) = delete;

  // Takes `c` when it is next, after any white space.
  bool take(char c);
  // True when only white space is left.
  bool atEnd();
  // A text value (escapes decoded) of at most `limit` bytes; nothing for
  // anything else.
  std::optional<std::string> text(size_t limit);
  // A text value's content, handed to `piece` as it is read (escapes
  // decoded); false when the value is not a text or `piece` said stop.
  bool streamText(const std::function<bool(std::string_view)>& piece);
  // Any value, as its JSON text when `keep` is given (at most `limit`
  // bytes); false when it is not well formed as far as read.
  bool value(std::string* keep = nullptr, size_t limit = 0);

 private:
  int next();  // the next byte, or -1 at the end
  int peek();
  void skipSpace();
  // The four hex digits of a \u escape, or nothing.
  std::optional<unsigned> hexQuad();
  bool fill();

  FileLayer& files_;
  const std::string path_;
  uint64_t offset_ = 0;  // of the end of the buffer, in the file
  std::string buffer_;
  size_t at_ = 0;
};

}  // namespace dw
