/*
 * Reads typed amounts into doubles and writes amounts as naira text. num first copies the text
 * without commas, naira signs and white space, then measures the leading number by hand and gives
 * just that stretch to from_chars. The writers settle the sign first and group the digits of the
 * magnitude, so groupThousands works on unsigned text. The Amount overloads of fmtN and NGN start
 * from the exact decimal text, while NGNk goes through a double.
 */
#include "billing/money.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/decimal.h"
#include "base/plain_text.h"

namespace dw {

double num(std::string_view typed) {
  static constexpr std::string_view kNaira = "\xE2\x82\xA6";  // ₦
  std::string s;
  s.reserve(typed.size());
  for (size_t i = 0; i < typed.size();) {
    if (typed[i] == ',') {
      ++i;
    } else if (typed.substr(i, kNaira.size()) == kNaira) {
      i += kNaira.size();
    } else if (size_t w = spaceAt(typed, i)) {
      i += w;
    } else {
      s += typed[i++];
    }
  }
  // The longest leading decimal number.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // A lone sign or point is not a number. Returning here also covers empty text, so s[0] can be
  // read below.
  if (digits == 0) return NAN;
  size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
    // An "e" with no digits after it is left out of the number: "5e" reads as 5, "2e3" as 2000.
    if (expDigits) end = j;
  }
  // from_chars reads as the "C" locale does, whatever the process locale;
  // it takes no leading plus.
  size_t from = s[0] == '+' ? 1 : 0;
  double v = NAN;
  auto [ptr, error] = std::from_chars(s.data() + from, s.data() + end, v);
  // A value out of a double's range comes back as an error and so gives NaN, not infinity.
  if (error != std::errc() || ptr != s.data() + end) return NAN;
  return std::isfinite(v) ? v : NAN;
}

std::string groupThousands(std::string_view digits) {
  size_t dot = digits.find('.');
  std::string_view whole = digits.substr(0, dot);
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: "1234567" gets one with 6
    // left and one with 3 left.
    if (i && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  if (dot != std::string_view::npos) out += digits.substr(dot);
  return out;
}

std::string fmtN(double x) {
  if (std::isnan(x) || x == 0) x = 0;  // also turns -0 into 0
  std::string fixed = toFixedShortest(x, 2);
  // The sign must come off first, or it would count as a digit and "-123456" would become
  // "-,123,456".
  if (fixed[0] == '-') return "-" + groupThousands(fixed.substr(1));
  return groupThousands(fixed);
}

std::string NGN(double x) {
  if (std::isnan(x)) x = 0;
  return (x < 0 ? "-\xE2\x82\xA6" : "\xE2\x82\xA6") + fmtN(std::fabs(x));
}

std::string NGNk(double x) {
  if (std::isnan(x)) x = 0;
  double a = std::fabs(x);
  std::string text;
  if (a >= 1000000) {
    // Trailing zeros go, then a bare point: 1,380,000 gives "1.38m" and 10,000,000 goes "10.00",
    // "10.", "10m". The point stops the loop before it reaches the zeros of the whole part.
    text = toFixedExact(a / 1000000, 2);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    text += "m";
  } else if (a >= 1000) {
    text = toFixedExact(a / 1000, 0) + "k";
  } else {
    text = toFixedExact(a, 0);
  }
  return (x < 0 ? "-\xE2\x82\xA6" : "\xE2\x82\xA6") + text;
}

std::string fmtN(const Amount& x) {
  std::string fixed = x.fixed2();
  if (fixed[0] == '-') return "-" + groupThousands(fixed.substr(1));
  return groupThousands(fixed);
}

std::string NGN(const Amount& x) {
  return (x.negative() ? "-\xE2\x82\xA6" : "\xE2\x82\xA6") + fmtN(x.negative() ? -x : x);
}

std::string NGNk(const Amount& x) {
  return NGNk(x.toDouble());
}

bool tooLarge(const Amount& a) {
  // As it will be recorded, to the kobo: 999,999,999,999.995 is a trillion.
  return a.roundedHalfUp(2) >= Amount::of(1e12);
}

}  // namespace dw
