#include "documents/name_rules.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>

#include "base/plain_text.h"
#include "documents/regex.h"

namespace dw {

namespace {

template <class Test>
bool anyChar(std::string_view s, Test test) {
  for (int32_t i = 0, n = static_cast<int32_t>(s.size()); i < n;) {
    UChar32 c;
    U8_NEXT(s.data(), i, n, c);
    // U8_NEXT gives a negative value for malformed UTF-8, which is never put to the test.
    if (c >= 0 && test(c)) return true;
  }
  return false;
}

// Maps every code point of `s` (or only the first, with `firstOnly`).
template <class Map>
std::string mapChars(std::string_view s, Map map, bool firstOnly = false) {
  std::string out;
  out.reserve(s.size());
  for (int32_t i = 0, n = static_cast<int32_t>(s.size()); i < n;) {
    int32_t start = i;
    UChar32 c;
    U8_NEXT(s.data(), i, n, c);
    // Malformed bytes are copied as they stand, and so is everything after the first code point
    // under `firstOnly`.
    if (c < 0 || (firstOnly && start > 0)) {
      out.append(s.substr(start, i - start));
      continue;
    }
    char buf[U8_MAX_LENGTH];
    int32_t len = 0;
    U8_APPEND_UNSAFE(buf, len, map(c));
    out.append(buf, len);
  }
  return out;
}

bool isMinorWord(std::string_view w) {
  static constexpr std::array<std::string_view, 8> kMinor = {"of", "and", "the", "for",
                                                             "in", "on",  "at",  "v"};
  for (auto m : kMinor)
    if (w == m) return true;
  return false;
}

// The word with its first letter capitalised, looking past one opening
// bracket or quote; a word that starts with anything else stays as it is.
std::string capitalise(std::string_view w) {
  static constexpr std::array<std::string_view, 5> kOpeners = {"(", "\"", "'", "\u2018", "\u201C"};
  // The call to itself takes openers off one at a time, so a bracket followed by a quote is passed
  // over too.
  for (auto o : kOpeners)
    if (w.starts_with(o)) return std::string(o) + capitalise(w.substr(o.size()));
  if (!anyChar(firstChars(w, 1), [](UChar32 c) { return u_isalpha(c); })) return std::string(w);
  return mapChars(
      w, [](UChar32 c) { return u_toupper(c); }, true);
}

// A word of a name in capitals made title case: each part of a joined name
// ("ADEBAYO-WILLIAMS") capitalised when the word starts with a letter.
std::string capitaliseName(std::string_view w) {
  std::string out = capitalise(w);
  if (out == w) return out;  // starts with no letter: as it is
  for (size_t dash = out.find('-'); dash != std::string::npos; dash = out.find('-', dash + 1)) {
    size_t next = dash + 1;
    out = out.substr(0, next) + capitalise(std::string_view(out).substr(next));
  }
  return out;
}

}  // namespace

std::string titleCase(std::string_view text) {
  static const Regex kLimited(R"(\bLimited\b)");
  std::string_view t = trim(text);
  if (anyChar(t, [](UChar32 c) { return u_islower(c); })) return std::string(t);

  std::string lower = mapChars(flatten(t), [](UChar32 c) { return u_tolower(c); });
  std::string out;
  size_t start = 0;
  for (bool first = true; start <= lower.size(); first = false) {
    size_t end = lower.find(' ', start);
    if (end == std::string::npos) end = lower.size();
    std::string_view w = std::string_view(lower).substr(start, end - start);
    if (!first) out += ' ';
    out += !first && isMinorWord(w) ? std::string(w) : capitaliseName(w);
    start = end + 1;
  }
  return kLimited.replaceFirst(out, "Ltd");
}

std::string cleanParty(std::string_view raw) {
  static const Regex kLeaders(R"([.\x{2026}_-]{2,})");
  static const Regex kTwo(R"(\b2\s*[.)])");
  static const Regex kThree(R"(\b3\s*[.)])");
  static const Regex kFirstNumber(R"(^\s*1\s*[.)]\s*)");
  static const Regex kNextNumber(R"(\s\d\s*[.)]\s)");
  static const Regex kBracketed(R"(\([^)]*\))");
  static const Regex kFinalMark(R"([,;:]$)");

  std::string s(trim(kLeaders.replaceAll(flatten(raw), " ")));
  // Counted before the next steps remove the numbers. "1. ALPHA PLC 2. BETA PLC" sets `plural`,
  // loses its "1. ", is cut before " 2. " to "ALPHA PLC", and ends as "Alpha Plc & Anor".
  bool many = kThree.test(s), plural = kTwo.test(s);
  s = kFirstNumber.replaceFirst(s, "");
  if (auto m = kNextNumber.find(s)) s.resize(m->start());
  // Notes go before the final mark, since "ALPHA PLC, (Claimant)" shows its comma at the end only
  // then. Their lower-case letters would also stop titleCase from recasing the name.
  s = kFinalMark.replaceFirst(trim(flatten(kBracketed.replaceAll(s, ""))), "");
  // The limit applies to the name alone, so a long name cannot push the suffix off.
  std::string name = titleCase(firstChars(s, 90));
  if (many) return name + " & Ors";
  if (plural) return name + " & Anor";
  return name;
}

}  // namespace dw
