// Amount: naira held exactly, as a whole number of 10^-12 naira. The saved
// records keep naira as doubles; the ledger rules turn each into the decimal
// it was typed as (its shortest round-trip form, so 0.1 is one tenth) and
// add, multiply and round in decimal, so no binary drift can reach a total,
// VAT, a balance or a status. A result with more than twelve decimals of a
// naira is rounded there, half away from zero; beyond ±10^25 naira an
// amount stays at that bound instead of overflowing.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace dw {

class Amount {
 public:
  constexpr Amount() = default;

  // The decimal a double stands for; NaN and infinities count as 0.
  static Amount of(double naira);
  static Amount ofKobo(int64_t kobo);
  // The exact product of two typed decimals (hours × rate).
  static Amount product(double a, double b);

  // This amount times a typed decimal (fees × a VAT rate).
  Amount times(double factor) const;
  // Rounded to `places` decimals, halves up (towards +infinity): 0 gives
  // whole naira, 2 the kobo (×100, rounded to a whole number, ÷100).
  Amount roundedHalfUp(int places) const;

  // The double nearest this amount, for the saved records.
  double toDouble() const;
  // Two decimals, rounded half away from zero, with "-" before a negative
  // amount (also one that rounds to "0.00"). No grouping.
  std::string fixed2() const;

  Amount operator+(Amount b) const;
  Amount operator-(Amount b) const;
  Amount operator-() const { return Amount() - *this; }
  Amount& operator+=(Amount b) { return *this = *this + b; }
  Amount& operator-=(Amount b) { return *this = *this - b; }
  auto operator<=>(const Amount&) const = default;

  bool positive() const { return units_ > 0; }
  bool negative() const { return units_ < 0; }
  bool zero() const { return units_ == 0; }

 private:
  using Units = __int128;
  explicit constexpr Amount(Units u) : units_(u) {}
  Units units_ = 0;
};

}  // namespace dw
