#include "base/decimal.h"

#include <charconv>
#include <cmath>

namespace dw {

// Rounds a non-negative decimal text ("123.4567", "5", ".5" never occurs) to
// `places` decimals, half up, and returns it with exactly that many decimals.
static std::string roundDecimalText(const std::string& text, int places) {
  size_t dot = text.find('.');
  std::string intPart = dot == std::string::npos ? text : text.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
  bool up = static_cast<int>(frac.size()) > places && frac[places] >= '5';
  frac.resize(places, '0');
  std::string digits = intPart + frac;
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  size_t intLen = digits.size() - places;
  return places > 0 ? digits.substr(0, intLen) + "." + digits.substr(intLen) : digits;
}

std::string toFixedExact(double x, int places) {
  if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x < 0 ? "-Infinity" : "Infinity");
  // The digits past places + 40 cannot turn a value that lies below a tie
  // into one at or above it for the magnitudes shown here. to_chars writes
  // a point whatever the process locale.
  char buf[512];
  auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, places + 40);
  std::string r = roundDecimalText(std::string(buf, res.ptr), places);
  return std::signbit(x) && x != 0 ? "-" + r : r;
}

std::string toFixedShortest(double x, int places) {
  if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x < 0 ? "-Infinity" : "Infinity");
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed);
  std::string r = roundDecimalText(std::string(buf, res.ptr), places);
  return std::signbit(x) && x != 0 ? "-" + r : r;
}

double roundHalfUp(double x) {
  if (!std::isfinite(x)) return x;
  double r = std::floor(x);
  return x - r >= 0.5 ? r + 1 : r;
}

void appendJsonNumber(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  char buf[64];
  if (x == std::floor(x) && std::fabs(x) < 9007199254740992.0) {
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(x));
    out.append(buf, res.ptr);
    return;
  }
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  out.append(buf, res.ptr);
}

std::string jsonNumber(double x) {
  std::string out;
  appendJsonNumber(out, x);
  return out;
}

}  // namespace dw
