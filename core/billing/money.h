// Reading typed amounts and writing naira.
#pragma once

#include <string>
#include <string_view>

#include "billing/amount.h"

namespace dw {

// `num`: commas, naira signs and white space removed, then the longest
// leading decimal number (sign, digits, point, exponent). NaN when no number
// leads the text or it is too large to hold. "1,5" reads as 15.
double num(std::string_view typed);

// `fmtN`: en-NG grouping and exactly two decimals, rounded half away from
// zero on the shortest decimal form (1.005 → "1.01"); NaN reads as 0.
std::string fmtN(double x);

// `NGN`: "-" when below zero, "₦", then fmtN of the magnitude.
std::string NGN(double x);

// `NGNk`: compact naira for the case list: ₦1.38m, ₦406k, ₦999.
std::string NGNk(double x);

// The same for exact amounts: fmtN and NGN round the exact decimal half away
// from zero; NGNk rounds the nearest double, as it does for any number.
std::string fmtN(const Amount& x);
std::string NGN(const Amount& x);
std::string NGNk(const Amount& x);

// Typed amounts of one trillion naira or more, once rounded to the kobo, are
// refused: a receipt writes its amount in words, and the words stop below a
// trillion.
bool tooLarge(const Amount& a);
inline constexpr std::string_view kTooLarge =
    "Enter an amount below one trillion naira (\xE2\x82\xA6"
    "1,000,000,000,000).";

// Writes the digits of a non-negative decimal text with comma thousands
// separators ("1234567.50" → "1,234,567.50").
std::string groupThousands(std::string_view digits);

}  // namespace dw
