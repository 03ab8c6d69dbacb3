/*
 * Warns when a new or edited case would set the practice against its own client, by comparing
 * party names as sets of significant words. conflictCheck splits the case into sides with sidesOf,
 * does the same for the stored cases, and compares the names with ccMatch, which works on the
 * sorted words that come from ccTokens. The practice data is only read; the word lists kept
 * between calls are the only state.
 */
#include "tools/conflict_check.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "base/fold_letters.h"
#include "base/plain_text.h"
#include "base/versus.h"

namespace dw {

namespace {

// Entries must be single words in lower-case ASCII, because ccTokens looks words up after folding,
// lowering and splitting them; anything else would never be found. Adding a word means raising the
// array's size too.
constexpr std::array<std::string_view, 37> CC_STOP = {"ltd",
                                                      "limited",
                                                      "plc",
                                                      "nig",
                                                      "nigeria",
                                                      "company",
                                                      "co",
                                                      "inc",
                                                      "anor",
                                                      "ors",
                                                      "others",
                                                      "another",
                                                      "and",
                                                      "the",
                                                      "of",
                                                      "estate",
                                                      "late",
                                                      "chief",
                                                      "mr",
                                                      "mrs",
                                                      "ms",
                                                      "dr",
                                                      "alhaji",
                                                      "alhaja",
                                                      "otunba",
                                                      "engr",
                                                      "barr",
                                                      "prince",
                                                      "princess",
                                                      "hon",
                                                      "administrators",
                                                      "executors",
                                                      "trustees",
                                                      "registered",
                                                      "incorporated",
                                                      "group",
                                                      "holdings"};

// The distinct significant words of a name, sorted. The check compares every
// case at every keystroke, and a practice's names rarely change, so the
// words of each name are kept once made (the core thread alone calls this).
const std::vector<std::string>& distinctTokens(std::string_view name) {
  thread_local std::unordered_map<std::string, std::vector<std::string>> made;
  if (made.size() > 50000) made.clear();
  auto it = made.find(std::string(name));
  if (it != made.end()) return it->second;
  // ccMatch walks two lists in step, so they must be sorted, and it counts shared words, so a word
  // repeated within a name may appear only once.
  std::vector<std::string> words = ccTokens(name);
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return made.emplace(std::string(name), std::move(words)).first->second;
}

std::string trimmed(std::string_view s) {
  return std::string(trim(s));
}

}  // namespace

bool isStopWord(std::string_view word) {
  return std::find(CC_STOP.begin(), CC_STOP.end(), word) != CC_STOP.end();
}

std::vector<std::string> ccTokens(std::string_view name) {
  std::string text = lowerAscii(foldLetters(name));
  // All other characters become spaces, so punctuation splits words: "A.B. Blue-Sky Stores Ltd"
  // leaves blue, sky and stores, since single letters and stop words are dropped. A name made up
  // only of those gives no words and so matches nothing.
  for (char& c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = ' ';
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    if (word.size() > 1 && !isStopWord(word)) words.push_back(std::move(word));
    at = end;
  }
  return words;
}

bool ccMatch(std::string_view a, std::string_view b) {
  const auto& x = distinctTokens(a);
  const auto& y = distinctTokens(b);
  if (x.empty() || y.empty()) return false;
  size_t shared = 0;
  for (auto i = x.begin(), j = y.begin(); i != x.end() && j != y.end();) {
    if (*i < *j) {
      ++i;
    } else if (*j < *i) {
      ++j;
    } else {
      ++shared, ++i, ++j;
    }
  }
  // Measured against the shorter list, so extra words in the longer name do not count against a
  // match. Sharing 2 of 2 or 3 of 4 (0.75) passes, while 2 of 3 (0.667) falls just short. One
  // shared word is enough only when the shorter name has no other.
  size_t smaller = std::min(x.size(), y.size());
  return shared >= 1 && static_cast<double>(shared) / static_cast<double>(smaller) >= 0.67 &&
         (shared >= 2 || smaller == 1);
}

// Any side other than "plaintiff" is taken as the second party. When the name yields only one
// party, the missing one stays empty: theirs for a plaintiff, ours otherwise. A blank client falls
// back to our party, which may itself be empty.
Sides sidesOf(std::string_view name, std::string_view client, std::string_view side) {
  auto parts = versusParts(name);
  std::string first = parts.empty() ? "" : trimmed(parts[0]);
  std::string second = parts.size() > 1 ? trimmed(parts[1]) : "";
  Sides s;
  s.ours = side == "plaintiff" ? first : second;
  s.theirs = side == "plaintiff" ? second : first;
  s.client = trim(client).empty() ? s.ours : trimmed(client);
  return s;
}

bool namesBothParties(std::string_view name) {
  return versusParts(trim(name)).size() > 1;
}

std::vector<ConflictFinding> conflictCheck(const PracticeData& data, std::string_view name,
                                           std::string_view client, std::string_view side,
                                           std::optional<std::string_view> editing) {
  Sides mine = sidesOf(name, client, side);
  std::vector<ConflictFinding> findings;
  for (const Case& other : data.cases) {
    // Without this, the stored copy of the case being edited would match itself.
    if (editing && other.id == *editing) continue;
    // The sides as seen from the other case: theirs.client is whom the practice acts for there,
    // and theirs.theirs is the opponent there.
    Sides theirs = sidesOf(other.name, other.client, other.side);
    std::string label = other.name + " (" + other.ref + ")";
    // The first branch that matches wins, so a stored case adds at most one finding, and the
    // conflicts (true) are tried before the plain notes (false). Both client and ours are
    // compared, as the client field may hold a different name from the party in the case name.
    if (!mine.theirs.empty() &&
        (ccMatch(mine.theirs, theirs.client) || ccMatch(mine.theirs, theirs.ours))) {
      findings.push_back({true, mine.theirs + " matches your client in " + label +
                                    ". Acting against an existing client is a conflict of "
                                    "interest."});
    } else if (!mine.client.empty() && ccMatch(mine.client, theirs.theirs)) {
      findings.push_back({true, mine.client + " is the opposing party in " + label +
                                    ", where you act for " + theirs.client + "."});
    } else if (!mine.client.empty() && ccMatch(mine.client, theirs.client)) {
      findings.push_back({false, mine.client + " is an existing client: " + label + "."});
    } else if (!mine.theirs.empty() && ccMatch(mine.theirs, theirs.theirs)) {
      findings.push_back({false, mine.theirs + " is also the opposing party in " + label + "."});
    }
  }
  return findings;
}

}  // namespace dw
