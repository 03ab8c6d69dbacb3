/*
 * Shows cell values as a spreadsheet would, following number format codes. A code is split at its
 * semicolons into sections, one section is chosen by the value's type and sign, and its characters
 * are turned into tokens. The tokens then drive either the date formatter or the number formatter,
 * which fill in the value and copy literals through. Nothing is kept between calls, so each value
 * shown has its code parsed anew. Sections are views into the code, which must live until the call
 * ends.
 */
#include "formats/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/plain_text.h"

namespace dw {

namespace {

// Date codes are held in lower case except AM/PM, which keeps its case so the output can follow
// it. Text and general tokens leave `s` empty.
struct Token {
  enum Kind { literal, date, digits, text, general, percent } kind;
  std::string s;  // the literal, the date code ("yyyy", "mm", "am/pm"), or the digit pattern
};

bool isDateLetter(char c) {
  c = static_cast<char>(c | 0x20);
  return c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's';
}

bool isDigitChar(char c) {
  return c == '0' || c == '#' || c == '?' || c == '.' || c == ',';
}

// Splits at semicolons outside quotes and brackets; the character after a backslash, "_" or "*" is
// passed over. There is always at least one section, even for an empty code, so callers can use
// the first unchecked. For example, 0;"a;b" gives 0 and "a;b", as the second semicolon is quoted.
std::vector<std::string_view> sections(std::string_view code) {
  std::vector<std::string_view> out;
  size_t start = 0;
  bool quoted = false, bracket = false;
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (quoted) {
      quoted = c != '"';
    } else if (bracket) {
      bracket = c != ']';
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[') {
      bracket = true;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == ';') {
      out.push_back(code.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(code.substr(start));
  return out;
}

void addLiteral(std::vector<Token>& tokens, std::string_view s) {
  if (!tokens.empty() && tokens.back().kind == Token::literal)
    tokens.back().s += s;
  else
    tokens.push_back({Token::literal, std::string(s)});
}

// Neighbouring placeholders join, so "#,##0.00" is one pattern and formatDigits sees its whole
// layout.
void addDigits(std::vector<Token>& tokens, char c) {
  if (!tokens.empty() && tokens.back().kind == Token::digits)
    tokens.back().s += c;
  else
    tokens.push_back({Token::digits, std::string(1, c)});
}

// The order of the tests matters: AM/PM is recognised as a word before single letters are looked
// at, or its "M" would become a month. Each branch leaves `i` on the last character it used, and
// the loop steps past it.
std::vector<Token> tokenize(std::string_view section) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    std::string lower = lowerAscii(section.substr(i, 7));
    if (c == '"') {
      size_t end = section.find('"', i + 1);
      if (end == std::string_view::npos) end = section.size();
      addLiteral(tokens, section.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '\\') {
      if (i + 1 < section.size()) addLiteral(tokens, section.substr(++i, 1));
    } else if (c == '_' || c == '*') {
      ++i;  // padding and fill: no visible text
    } else if (c == '[') {
      size_t end = section.find(']', i);
      if (end == std::string_view::npos) end = section.size();
      // A currency bracket shows the text between "$" and the dash, so "[$EUR-409]" gives "EUR",
      // while a colour such as "[Red]" gives nothing.
      std::string inner = lowerAscii(section.substr(i + 1, end - i - 1));
      if (!inner.empty() && inner.find_first_not_of(inner[0]) == std::string::npos &&
          (inner[0] == 'h' || inner[0] == 'm' || inner[0] == 's'))
        tokens.push_back({Token::date, inner});
      else if (inner.starts_with("$"))
        addLiteral(tokens, section.substr(i + 2, std::min(end, section.find('-', i)) - i - 2));
      i = end;
    } else if (lower.starts_with("general")) {
      tokens.push_back({Token::general, ""});
      i += 6;
    } else if (lower.starts_with("am/pm") || lower.starts_with("a/p")) {
      size_t len = lower.starts_with("am/pm") ? 5 : 3;
      tokens.push_back({Token::date, std::string(section.substr(i, len))});
      i += len - 1;
    } else if (isDateLetter(c)) {
      size_t end = i;
      while (end < section.size() && (section[end] | 0x20) == (c | 0x20)) ++end;
      tokens.push_back({Token::date, lowerAscii(section.substr(i, end - i))});
      i = end - 1;
    } else if (isDigitChar(c)) {
      addDigits(tokens, c);
    } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
               (section[i + 1] == '+' || section[i + 1] == '-')) {
      // The sign is dropped and the placeholders after it join the pattern: "0.00E+00" becomes
      // "0.00E00".
      addDigits(tokens, 'E');
      ++i;
    } else if (c == '%') {
      tokens.push_back({Token::percent, "%"});
    } else if (c == '@') {
      tokens.push_back({Token::text, ""});
    } else {
      addLiteral(tokens, section.substr(i, 1));
    }
  }
  return tokens;
}

bool hasDate(const std::vector<Token>& tokens) {
  for (const auto& t : tokens)
    if (t.kind == Token::date) return true;
  return false;
}

// printf's %.*f, %.*G and %.*E, written with a point whatever the process
// locale (to_chars follows no locale); exponents in capitals as Excel shows.
std::string formatted(double x, std::chars_format format, int precision) {
  // With at most 30 decimals the longest output is a sign, 309 digits, a point and the decimals,
  // 341 characters, so it fits.
  char buf[400];
  auto end = std::to_chars(buf, buf + sizeof buf, x, format, precision).ptr;
  std::string s(buf, end);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

std::string general(double x) {
  // Whole numbers below 1e11 are written in full. Others get 10 significant digits or, where that
  // already needs an exponent, 5 decimals: 1234567890123 shows as 1.23457E+12.
  if (x == std::floor(x) && std::fabs(x) < 1e11) return formatted(x, std::chars_format::fixed, 0);
  std::string s = formatted(x, std::chars_format::general, 10);
  if (s.find('E') != std::string::npos) return formatted(x, std::chars_format::scientific, 5);
  return s;
}

std::string pad2(int n) {
  char buf[16];
  snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// A month code "m"/"mm" means minutes right after hours or right before seconds.
bool isMinutes(const std::vector<Token>& tokens, size_t at) {
  // The nearest date code on either side decides, with other tokens skipped. In "dd/mm/yyyy hh:mm"
  // the first "mm" has "dd" before it and "yyyy" after it, so it is a month; the second follows
  // "hh" and is minutes.
  for (size_t i = at; i-- > 0;)
    if (tokens[i].kind == Token::date) {
      if (tokens[i].s[0] == 'h' || tokens[i].s.starts_with("[h")) return true;
      break;
    }
  for (size_t i = at + 1; i < tokens.size(); ++i)
    if (tokens[i].kind == Token::date) return tokens[i].s[0] == 's';
  return false;
}

std::string formatDate(const DateTime& dt, const std::vector<Token>& tokens) {
  // AM/PM can stand after the hour, so the tokens are searched first to know which clock the hour
  // uses. On the 12-hour clock 0 shows as 12 and 13 as 1.
  bool twelve = false;
  for (const auto& t : tokens)
    if (t.kind == Token::date && (t.s[0] == 'a' || t.s[0] == 'A')) twelve = true;
  int hour = dt.seconds / 3600, minute = dt.seconds / 60 % 60, second = dt.seconds % 60;
  int shownHour = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
  std::string out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != Token::date) {
      // Points and commas are tokenized as digit patterns, so those are written out as they stand,
      // or "dd.mm.yyyy" would lose its points.
      if (t.kind == Token::literal || t.kind == Token::digits) out += t.s;
      continue;
    }
    const std::string& s = t.s;
    size_t n = s.size();
    char c = static_cast<char>(s[0] | 0x20);
    if (c == 'a') {
      bool pm = hour >= 12, lower = s[0] == 'a';
      if (n == 5)
        out += pm ? (lower ? "pm" : "PM") : (lower ? "am" : "AM");
      else
        out += pm ? (lower ? 'p' : 'P') : (lower ? 'a' : 'A');
    } else if (c == 'y') {
      out += n <= 2 ? pad2(dt.date.year % 100) : std::to_string(dt.date.year);
    } else if (c == 'm' && !isMinutes(tokens, i)) {
      const char* name = kMonths[(dt.date.month + 11) % 12];
      out += n == 1   ? std::to_string(dt.date.month)
             : n == 2 ? pad2(dt.date.month)
             : n == 3 ? std::string(name, 3)
             : n == 4 ? std::string(name)
                      : std::string(name, 1);
    } else if (c == 'm' || s == "[m]" || s == "[mm]") {
      out += n == 1 ? std::to_string(minute) : pad2(minute);
    } else if (c == 'd') {
      // Adding 11 keeps the index from going negative even for a negative day number. Day number 0
      // gives index 4, Thursday.
      const char* day = kDays[((dayNumber(dt.date) % 7) + 11) % 7];
      out += n == 1   ? std::to_string(dt.date.day)
             : n == 2 ? pad2(dt.date.day)
             : n == 3 ? std::string(day, 3)
                      : std::string(day);
    } else if (c == 'h' || s.starts_with("[h")) {
      out += n == 1 || s == "[h]" ? std::to_string(shownHour) : pad2(shownHour);
    } else if (c == 's' || s.starts_with("[s")) {
      out += n == 1 ? std::to_string(second) : pad2(second);
    }
  }
  return out;
}

// Groups of three with commas: "1234567" -> "1,234,567".
std::string grouped(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Writes a value by one digit pattern; the caller passes it without its sign. The fraction is
// rounded to all its placeholders, then trailing zeros beyond the required ones are removed. With
// "#,##0.0#", 1234.5 goes from "1234.50" to "1234.5" and then to "1,234.5".
std::string formatDigits(double x, const std::string& pattern) {
  size_t exp = pattern.find('E');
  std::string body = pattern.substr(0, exp);
  size_t dot = body.find('.');
  std::string whole = body.substr(0, dot),
              fraction = dot == std::string::npos ? "" : body.substr(dot + 1);
  int decimals = 0, minDecimals = 0, minWhole = 0;
  for (char c : fraction) {
    if (c == '0' || c == '#' || c == '?') ++decimals;
    if (c == '0') ++minDecimals;
  }
  for (char c : whole)
    if (c == '0') ++minWhole;
  // Excel allows 30 decimals; more would only spill past the buffer.
  decimals = std::min(decimals, 30);
  minDecimals = std::min(minDecimals, 30);
  minWhole = std::min(minWhole, 30);
  bool group = whole.find(',') != std::string::npos && whole.find_last_of("0#?") > whole.find(',');

  if (exp != std::string::npos) {
    std::string s = formatted(x, std::chars_format::scientific, decimals);
    size_t e = s.find('E');
    int power = std::stoi(s.substr(e + 1));
    std::string exponent = std::to_string(std::abs(power));
    // The exponent is rebuilt with at least as many digits as the pattern has after its E. With
    // "0.00E00" that is 2, so 12345 gives "1.23E+04".
    size_t digits = pattern.size() - exp - 1;
    if (exponent.size() < digits) exponent.insert(0, digits - exponent.size(), '0');
    return s.substr(0, e) + (power < 0 ? "E-" : "E+") + exponent;
  }
  std::string s = formatted(x, std::chars_format::fixed, decimals);
  size_t point = s.find('.');
  std::string intPart = s.substr(0, point),
              frac = point == std::string::npos ? "" : s.substr(point + 1);
  while (static_cast<int>(frac.size()) > minDecimals && frac.back() == '0') frac.pop_back();
  // A pattern with no 0 before the point hides a lone zero: 0.5 with "#.00" shows as ".50".
  if (intPart == "0" && minWhole == 0) intPart.clear();
  while (static_cast<int>(intPart.size()) < minWhole) intPart.insert(0, "0");
  // Done after padding, so that added zeros are grouped too: 5 with "0,000" gives "0,005".
  if (group) intPart = grouped(intPart);
  return frac.empty() ? intPart : intPart + "." + frac;
}

// The first pass scales for percent before any digits are written, since the percent sign can
// follow them: 0.256 with "0%" becomes 25.6 and then "26%". `sign` says whether a negative value
// gets a minus here.
std::string formatNumber(double x, const std::vector<Token>& tokens, bool sign) {
  bool digitsSeen = false;
  for (const auto& t : tokens) {
    if (t.kind == Token::percent) x *= 100;
    if (t.kind == Token::general) return (sign && x < 0 ? "-" : "") + general(std::fabs(x));
    digitsSeen = digitsSeen || t.kind == Token::digits;
  }
  if (!digitsSeen) {  // literal-only sections, such as a "-" for zero; "@" shows the number
    std::string out;
    for (const auto& t : tokens)
      if (t.kind == Token::literal || t.kind == Token::percent) out += t.s;
    return out.empty() ? general(x) : out;
  }
  std::string out;
  bool placed = false, negative = false;
  for (const auto& t : tokens) {
    if (t.kind == Token::literal || t.kind == Token::percent) out += t.s;
    if (t.kind != Token::digits || placed) continue;
    placed = true;
    std::string digits = formatDigits(std::fabs(x), t.s);
    // The minus depends on the digits as shown, so -0.001 with "0.00" is "0.00". It goes before
    // all literals: -5 with "$0" is "-$5".
    negative = sign && x < 0 && digits.find_first_not_of("0.,") != std::string::npos;
    out += digits;
  }
  return negative ? "-" + out : out;
}

}  // namespace

// The codes are string literals, so the returned views stay valid. Ids not listed give General,
// apart from two ranges shown as dates.
std::string_view builtinFormat(int id) {
  switch (id) {
    case 1:
      return "0";
    case 2:
      return "0.00";
    case 3:
      return "#,##0";
    case 4:
      return "#,##0.00";
    case 5:
    case 37:
      return "#,##0_);(#,##0)";
    case 6:
    case 38:
      return "#,##0_);[Red](#,##0)";
    case 7:
    case 39:
      return "#,##0.00_);(#,##0.00)";
    case 8:
    case 40:
      return "#,##0.00_);[Red](#,##0.00)";
    case 9:
      return "0%";
    case 10:
      return "0.00%";
    case 11:
      return "0.00E+00";
    case 14:
      return "dd/mm/yyyy";
    case 15:
      return "d-mmm-yy";
    case 16:
      return "d-mmm";
    case 17:
      return "mmm-yy";
    case 18:
      return "h:mm AM/PM";
    case 19:
      return "h:mm:ss AM/PM";
    case 20:
      return "h:mm";
    case 21:
      return "h:mm:ss";
    case 22:
      return "dd/mm/yyyy hh:mm";
    case 41:
    case 42:
      return "#,##0_);(#,##0);\"-\"_)";
    case 43:
    case 44:
      return "#,##0.00_);(#,##0.00);\"-\"??_)";
    case 45:
      return "mm:ss";
    case 46:
      return "[h]:mm:ss";
    case 47:
      return "mm:ss.0";
    case 48:
      return "##0.0E+0";
    case 49:
      return "@";
    default:
      if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return "dd/mm/yyyy";
      return "General";
  }
}

// Only the first section counts. Colour names in brackets give no token, so the "d" in "[Red]0" is
// not taken for a day.
bool isDateFormat(std::string_view code) {
  return hasDate(tokenize(sections(code)[0]));
}

std::string displayValue(const CellValue& value, std::string_view code) {
  auto parts = sections(code);
  if (auto* s = std::get_if<std::string>(&value)) {
    // Text uses the fourth section if there is one, else the first. A section without "@" leaves
    // the text as it is.
    std::string_view section = parts.size() >= 4 ? parts[3] : parts[0];
    auto tokens = tokenize(section);
    bool hasText = false;
    for (const auto& t : tokens) hasText = hasText || t.kind == Token::text;
    if (!hasText) return *s;
    std::string out;
    for (const auto& t : tokens)
      out += t.kind == Token::text ? *s : t.kind == Token::literal ? t.s : "";
    return out;
  }
  if (auto* b = std::get_if<bool>(&value)) return *b ? "TRUE" : "FALSE";
  if (auto* d = std::get_if<DateTime>(&value)) {
    auto tokens = tokenize(parts[0]);
    if (hasDate(tokens)) return formatDate(*d, tokens);
    // A date under a code with no date parts still shows as a date, with the time added only when
    // it is not midnight.
    return formatDate(*d, tokenize(d->seconds ? "dd/mm/yyyy hh:mm" : "dd/mm/yyyy"));
  }
  if (auto* x = std::get_if<double>(&value)) {
    // The second section serves negatives and the third zero, where present. A negative section
    // brings its own marks, so no minus is added: -5 with "0_);(0)" gives "(5)".
    size_t at = 0;
    if (*x < 0 && parts.size() >= 2) at = 1;
    if (*x == 0 && parts.size() >= 3) at = 2;
    auto tokens = tokenize(parts[at]);
    if (hasDate(tokens)) return general(*x);
    return formatNumber(*x, tokens, at == 0);
  }
  return "";
}

}  // namespace dw
