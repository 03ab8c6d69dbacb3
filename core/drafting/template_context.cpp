/*
 * Turns a case, the firm settings and a date into the values that the templates print. The case
 * name is split into claimant and defendant, and the side acted for then decides which of them is
 * ours. The result keeps references to the case and settings, so both must outlive it.
 */
#include "drafting/template_context.h"

#include "base/plain_text.h"
#include "base/versus.h"

namespace dw {

std::string courtPlace(std::string_view court) {
  size_t comma = court.rfind(',');
  std::string_view last = trim(comma == std::string_view::npos ? court : court.substr(comma + 1));
  constexpr std::string_view kDivision = "division";
  // The length test comes first because the subtraction is unsigned and would wrap for a shorter
  // text. "Ikeja Division" gives "Ikeja".
  if (last.size() >= kDivision.size() &&
      lowerAscii(last.substr(last.size() - kDivision.size())) == kDivision)
    last = trim(last.substr(0, last.size() - kDivision.size()));
  return std::string(last);
}

TemplateContext tctx(const Case& c, const FirmSettings& s, CivilDate today) {
  auto parts = versusParts(c.name);
  std::string cl = parts.empty() ? "" : std::string(trim(parts[0]));
  std::string df = parts.size() > 1 ? std::string(trim(parts[1])) : "";
  // Any side other than "plaintiff" is treated as the defendant's.
  bool claimant = c.side == "plaintiff";
  std::string ours = claimant ? cl : df;
  std::string theirs = claimant ? df : cl;
  std::string client = c.client.empty() ? ours : c.client;
  // The values are matched to members by position, and most are strings, so a swapped pair would
  // still compile. conflictFree is not given and stays false until a caller sets it.
  return TemplateContext{s,
                         c,
                         cl,
                         df,
                         claimant ? "Claimant" : "Defendant",
                         claimant ? "Defendant" : "Claimant",
                         ours,
                         theirs,
                         client,
                         s.earners.empty() ? "" : s.earners.front().name,
                         courtPlace(c.court),
                         today};
}

}  // namespace dw
