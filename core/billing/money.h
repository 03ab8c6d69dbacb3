// Reading typed amounts and writing naira.
#pragma once

#include <string>
#include <string_view>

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

// A whole number of kobo: ×100, rounded half up, ÷100.
double roundKobo(double naira);

// Writes the digits of a non-negative decimal text with comma thousands
// separators ("1234567.50" → "1,234,567.50").
std::string groupThousands(std::string_view digits);

}  // namespace dw
