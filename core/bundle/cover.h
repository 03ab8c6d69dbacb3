// The bundle's cover page: the court, the suit number, the parties, the
// title and who prepared it.
#pragma once

#include <string>
#include <string_view>

#include "base/dates.h"
#include "base/html.h"
#include "model/records.h"

namespace dw {

struct Parties {
  std::string claimant;
  std::string defendant;
  bool operator==(const Parties&) const = default;
};

// The case name split at its first separator: white space, "v" or "vs" in
// any letter case, an optional full stop, white space. The claimant is the
// text before it, the defendant the text after it up to any further
// separator; a missing part is empty.
Parties splitParties(std::string_view name);

// The court as the cover names it: upper case, with a final " DIVISION"
// read as " JUDICIAL DIVISION" (unless it already says so).
std::string coverCourt(std::string_view court);

// The title as printed: upper case, "TRIAL BUNDLE" when it is empty.
std::string printedTitle(const BundleSettings& s);

// The body of the cover page for a bundle of `numbered` numbered pages
// compiled on `today`. The first party is always the claimant and the
// second the defendant, whichever side the practice acts for.
Html coverHtml(const Case& c, const BundleSettings& s, int numbered, const CivilDate& today);

}  // namespace dw
