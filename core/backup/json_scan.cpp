/*
 * Reads JSON from a file through one buffer that is replaced whenever it is used up. Single bytes
 * come through `peek`, which refills as needed and gives -1 at the end, so tokens may straddle two
 * reads. `streamText` does the reading of texts for `text` and `value` alike; `value` follows
 * nesting with a counter instead of recursion. The scan only goes forward: after a failed text or
 * value the position is somewhere inside it, so the caller must give up.
 */
#include "backup/json_scan.h"

#include "base/text.h"

namespace dw {

namespace {

constexpr size_t kRead = 1 << 20;
constexpr int kMaxDepth = 512;

}  // namespace

JsonScan::JsonScan(FileLayer& files, std::string path) : files_(files), path_(std::move(path)) {}

bool JsonScan::fill() {
  // A file that cannot be read reads as one that ends here.
  bool first = offset_ == 0;
  auto piece = files_.readAt(path_, offset_, kRead);
  buffer_ = piece ? std::move(*piece) : std::string();
  // At the end of the file the piece is empty and the offset stays put, so further calls fail in
  // the same way.
  offset_ += buffer_.size();
  at_ = 0;
  // A byte-order mark some editors put before UTF-8 text is no part of it.
  if (first && buffer_.starts_with("\xEF\xBB\xBF")) at_ = 3;
  return at_ < buffer_.size();
}

int JsonScan::peek() {
  if (at_ >= buffer_.size() && !fill()) return -1;
  // Without the cast, a byte 0xFF could come out as -1 where `char` is signed and pass for the
  // end.
  return static_cast<unsigned char>(buffer_[at_]);
}

int JsonScan::next() {
  int c = peek();
  if (c >= 0) ++at_;
  return c;
}

void JsonScan::skipSpace() {
  for (int c = peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = peek()) ++at_;
}

bool JsonScan::take(char c) {
  skipSpace();
  // A miss uses up the white space but not the byte found, so callers can try one character after
  // another.
  if (peek() != static_cast<unsigned char>(c)) return false;
  ++at_;
  return true;
}

bool JsonScan::atEnd() {
  skipSpace();
  return peek() < 0;
}

std::optional<unsigned> JsonScan::hexQuad() {
  unsigned cp = 0;
  for (int i = 0; i < 4; ++i) {
    int h = next();
    // The end of the file, -1, falls through to the last case and is refused like any other wrong
    // digit.
    int v = h >= '0' && h <= '9'   ? h - '0'
            : h >= 'a' && h <= 'f' ? h - 'a' + 10
            : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                   : -1;
    if (v < 0) return std::nullopt;
    cp = cp * 16 + static_cast<unsigned>(v);
  }
  return cp;
}

// Pieces break wherever a read ends or an escape stands, so a UTF-8 character may be split between
// two. A piece is valid only during the call.
bool JsonScan::streamText(const std::function<bool(std::string_view)>& piece) {
  if (!take('"')) return false;
  std::string escaped;
  for (;;) {
    if (at_ >= buffer_.size() && !fill()) return false;
    // The run up to the next quote or backslash goes on as it lies.
    size_t end = at_;
    while (end < buffer_.size() && buffer_[end] != '"' && buffer_[end] != '\\' &&
           static_cast<unsigned char>(buffer_[end]) >= 0x20)
      ++end;
    if (end > at_ && !piece(std::string_view(buffer_).substr(at_, end - at_))) return false;
    at_ = end;
    // The run reached the end of the buffer, not of the text: go round for the next read.
    if (at_ >= buffer_.size()) continue;
    int c = next();
    if (c == '"') return true;
    if (c != '\\') return false;  // a control character
    escaped.clear();
    switch (next()) {
      case '"':
        escaped = "\"";
        break;
      case '\\':
        escaped = "\\";
        break;
      case '/':
        escaped = "/";
        break;
      case 'b':
        escaped = "\b";
        break;
      case 'f':
        escaped = "\f";
        break;
      case 'n':
        escaped = "\n";
        break;
      case 'r':
        escaped = "\r";
        break;
      case 't':
        escaped = "\t";
        break;
      case 'u': {
        auto cp = hexQuad();
        if (!cp || (*cp >= 0xDC00 && *cp <= 0xDFFF)) return false;  // a lone low half
        if (*cp >= 0xD800 && *cp <= 0xDBFF) {
          // A high half: the low half must follow, as \uDC00-\uDFFF.
          if (next() != '\\' || next() != 'u') return false;
          auto low = hexQuad();
          if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
          // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
          cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(escaped, *cp);
        break;
      }
      default:
        return false;
    }
    if (!piece(escaped)) return false;
  }
}

std::optional<std::string> JsonScan::text(size_t limit) {
  std::string out;
  bool ok = streamText([&](std::string_view s) {
    out += s;
    // Checked after each piece, so reading stops at the first piece that passes the limit.
    return out.size() <= limit;
  });
  if (!ok) return std::nullopt;
  return out;
}

// Each turn of the outer loop reads one key, scalar or opening bracket; the inner loop then takes
// the punctuation after it. `depth` counts the open containers, and the value is complete when it
// is back at 0.
bool JsonScan::value(std::string* keep, size_t limit) {
  skipSpace();
  int depth = 0;
  auto kept = [&](std::string_view s) {
    if (!keep) return true;
    keep->append(s);
    return keep->size() <= limit;
  };
  do {
    skipSpace();
    int c = peek();
    if (c == '"') {
      if (!kept("\"")) return false;
      // Kept as JSON text again: escapes stay escaped.
      bool ok = streamText([&](std::string_view s) {
        if (!keep) return true;
        for (char ch : s) {
          if (ch == '"' || ch == '\\') keep->push_back('\\');
          if (static_cast<unsigned char>(ch) < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            *keep += "\\u00";
            *keep += kHex[(ch >> 4) & 0xF];
            *keep += kHex[ch & 0xF];
            continue;
          }
          keep->push_back(ch);
        }
        return keep->size() <= limit;
      });
      if (!ok || !kept("\"")) return false;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) return false;
      ++at_;
      if (!kept(std::string(1, static_cast<char>(c)))) return false;
      skipSpace();
      int close = c == '{' ? '}' : ']';
      if (peek() == close) {
        ++at_;
        --depth;
        if (!kept(std::string(1, static_cast<char>(close)))) return false;
      } else {
        // `depth` is at least 1 here, so the loop's condition holds and the entry is read next.
        continue;  // the first entry
      }
    } else if (c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') {
      std::string word;
      for (int w = peek(); w >= 0 && w != ',' && w != '}' && w != ']' && w != ':' && w != ' ' &&
                           w != '\n' && w != '\r' && w != '\t';
           w = peek())
        word += static_cast<char>(next());
      bool literal = word == "true" || word == "false" || word == "null";
      if (!literal && word.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
      if (!kept(word)) return false;
    } else {
      return false;
    }
    // After a value: an object's key is followed by its value; entries by
    // ',' or the end of their container.
    for (;;) {
      skipSpace();
      int after = peek();
      // Tested before any punctuation is taken, so a comma or bracket after the whole value is
      // left for the caller.
      if (depth == 0) return true;
      if (after == ':') {
        ++at_;
        if (!kept(":")) return false;
        break;
      }
      if (after == ',') {
        ++at_;
        if (!kept(",")) return false;
        break;
      }
      if (after == '}' || after == ']') {
        ++at_;
        --depth;
        if (!kept(std::string(1, static_cast<char>(after)))) return false;
        // The closed container is itself a finished value, so look again at what follows: in
        // [1,[2]] the first ] brings the depth from 2 to 1, the second to 0.
        continue;
      }
      return false;
    }
  } while (depth > 0);
  return true;
}

}  // namespace dw
