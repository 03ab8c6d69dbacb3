// Writing numbers with a fixed count of decimals, the two ways the views need:
// rounding the exact binary value (as JavaScript's toFixed does), or rounding
// the shortest decimal form that reads back as the same number (as a locale
// number format does, so 1.005 shows as 1.01). Ties go away from zero.
#pragma once

#include <string>

namespace dw {

// `x` with `places` decimals, rounded on its exact binary value, ties away
// from zero. "-" leads a negative result, also "-0.00".
std::string toFixedExact(double x, int places);

// `x` with `places` decimals, rounded on its shortest round-trip decimal
// form, ties away from zero. "-" leads a negative result, also "-0.00".
std::string toFixedShortest(double x, int places);

// Math.round: the nearest whole number, halves towards +infinity.
double roundHalfUp(double x);

// A number as JSON.stringify writes it: whole numbers without a fraction,
// others in their shortest round-trip form; "null" when not finite.
void appendJsonNumber(std::string& out, double x);
// The same, as a text of its own.
std::string jsonNumber(double x);

}  // namespace dw
