// What the user typed into the search field, as a query the index answers:
// a word as the start of longer words (see kPrefixFrom), "quoted words" as a
// phrase, and a word that holds several tokens
// ("LD/1234/2025") as those tokens close together, in any order, so a suit
// number is found from any of its parts. Nothing typed reaches the index's
// own query language: every token is quoted, so operators, stray quotes and
// symbols are searched as the words they hold, never an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// One token of the query, as the marks on a page and in an extract find it.
struct QueryToken {
  std::string folded;
  bool prefix = false;  // matches any word that starts with it
};

struct SearchQuery {
  std::string match;  // the index's query: "ld" "1234"* AND …
  // The same tokens, each anywhere in the text: for an index that keeps no
  // word's place, whose texts `holdsIn` then checks.
  std::string anyOrder;
  // Every group of the query: a phrase, or the tokens of one typed word.
  std::vector<std::vector<QueryToken>> groups;
  std::vector<bool> phrases;  // by group

  // Whether some group asks for its tokens in order or close together.
  bool placesMatter() const;
  // Whether `text` holds every group as the query asks: a phrase's tokens
  // one after another, a typed word's close together.
  bool holdsIn(std::string_view text) const;
  // The group that asks for `folded`, a token of some text, or -1 when
  // none does.
  int groupOf(std::string_view folded) const;
  bool matches(std::string_view folded) const { return groupOf(folded) >= 0; }
};

// The last word typed matches the start of longer words ("adjour" finds
// "adjourned") from this many letters, or digits; shorter, it is still being
// typed and waits for the next (two letters would match most of the
// practice, three digits every year of the century). A word typed before
// the last does so from kEarlierPrefixFrom letters, else matches itself.
inline constexpr size_t kPrefixFrom = 3;
inline constexpr size_t kDigitsPrefixFrom = 4;
inline constexpr size_t kEarlierPrefixFrom = 5;

// Whether `folded`, a token typed, is long enough to match the start of words.
bool startsWords(std::string_view folded);

// Nothing when the text holds no token to search for.
std::optional<SearchQuery> parseQuery(std::string_view typed);

}  // namespace dw
