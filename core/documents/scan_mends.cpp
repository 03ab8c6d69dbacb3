/*
 * Repairs recognised text by narrow pattern tests, changing a character only when its neighbours
 * or its whole part suggest a misreading. The functions do not call one another, and each returns
 * a new string. Letters to digits and digits to letters are opposite repairs, so a suit number and
 * a name must each go to its own function.
 */
#include "documents/scan_mends.h"

#include <cctype>

#include "documents/regex.h"

namespace dw {

namespace {

bool lookAlike(char c) {
  return c == 'O' || c == 'o' || c == 'I' || c == 'l' || c == 'L' || c == '|' || c == 'S' ||
         c == 's';
}

// Call it only for what lookAlike accepts: the default stands for S and s, but would turn any
// other character into 5 too.
char digitFor(char c) {
  switch (c) {
    case 'O':
    case 'o':
      return '0';
    case 'I':
    case 'l':
    case 'L':
    case '|':
      return '1';
    default:
      return '5';
  }
}

}  // namespace

std::string mendScanLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    bool broken = end != std::string_view::npos;
    std::string_view line = text.substr(start, broken ? end - start : std::string_view::npos);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    // A mark standing apart: after a space, and no letter, digit or part of
    // a wider character.
    if (line.size() >= 3) {
      unsigned char last = static_cast<unsigned char>(line.back());
      char before = line[line.size() - 2];
      if (last < 0x80 && !std::isalnum(last) && (before == ' ' || before == '\t')) {
        line.remove_suffix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
      }
    }
    out += line;
    // Only a newline that was there is written back, so the line count and an unended last line
    // survive.
    if (broken) out += '\n';
    start = broken ? end + 1 : text.size();
  }
  return out;
}

std::string mendSuitDigits(std::string_view suit) {
  std::string out(suit);
  // Starting at the first slash leaves the prefix alone; a text without a slash comes back
  // unchanged.
  size_t start = out.find('/');
  while (start != std::string::npos) {
    size_t end = out.find('/', start + 1);
    if (end == std::string::npos) end = out.size();
    int digits = 0, alike = 0;
    for (size_t i = start + 1; i < end; ++i) {
      if (std::isdigit(static_cast<unsigned char>(out[i])))
        ++digits;
      else if (lookAlike(out[i]))
        ++alike;
    }
    // "2O26" has 3 digits and 1 look-alike, filling its 4 characters, so it is mended; "SOL" has
    // no digit and stays.
    if (digits > 0 && digits + alike == static_cast<int>(end - start - 1) && digits >= alike)
      for (size_t i = start + 1; i < end; ++i)
        if (lookAlike(out[i])) out[i] = digitFor(out[i]);
    // The slash that ends this part opens the next; mending swaps one character for one, so
    // positions hold.
    start = end < out.size() ? end : std::string::npos;
  }
  return out;
}

std::string mendNameLetters(std::string_view name) {
  std::string out(name);
  auto letter = [&](size_t i) {
    return i < out.size() && std::isalpha(static_cast<unsigned char>(out[i]));
  };
  auto digit = [&](size_t i) {
    return i < out.size() && std::isdigit(static_cast<unsigned char>(out[i]));
  };
  for (size_t start = 0; start < out.size();) {
    size_t end = start;
    while (end < out.size() && std::isalnum(static_cast<unsigned char>(out[end]))) ++end;
    int letters = 0;
    bool lone = true;  // every digit stands alone among letters
    for (size_t i = start; i < end; ++i) {
      if (letter(i))
        ++letters;
      else if (out[i] != '0' && out[i] != '1' && out[i] != '5')
        lone = false;
      else if (i == start || digit(i - 1) || digit(i + 1))
        lone = false;
    }
    // Fewer letters than characters means a digit is present: "Adeyem1" has 6 letters in 7.
    if (lone && letters >= 3 && letters < static_cast<int>(end - start))
      for (size_t i = start + 1; i < end; ++i) {
        if (!digit(i)) continue;
        // The character before is a letter, since lone rules out a leading digit and digit pairs.
        // "ADEYEM1" gets I, "Adeyem1" gets i.
        bool upper = std::isupper(static_cast<unsigned char>(out[i - 1])) &&
                     (!letter(i + 1) || std::isupper(static_cast<unsigned char>(out[i + 1])));
        char plain = out[i] == '0' ? 'o' : out[i] == '1' ? 'i' : 's';
        out[i] = upper ? static_cast<char>(std::toupper(plain)) : plain;
      }
    // Step over a separator, or the loop would stay on it for ever.
    start = end == start ? end + 1 : end;
  }
  return out;
}

std::string mendVersus(std::string_view name) {
  // The lookarounds keep the neighbouring letters out of the match, so only the separator and its
  // spaces are replaced.
  static const Regex kBroken(R"((?<=\w)\s+(?:[vV]\s*[,:;]|[vV]\s+\.|[yY]\.)\s+(?=\w))");
  return kBroken.replaceAll(name, " v. ");
}

}  // namespace dw
