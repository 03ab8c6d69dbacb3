// Writing JSON text quickly and exactly as JSON.stringify would: strings
// escaped minimally (UTF-8 kept as is), whole numbers without a fraction.
// JsonWriter puts the commas and colons; the data file, the replies to the
// page and `dockwell inspect` are all written with it.
#pragma once

#include <concepts>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class JsonWriter {
 public:
  // `compact` as saved in files; `spaced` puts a space after each comma and
  // colon, for JSON lines a person reads.
  enum class Style { compact, spaced };
  explicit JsonWriter(std::string& out, Style style = Style::compact) : out_(out), style_(style) {}

  JsonWriter& object();  // begins an object
  JsonWriter& array();   // begins an array
  JsonWriter& end();     // ends the innermost object or array
  JsonWriter& key(std::string_view name);

  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
  JsonWriter& value(double number);
  template <std::integral T>
  JsonWriter& value(T number) {
    if constexpr (std::is_same_v<T, bool>) {
      return boolean(number);
    } else {
      beforeValue();
      out_ += std::to_string(number);
      return *this;
    }
  }
  JsonWriter& value(const nlohmann::ordered_json& json);
  JsonWriter& boolean(bool b);
  JsonWriter& null();
  // A value that is already JSON text.
  JsonWriter& raw(std::string_view json);

 private:
  void beforeValue();

  std::string& out_;
  Style style_;
  struct Open {
    char closer;  // '}' or ']'
    bool empty;   // nothing written in it yet
  };
  std::vector<Open> open_;
  bool afterKey_ = false;
};

void appendJsonString(std::string& out, std::string_view s);

// Replaces every invalid UTF-8 sequence with U+FFFD, as a UTF-8 text decoder
// does, so one stray byte cannot make a whole data file unreadable.
std::string sanitiseUtf8(std::string_view text);

}  // namespace dw
