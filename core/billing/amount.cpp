#include "billing/amount.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace dw {

namespace {

using Units = __int128;

constexpr int kPlaces = 12;  // units are 10^-12 naira

constexpr Units pow10(int n) {
  Units p = 1;
  while (n-- > 0) p *= 10;
  return p;
}
constexpr Units kOne = pow10(kPlaces);
// ±10^25 naira: the sum of two amounts within it cannot overflow.
constexpr Units kBound = pow10(37);

Units clamp(Units u) {
  return u > kBound ? kBound : u < -kBound ? -kBound : u;
}

// x ÷ 10^k, rounded half away from zero.
Units divRound(Units x, int k) {
  if (k > 38) return 0;  // |x| < 1.7 × 10^38 < half of 10^39
  Units p = pow10(k);
  Units q = x / p, r = x % p;
  if (r < 0) r = -r;
  if (2 * r >= p) q += x < 0 ? -1 : 1;
  return q;
}

// x × 10^e, rounded half away from zero when e < 0, kept within the bound.
Units scaled(Units x, int e) {
  if (e < 0) return clamp(divRound(x, -e));
  Units out = x;
  for (; e > 0 && out != 0; --e)
    if (__builtin_mul_overflow(out, Units(10), &out) || out > kBound || out < -kBound)
      return x < 0 ? -kBound : kBound;
  return clamp(out);
}

// A finite double as digits × 10^exponent, from its shortest round-trip form
// (to_chars writes it the same whatever the process locale).
struct Decimal {
  int64_t digits = 0;  // at most 17 digits, signed
  int exponent = 0;
};

Decimal decimalOf(double x) {
  if (!std::isfinite(x) || x == 0) return {};
  if (x == std::trunc(x) && std::fabs(x) < 1e15) return {static_cast<int64_t>(x), 0};
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  std::string_view text(buf, res.ptr - buf);  // "1.2345e+05"
  size_t e = text.find('e');
  int64_t digits = 0;
  int fraction = 0;
  bool afterPoint = false;
  for (char ch : text.substr(0, e)) {
    if (ch == '.') {
      afterPoint = true;
      continue;
    }
    digits = digits * 10 + (ch - '0');
    if (afterPoint) ++fraction;
  }
  int exp = 0;
  std::string_view expText = text.substr(e + 1);
  if (expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exp);
  return {x < 0 ? -digits : digits, exp - fraction};
}

std::string digitsOf(Units u) {  // u ≥ 0
  std::string out;
  do {
    out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
    u /= 10;
  } while (u > 0);
  return out;
}

}  // namespace

Amount Amount::of(double naira) {
  Decimal d = decimalOf(naira);
  return Amount(scaled(d.digits, d.exponent + kPlaces));
}

Amount Amount::ofKobo(int64_t kobo) {
  return Amount(Units(kobo) * pow10(kPlaces - 2));
}

Amount Amount::product(double a, double b) {
  Decimal x = decimalOf(a), y = decimalOf(b);
  // Two 17-digit numbers multiply within 10^34.
  return Amount(scaled(Units(x.digits) * y.digits, x.exponent + y.exponent + kPlaces));
}

Amount Amount::times(double factor) const {
  Decimal d = decimalOf(factor);
  Units x = units_;
  int e = d.exponent;
  Units out;
  // Only a vast amount times a factor of many digits overflows: it gives up
  // its last digits, which lie far below the kobo.
  while (__builtin_mul_overflow(x, Units(d.digits), &out)) {
    if (e >= 0) return Amount((x < 0) != (d.digits < 0) ? -kBound : kBound);
    x = divRound(x, 1);
    ++e;
  }
  return Amount(scaled(out, e));
}

Amount Amount::roundedHalfUp(int places) const {
  Units step = pow10(kPlaces - places);
  Units q = units_ / step, r = units_ % step;
  if (r < 0) {
    q -= 1;
    r += step;
  }
  if (2 * r >= step) q += 1;
  return Amount(clamp(q * step));
}

double Amount::toDouble() const {
  Units a = units_ < 0 ? -units_ : units_;
  std::string text = digitsOf(a / kOne) + "." + digitsOf(a % kOne + kOne).substr(1);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return units_ < 0 ? -v : v;
}

std::string Amount::fixed2() const {
  Units a = divRound(units_ < 0 ? -units_ : units_, kPlaces - 2);
  std::string kobo = digitsOf(a % 100 + 100).substr(1);
  return (units_ < 0 ? "-" : "") + digitsOf(a / 100) + "." + kobo;
}

Amount Amount::operator+(Amount b) const {
  return Amount(clamp(units_ + b.units_));
}

Amount Amount::operator-(Amount b) const {
  return Amount(clamp(units_ - b.units_));
}

}  // namespace dw
