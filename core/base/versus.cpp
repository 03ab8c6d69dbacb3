#include "base/versus.h"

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
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at = 0; at < name.size();) {
    if (size_t n = separatorAt(name, at)) {
      parts.push_back(name.substr(start, at - start));
      at += n;
      start = at;
    } else {
      at += spaceAt(name, at) ? spaceAt(name, at) : 1;
    }
  }
  parts.push_back(name.substr(start));
  return parts;
}

}  // namespace dw
