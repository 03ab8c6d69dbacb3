#include "search/extract.h"

#include <set>

#include "base/text.h"
#include "search/search_tokens.h"

namespace dw {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

bool space(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v';
}

// `text` from `from` to `to`, escaped, its runs of spaces made one, the
// ranges found (within it) marked.
void appendMarked(std::string& out, std::string_view text, size_t from, size_t to,
                  const std::vector<std::pair<size_t, size_t>>& found) {
  auto next = found.begin();
  while (next != found.end() && next->second <= from) ++next;
  bool spaced = false;
  for (size_t i = from; i < to;) {
    if (next != found.end() && i == next->first) {
      out += "<mark>";
      appendEscaped(out, text.substr(i, next->second - i));
      out += "</mark>";
      i = next->second;
      ++next;
      spaced = false;
      continue;
    }
    if (space(text[i])) {
      if (!spaced) out += ' ';
      spaced = true;
      ++i;
      continue;
    }
    spaced = false;
    size_t end = next != found.end() ? std::min(to, next->first) : to;
    // A leader of dots or rules (".........", "______") is shown short.
    size_t same = i;
    while (same < end && text[same] == text[i]) ++same;
    if (same - i > 3 && (text[i] == '.' || text[i] == '_' || text[i] == '-')) {
      out += kEllipsis;
      i = same;
      continue;
    }
    size_t run = i;
    while (run < end && !space(text[run])) ++run;
    appendEscaped(out, text.substr(i, run - i));
    i = run;
  }
}

// How far an extract's ends look for the edge of the word they fall in
// before they cut the word.
constexpr size_t kWordReach = 24;

bool continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Back from `at` to the start of the word it is in, or, in a word longer
// than kWordReach, to the start of a character.
size_t wordStart(std::string_view text, size_t at) {
  for (size_t i = at; i > 0 && at - i < kWordReach; --i)
    if (space(text[i - 1])) return i;
  while (at > 0 && continuation(text[at])) --at;
  return at;
}

// On from `at` to the end of the word it is in, likewise.
size_t wordEnd(std::string_view text, size_t at) {
  for (size_t i = at; i < text.size() && i - at < kWordReach; ++i)
    if (space(text[i])) return i;
  while (at < text.size() && continuation(text[at])) ++at;
  return at;
}

size_t skipSpaces(std::string_view text, size_t at, size_t to) {
  while (at < to && space(text[at])) ++at;
  return at;
}

}  // namespace

std::vector<std::pair<size_t, size_t>> foundRanges(std::string_view text, const SearchQuery& q) {
  std::vector<std::pair<size_t, size_t>> out;
  forEachToken(text, [&](std::string_view folded, size_t start, size_t end) {
    if (q.matches(folded)) out.emplace_back(start, end);
    return true;
  });
  return out;
}

Html extractOf(std::string_view text, const SearchQuery& q, size_t width) {
  std::vector<std::pair<size_t, size_t>> found;
  std::vector<int> groups;
  forEachToken(text, [&](std::string_view folded, size_t start, size_t end) {
    if (int g = q.groupOf(folded); g >= 0) {
      found.emplace_back(start, end);
      groups.push_back(g);
    }
    return true;
  });
  // The window that holds the most of the query's groups, the earliest of
  // those.
  size_t best = 0, bestCount = 0;
  for (size_t i = 0; i < found.size(); ++i) {
    std::set<int> seen;
    for (size_t j = i; j < found.size() && found[j].second <= found[i].first + width; ++j)
      seen.insert(groups[j]);
    if (seen.size() > bestCount) {
      bestCount = seen.size();
      best = i;
    }
  }
  size_t from = 0;
  if (!found.empty() && found[best].first > width / 3)
    from = wordStart(text, found[best].first - width / 3);
  size_t last = text.size();
  while (last > 0 && space(text[last - 1])) --last;
  from = skipSpaces(text, from, last);
  size_t to = from + width >= last ? last : wordEnd(text, from + width);
  while (to > from && space(text[to - 1])) --to;
  std::string out;
  if (from > 0) out += kEllipsis;
  appendMarked(out, text, from, to, found);
  if (to < last) out += kEllipsis;
  return Html::trusted(std::move(out));
}

}  // namespace dw
