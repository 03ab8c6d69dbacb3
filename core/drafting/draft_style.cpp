#include "drafting/draft_style.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/plain_text.h"

namespace dw {

namespace {

constexpr std::array<std::string_view, 14> kStyleProps = {
    "text-align",   "text-decoration", "text-decoration-line", "font-weight",    "font-style",
    "margin-top",   "margin-bottom",   "margin-left",          "margin-right",   "padding",
    "padding-left", "padding-right",   "text-indent",          "border-collapse"};

// A length may move text no further than the width of an A4 page's body
// (160 mm, about 605 CSS pixels).
constexpr double kMaxLengthPx = 605;

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// The character an entity reference in an attribute value stands for, for
// the references a style can hold; '?' (never kept) for any other.
std::string decodedValue(std::string_view v) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {{"&quot;", '"'}, {"&apos;", '\''},
                                                                 {"&amp;", '&'},  {"&lt;", '<'},
                                                                 {"&gt;", '>'},   {"&nbsp;", ' '}};
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '&') {
      out += v[i];
      continue;
    }
    size_t semi = v.find(';', i);
    if (semi == std::string_view::npos || semi - i > 10) {
      out += '?';
      continue;
    }
    std::string_view ref = v.substr(i, semi + 1 - i);
    char c = '?';
    for (auto [name, ch] : kNamed)
      if (ref == name) c = ch;
    if (ref.size() > 3 && ref[1] == '#') {
      bool hex = ref[2] == 'x' || ref[2] == 'X';
      unsigned code = 0;
      std::string_view digits = ref.substr(hex ? 3 : 2, ref.size() - (hex ? 4 : 3));
      auto [end, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      if (ec == std::errc() && end == digits.data() + digits.size() && code >= 0x20 && code < 0x7F)
        c = static_cast<char>(code);
    }
    out += c;
    i = semi;
  }
  return out;
}

// A CSS length in pixels ("12pt", "-0.5in", "0", "50%": percentages count
// as that share of the body), or nothing when the token is no length.
std::optional<double> lengthPx(std::string_view token) {
  double number = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
  if (ec != std::errc()) return std::nullopt;
  std::string_view unit = token.substr(static_cast<size_t>(end - token.data()));
  static constexpr std::pair<std::string_view, double> kUnits[] = {{"px", 1},
                                                                   {"pt", 4.0 / 3},
                                                                   {"pc", 16},
                                                                   {"in", 96},
                                                                   {"cm", 96 / 2.54},
                                                                   {"mm", 96 / 25.4},
                                                                   {"em", 16},
                                                                   {"rem", 16},
                                                                   {"ex", 8},
                                                                   {"ch", 8},
                                                                   {"%", kMaxLengthPx / 100}};
  for (auto [name, px] : kUnits)
    if (unit == name) return number * px;
  if (unit.empty() && number == 0) return 0.0;
  return std::nullopt;
}

// True when every number in the value is a length the page can hold:
// within the body's width, and never negative except for a text-indent
// (a hanging indent).
bool lengthsFit(std::string_view prop, std::string_view value) {
  bool negativeAllowed = prop == "text-indent";
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && value[i] == ' ') ++i;
    size_t start = i;
    while (i < value.size() && value[i] != ' ') ++i;
    std::string_view token = value.substr(start, i - start);
    if (token.empty() || !(digit(token[0]) || token[0] == '-' || token[0] == '.')) continue;
    std::optional<double> px = lengthPx(token);
    if (!px || std::fabs(*px) > kMaxLengthPx || (*px < 0 && !negativeAllowed)) return false;
  }
  return true;
}

}  // namespace

std::string keptStyle(std::string_view attributeValue) {
  std::string value = decodedValue(attributeValue);
  std::string out;
  size_t i = 0;
  while (i <= value.size()) {
    size_t semi = value.find(';', i);
    if (semi == std::string::npos) semi = value.size();
    std::string_view decl = std::string_view(value).substr(i, semi - i);
    i = semi + 1;
    size_t colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    std::string prop = lowerAscii(trim(decl.substr(0, colon)));
    std::string val = lowerAscii(trim(decl.substr(colon + 1)));
    bool known = std::find(kStyleProps.begin(), kStyleProps.end(), prop) != kStyleProps.end();
    if (!known || val.empty()) continue;
    bool plain = std::all_of(val.begin(), val.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || digit(c) || c == ' ' || c == '.' || c == '%' || c == '-';
    });
    if (!plain || !lengthsFit(prop, val)) continue;
    if (!out.empty()) out += ';';
    out += prop + ':' + val;
  }
  return out;
}

}  // namespace dw
