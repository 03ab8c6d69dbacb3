#include "search/search_query.h"

#include "search/search_tokens.h"

namespace dw {

namespace {

bool digits(std::string_view folded) {
  return !folded.empty() && folded[0] >= '0' && folded[0] <= '9';
}

// A word typed before the last matches the start of longer ones only when
// it is long enough to be rare: a short whole word ("for", "Ola") matches
// itself, since as a start it would match most of the practice.
std::vector<QueryToken> tokensOf(std::string_view text, bool prefixes) {
  std::vector<QueryToken> out;
  forEachToken(text, [&](std::string_view folded, size_t, size_t) {
    out.push_back(
        {std::string(folded), prefixes && !digits(folded) && folded.size() >= kEarlierPrefixFrom});
    return true;
  });
  return out;
}

std::string quoted(const QueryToken& t) {
  return "\"" + t.folded + "\"" + (t.prefix ? "*" : "");
}

// One group as the index's query: a phrase is its tokens in order; a typed
// word's tokens are those tokens within a few words of each other (a suit
// number's parts with another part between them).
std::string groupMatch(const std::vector<QueryToken>& group, bool phrase) {
  if (group.size() == 1) return quoted(group[0]);
  std::string out;
  if (phrase) {
    out = "\"";
    for (size_t i = 0; i < group.size(); ++i) out += (i ? " " : "") + group[i].folded;
    return out + "\"";
  }
  out = "NEAR(";
  for (size_t i = 0; i < group.size(); ++i) out += (i ? " " : "") + quoted(group[i]);
  return out + ", " + std::to_string(group.size()) + ")";
}

}  // namespace

bool startsWords(std::string_view folded) {
  return folded.size() >= (digits(folded) ? kDigitsPrefixFrom : kPrefixFrom);
}

int SearchQuery::groupOf(std::string_view folded) const {
  for (size_t g = 0; g < groups.size(); ++g)
    for (const auto& t : groups[g])
      if (t.prefix ? folded.starts_with(t.folded) : folded == t.folded) return static_cast<int>(g);
  return -1;
}

bool SearchQuery::placesMatter() const {
  for (const auto& group : groups)
    if (group.size() > 1) return true;
  return false;
}

bool SearchQuery::holdsIn(std::string_view text) const {
  std::vector<std::string> tokens;
  forEachToken(text, [&](std::string_view folded, size_t, size_t) {
    tokens.emplace_back(folded);
    return true;
  });
  auto is = [](const QueryToken& t, const std::string& token) {
    return t.prefix ? token.starts_with(t.folded) : token == t.folded;
  };
  for (size_t g = 0; g < groups.size(); ++g) {
    const auto& group = groups[g];
    bool held = false;
    for (size_t at = 0; at < tokens.size() && !held; ++at) {
      if (phrases[g]) {
        held = at + group.size() <= tokens.size();
        for (size_t k = 0; k < group.size() && held; ++k) held = is(group[k], tokens[at + k]);
        continue;
      }
      // A typed word's tokens, in any order, within the window its match
      // allows (as NEAR does: as many other tokens between as it has).
      if (!is(group[0], tokens[at]) && group.size() > 1) {
        bool starts = false;
        for (const auto& t : group) starts = starts || is(t, tokens[at]);
        if (!starts) continue;
      }
      size_t end = std::min(tokens.size(), at + 2 * group.size());
      held = true;
      for (const auto& t : group) {
        bool found = false;
        for (size_t k = at; k < end && !found; ++k) found = is(t, tokens[k]);
        held = held && found;
      }
    }
    if (!held) return false;
  }
  return true;
}

std::optional<SearchQuery> parseQuery(std::string_view typed) {
  SearchQuery q;
  std::vector<bool>& phrases = q.phrases;
  auto add = [&](std::vector<QueryToken> group, bool phrase) {
    if (group.empty()) return;
    q.groups.push_back(std::move(group));
    phrases.push_back(phrase);
  };
  // A quote with its partner makes a phrase; a quote left alone is only a
  // mark between words.
  size_t at = 0;
  while (at < typed.size()) {
    size_t open = typed.find('"', at);
    size_t close = open == std::string_view::npos ? open : typed.find('"', open + 1);
    size_t plainEnd = close == std::string_view::npos ? typed.size() : open;
    std::string_view plain = typed.substr(at, plainEnd - at);
    for (size_t w = 0; w < plain.size();) {
      size_t end = plain.find_first_of(" \t\r\n\"", w);
      if (end == std::string_view::npos) end = plain.size();
      add(tokensOf(plain.substr(w, end - w), true), false);
      w = end + 1;
    }
    if (close == std::string_view::npos) break;
    add(tokensOf(typed.substr(open + 1, close - open - 1), false), true);
    at = close + 1;
  }
  // A word typed last, too short yet to match the start of words, is still
  // being typed: it waits for the next letters rather than match only
  // itself.
  const bool typing = !typed.empty() && typed.find_last_not_of(" \t\r\n\"") == typed.size() - 1;
  // One long enough is the start of the words it may become.
  if (typing && !q.groups.empty() && !phrases.back()) {
    QueryToken& last = q.groups.back().back();
    if (startsWords(last.folded)) {
      last.prefix = true;
    } else {
      q.groups.back().pop_back();
      if (q.groups.back().empty()) {
        q.groups.pop_back();
        phrases.pop_back();
      }
    }
  }
  if (q.groups.empty()) return std::nullopt;
  for (size_t g = 0; g < q.groups.size(); ++g) {
    if (!q.match.empty()) q.match += " AND ";
    q.match += groupMatch(q.groups[g], phrases[g]);
    for (const QueryToken& t : q.groups[g])
      q.anyOrder += (q.anyOrder.empty() ? "" : " ") + quoted(t);
  }
  return q;
}

}  // namespace dw
