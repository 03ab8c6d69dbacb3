// The conflict check: a case's parties compared with those of every other
// case in the practice, to catch acting against an existing client or for
// someone who is the opposing party elsewhere. Names are compared by their
// significant words, so "Green Fields Ltd" and "GREEN FIELDS LIMITED" are
// the same party, and "Adébáyọ̀ Holdings" and "Adebayo Holdings" too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace dw {

// `CC_STOP`: the words that never count in a name.
bool isStopWord(std::string_view word);

// `ccTokens`: the significant words of a name: letters folded to their base
// letters, lower-cased; "&" and every character but a-z and 0-9 separate
// words; words of one character and stop words left out.
std::vector<std::string> ccTokens(std::string_view name);

// `ccMatch`: the same party when at least one distinct significant word is
// shared, the shared words are at least 0.67 of the smaller name's, and
// either two or more are shared or the smaller name has one word.
bool ccMatch(std::string_view a, std::string_view b);

// `sidesOf`: ours (the side the practice acts for), theirs, and the client
// (ours when the client is empty), from the case name's first two parties.
struct Sides {
  std::string ours;
  std::string theirs;
  std::string client;
};
Sides sidesOf(std::string_view name, std::string_view client, std::string_view side);

// Whether the case name has a "v" separator, so both parties can be checked.
bool namesBothParties(std::string_view name);

struct ConflictFinding {
  bool high = false;  // "high", else "info"
  std::string text;
  bool operator==(const ConflictFinding&) const = default;
};

// `conflictCheck`: one finding at most per other case (every case but
// `editing`), in the practice's order, by the first rule that applies.
std::vector<ConflictFinding> conflictCheck(const PracticeData& data, std::string_view name,
                                           std::string_view client, std::string_view side,
                                           std::optional<std::string_view> editing = {});

}  // namespace dw
