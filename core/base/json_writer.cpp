/*
 * Appends JSON text straight to the caller's string, which must outlive the writer. open_ is the
 * stack of objects and arrays not yet ended. Keys and values pass through beforeValue, which
 * decides on the comma; key then sets afterKey_ so that the value after it gets none. The caller
 * must match every object or array with an end, and every key with one value.
 */
#include "base/json_writer.h"

#include <array>
#include <nlohmann/json.hpp>

#include "base/decimal.h"

namespace dw {

namespace {

// Characters JSON text must escape: controls, the quote and the backslash.
constexpr auto kEscapes = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = table['\\'] = true;
  return table;
}();

}  // namespace

void appendJsonString(std::string& out, std::string_view s) {
  out.reserve(out.size() + s.size() + 2);
  out.push_back('"');
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    // Bytes that need no escape are copied a run at a time; those of 0x80 and above are among
    // them, so UTF-8 passes through unchanged.
    const char* run = p;
    while (p < end && !kEscapes[static_cast<unsigned char>(*p)]) ++p;
    out.append(run, p);
    if (p == end) break;
    unsigned char c = static_cast<unsigned char>(*p++);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default: {
        static const char kHex[] = "0123456789abcdef";
        const char u[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        out.append(u, sizeof u);
      }
    }
  }
  out.push_back('"');
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (open_.empty()) return;
  // In {"a":1,"b":2} the key "a" clears `empty`, the value 1 only uses up afterKey_, and the key
  // "b" finds `empty` false and writes the comma.
  if (!open_.back().empty) out_ += style_ == Style::spaced ? ", " : ",";
  open_.back().empty = false;
}

JsonWriter& JsonWriter::object() {
  beforeValue();
  out_ += '{';
  open_.push_back({'}', true});
  return *this;
}

JsonWriter& JsonWriter::array() {
  beforeValue();
  out_ += '[';
  open_.push_back({']', true});
  return *this;
}

// Something must be open, since the closer is taken from the back of open_.
JsonWriter& JsonWriter::end() {
  out_ += open_.back().closer;
  open_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  beforeValue();
  appendJsonString(out_, name);
  out_ += style_ == Style::spaced ? ": " : ":";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  beforeValue();
  appendJsonString(out_, text);
  return *this;
}

JsonWriter& JsonWriter::value(double number) {
  beforeValue();
  appendJsonNumber(out_, number);
  return *this;
}

JsonWriter& JsonWriter::boolean(bool b) {
  beforeValue();
  out_ += b ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  beforeValue();
  out_ += "null";
  return *this;
}

// The text goes in as it stands, so it must be exactly one complete JSON value.
JsonWriter& JsonWriter::raw(std::string_view json) {
  beforeValue();
  out_ += json;
  return *this;
}

JsonWriter& JsonWriter::value(const nlohmann::ordered_json& v) {
  using Type = nlohmann::ordered_json::value_t;
  switch (v.type()) {
    case Type::object:
      object();
      // Members keep the order they were inserted in, and nested values come back through this
      // method, one level of recursion for each level of nesting.
      for (auto it = v.begin(); it != v.end(); ++it) key(it.key()).value(it.value());
      return end();
    case Type::array:
      array();
      for (auto& e : v) value(e);
      return end();
    case Type::string:
      return value(v.get_ref<const std::string&>());
    case Type::boolean:
      return boolean(v.get<bool>());
    case Type::number_integer:
      return value(v.get<int64_t>());
    case Type::number_unsigned:
      return value(v.get<uint64_t>());
    case Type::number_float:
      return value(v.get<double>());
    // Binary and discarded values have no JSON form and are written as null too.
    default:
      return null();
  }
}

std::string sanitiseUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length of the sequence; 0 marks a continuation byte
    // or one from 0xf8 up, which cannot begin one.
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xe  ? 3
                 : (c >> 3) == 0x1e ? 4
                                    : 0;
    bool ok = len > 0 && i + len <= s.size();
    for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) >> 6) == 0x2;
    if (ok && len > 1) {
      // Reject overlong forms, surrogates and code points past U+10FFFF.
      unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
      // 0xc0 and 0xc1 could only spell ASCII in two bytes.
      if (len == 2) ok = c >= 0xc2;
      if (len == 3) ok = !(c == 0xe0 && c1 < 0xa0) && !(c == 0xed && c1 >= 0xa0);
      if (len == 4) ok = !(c == 0xf0 && c1 < 0x90) && !(c == 0xf4 && c1 >= 0x90) && c <= 0xf4;
    }
    if (ok) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // Steps over one byte only, so what follows is judged afresh: 0xe2 followed by "A" becomes
      // U+FFFD and "A".
      ++i;
    }
  }
  return out;
}

}  // namespace dw
