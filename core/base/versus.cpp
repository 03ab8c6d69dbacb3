#include "base/versus.h"

#include <algorithm>

#include "base/plain_text.h"

namespace dw {

namespace {

// The length of the white space run at `at`.
size_t spaceRun(std::string_view s, size_t at) {
  size_t start = at;
  while (at < s.size()) {
    size_t n = spaceAt(s, at);
    if (!n) break;
    at += n;
  }
  return at - start;
}

// The length of a separator at `at` (white space, v or vs, an optional
// full stop, white space), or 0.
size_t separatorAt(std::string_view s, size_t at) {
  size_t lead = spaceRun(s, at);
  if (!lead) return 0;
  size_t i = at + lead;
  if (i >= s.size() || (s[i] != 'v' && s[i] != 'V')) return 0;
  ++i;
  for (bool withS : {true, false}) {
    size_t j = i;
    if (withS) {
      if (j >= s.size() || (s[j] != 's' && s[j] != 'S')) continue;
      ++j;
    }
    if (j < s.size() && s[j] == '.') ++j;
    if (size_t trail = spaceRun(s, j)) return j + trail - at;
  }
  return 0;
}

}  // namespace

std::vector<std::string_view> versusParts(std::string_view name) {
  struct Separator {
    size_t at, length;
    std::string_view word;
    bool initialLike;  // "V" or "V.": also how a middle initial is written
  };
  std::vector<Separator> found;
  for (size_t at = 0; at < name.size();) {
    if (size_t n = separatorAt(name, at)) {
      std::string_view word = trim(name.substr(at, n));
      found.push_back({at, n, word, word == "V" || word == "V."});
      at += n;
    } else {
      at += spaceAt(name, at) ? spaceAt(name, at) : 1;
    }
  }
  // "Victor V. Okafor v. Eko Ltd": where a name has a separator that cannot
  // be an initial, a capital V stands inside a name. Where every one could
  // be, and there are several, a "V." after a single word ("VICTOR V.
  // OKAFOR V. EKO LTD") is that word's initial.
  bool unambiguous =
      std::any_of(found.begin(), found.end(), [](auto& f) { return !f.initialLike; });
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (const Separator& f : found) {
    std::string_view before = trim(name.substr(start, f.at - start));
    bool initial = f.initialLike && (unambiguous || (found.size() > 1 && f.word == "V." &&
                                                     before.find(' ') == std::string_view::npos));
    if (initial) continue;
    parts.push_back(name.substr(start, f.at - start));
    start = f.at + f.length;
  }
  parts.push_back(name.substr(start));
  return parts;
}

}  // namespace dw
