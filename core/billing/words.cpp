/*
 * Spells whole numbers in English and builds the naira and kobo sentence from them. words splits a
 * number into billions, millions, thousands and a rest, and group spells each part below 1,000.
 * nairaWords rounds first, then reads both parts from the fixed decimal text, so no double is
 * involved in the split.
 */
#include "billing/words.h"

#include <charconv>

#include "base/plain_text.h"

namespace dw {

namespace {

constexpr const char* kUnits[] = {"",        "one",     "two",       "three",    "four",
                                  "five",    "six",     "seven",     "eight",    "nine",
                                  "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                  "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr const char* kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                 "fifty", "sixty", "seventy", "eighty", "ninety"};

// A group below 1,000: "three hundred and twenty-six"; 0 gives "".
std::string group(int64_t n) {
  std::string out;
  if (n >= 100) {
    out = std::string(kUnits[n / 100]) + " hundred";
    n %= 100;
    if (n) out += " and ";
  }
  if (n >= 20) {
    out += kTens[n / 10];
    if (n % 10) out += std::string("-") + kUnits[n % 10];
  } else {
    // Numbers below 20 have their own word. After an exact hundred n is 0 and the empty first
    // entry adds nothing, so 300 stays "three hundred".
    out += kUnits[n];
  }
  return out;
}

}  // namespace

std::string words(int64_t n) {
  if (n < 0 || n > kLargestInWords) return "";
  if (n == 0) return "zero";
  struct Scale {
    int64_t size;
    const char* name;
  };
  std::string out;
  // Largest scale first, each leaving its remainder to the next. The upper limit on n keeps every
  // quotient below 1,000, as group needs: 1,326,500 splits into 1 million, 326 thousand and 500.
  for (Scale s :
       {Scale{1'000'000'000, "billion"}, Scale{1'000'000, "million"}, Scale{1'000, "thousand"}}) {
    if (n < s.size) continue;
    if (!out.empty()) out += ", ";
    out += group(n / s.size) + " " + s.name;
    n %= s.size;
  }
  if (n) {
    // A rest below 100 is joined with "and", a larger one with a comma: 1,005 is "one thousand and
    // five", 1,500 is "one thousand, five hundred".
    if (!out.empty()) out += n < 100 ? " and " : ", ";
    out += group(n);
  }
  return out;
}

std::optional<std::string> nairaWords(const Amount& x) {
  Amount kobo = x.roundedHalfUp(2);
  // Tested after rounding, since 999,999,999,999.995 becomes a trillion. The check also keeps
  // naira within what words can spell, so text is not empty when its first letter is raised.
  if (kobo.negative() || kobo >= Amount::of(1e12)) return std::nullopt;
  // Within 0 .. 10^12 naira both parts are small whole numbers.
  std::string fixed = kobo.fixed2();
  size_t dot = fixed.find('.');
  int64_t naira = 0, k = 0;
  std::from_chars(fixed.data(), fixed.data() + dot, naira);
  // Two decimals are always written, so "21.05" gives 5 kobo and "21.50" gives 50.
  std::from_chars(fixed.data() + dot + 1, fixed.data() + fixed.size(), k);
  std::string text = words(naira);
  text[0] = upperAscii(text.substr(0, 1))[0];
  text += " naira";
  if (k) text += ", " + words(k) + " kobo";
  return text + " only";
}

}  // namespace dw
