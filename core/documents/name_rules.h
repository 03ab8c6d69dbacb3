// Names as captions print them: parties and courts in capitals made
// readable, numbered co-parties summed up as "& Anor" / "& Ors".
#pragma once

#include <string>
#include <string_view>

namespace dw {

// `titleCase`: text holding any lower-case letter comes back trimmed and
// otherwise unchanged. Text wholly in capitals is recased word by word:
// "of", "and", "the", "for", "in", "on", "at" and "v" stay lower-case after
// the first word; other words get a capital first letter (also after an
// opening bracket or quote); the first word "Limited" becomes "Ltd".
// "BANK OF THE NORTH PLC" gives "Bank of the North Plc".
std::string titleCase(std::string_view text);

// `cleanParty`: one side of a caption made into a name: dotted leaders,
// bracketed notes and the second and later numbered parties dropped, at most
// 90 characters, title-cased, with " & Anor" for two numbered parties and
// " & Ors" for three or more. "1. GREEN FIELDS LIMITED 2. BLUE RIVER LIMITED"
// gives "Green Fields Ltd & Anor".
std::string cleanParty(std::string_view raw);

}  // namespace dw
