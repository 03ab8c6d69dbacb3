/*
 * Reads a typed date by cutting it into runs of digits and letters, insisting on three, and
 * letting their kinds and the first one's length decide which is day, month and year. The helpers
 * report a bad part as 0 or -1 instead of failing themselves, and `real` turns those into a
 * refusal, so each accepted order of parts passes the same calendar check.
 */
#include "base/typed_date.h"

#include <cctype>
#include <vector>

#include "base/plain_text.h"

namespace dw {

namespace {

struct Part {
  std::string text;
  bool digits = false;
};

// Runs of digits and of letters; anything else separates them. A day's
// ordinal ending ("2nd") goes with its digits.
std::vector<Part> partsOf(std::string_view text) {
  std::vector<Part> parts;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c) || std::isalpha(c)) {
      bool digits = std::isdigit(c);
      size_t j = i;
      while (j < text.size() && (digits ? std::isdigit(static_cast<unsigned char>(text[j]))
                                        : std::isalpha(static_cast<unsigned char>(text[j]))))
        ++j;
      std::string run(text.substr(i, j - i));
      // The ending is dropped whenever the part before it is digits, so "2nd" and "2 nd" both
      // leave just "2".
      if (!digits && !parts.empty() && parts.back().digits) {
        std::string lower = lowerAscii(run);
        if (lower == "st" || lower == "nd" || lower == "rd" || lower == "th") {
          i = j;
          continue;
        }
      }
      parts.push_back({run, digits});
      i = j;
    } else if (c == '/' || c == '.' || c == '-' || c == ',' || c == ' ') {
      ++i;
    } else {
      // Any other character, such as a colon, discards the parts already found; the empty list
      // then fails the count of three.
      return {};
    }
  }
  return parts;
}

// 1..12 for a month's name or its abbreviation of three letters or more.
int monthOf(const std::string& word) {
  // One or two letters could fit several months: "Ma" begins both March and May.
  if (word.size() < 3) return 0;
  std::string lower = lowerAscii(word);
  for (int m = 1; m <= 12; ++m) {
    std::string name = lowerAscii(std::string(monthName(m)));
    if (name.compare(0, lower.size(), lower) == 0) return m;
  }
  return 0;
}

int number(const Part& p, size_t maxDigits) {
  // The limit on length also keeps `std::stoi` within range, so long digit runs are refused
  // without an exception.
  if (!p.digits || p.text.empty() || p.text.size() > maxDigits) return -1;
  return std::stoi(p.text);
}

int yearOf(const Part& p) {
  // Only two or four digits make a year: "26" is 2026, while "026" gives -1.
  if (!p.digits || (p.text.size() != 2 && p.text.size() != 4)) return -1;
  int y = std::stoi(p.text);
  return p.text.size() == 2 ? 2000 + y : y;
}

std::optional<CivilDate> real(int y, int m, int d) {
  if (y < 1 || m < 1 || m > 12 || d < 1) return std::nullopt;
  CivilDate date{y, m, d};
  // A day past the month's end comes back as another date.
  auto again = parseIsoDate(iso(date));
  return again && *again == date ? again : std::nullopt;
}

}  // namespace

std::optional<CivilDate> parseTypedDate(std::string_view text) {
  std::vector<Part> p = partsOf(trim(text));
  if (p.size() != 3) return std::nullopt;
  if (p[0].digits && p[1].digits && p[2].digits) {
    // Four digits are the only sign of a leading year; "26-03-02" is therefore read day first, as
    // 26 March 2002.
    if (p[0].text.size() == 4)  // year first, as saved
      return real(yearOf(p[0]), number(p[1], 2), number(p[2], 2));
    return real(yearOf(p[2]), number(p[1], 2), number(p[0], 2));
  }
  if (p[0].digits && !p[1].digits && p[2].digits)
    return real(yearOf(p[2]), monthOf(p[1].text), number(p[0], 2));
  if (!p[0].digits && p[1].digits && p[2].digits)
    return real(yearOf(p[2]), monthOf(p[0].text), number(p[1], 2));
  return std::nullopt;
}

std::string typedDateValue(std::string_view text) {
  auto d = parseTypedDate(text);
  return d ? iso(*d) : std::string(trim(text));
}

std::string dateFieldText(std::string_view date) {
  return parseIsoDate(date) ? fmtDate(date) : std::string(date);
}

}  // namespace dw
