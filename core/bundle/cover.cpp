#include "bundle/cover.h"

#include "base/plain_text.h"
#include "base/text_case.h"
#include "base/versus.h"

namespace dw {

Parties splitParties(std::string_view name) {
  std::vector<std::string_view> parts = versusParts(name);
  return {std::string(parts[0]), parts.size() > 1 ? std::string(parts[1]) : ""};
}

std::string coverCourt(std::string_view court) {
  std::string upper = upperText(court);
  constexpr std::string_view kDivision = " DIVISION", kJudicial = " JUDICIAL DIVISION";
  if (upper.ends_with(kDivision) && !upper.ends_with(kJudicial))
    upper.replace(upper.size() - kDivision.size(), kDivision.size(), kJudicial);
  return upper;
}

std::string printedTitle(const BundleSettings& s) {
  return upperText(s.title.empty() ? "Trial Bundle" : s.title);
}

Html coverHtml(const Case& c, const BundleSettings& s, int numbered, const CivilDate& today) {
  Parties parties = splitParties(c.name);
  Html judge =
      c.judge.empty() ? Html() : h("<p class=\"cv-line\">BEFORE {}</p>", upperText(c.judge));
  Html prepared = s.preparedBy.empty() ? Html() : h("Prepared by: {}<br>", s.preparedBy);
  return h(
      "<div class=\"cover\"><p class=\"cv-court\">IN THE HIGH COURT OF LAGOS STATE</p>"
      "<p class=\"cv-line\">{}</p>{}<p class=\"cv-suit\">SUIT NO: {}</p>"
      "<div class=\"cv-parties\"><p>BETWEEN:</p>"
      "<p class=\"cv-party\"><span>{}</span><span>CLAIMANT</span></p><p class=\"cv-and\">AND</p>"
      "<p class=\"cv-party\"><span>{}</span><span>DEFENDANT</span></p></div>"
      "<div class=\"cv-title\">{}</div><p class=\"cv-side\">Filed on behalf of the {}</p>"
      "<p class=\"cv-foot\">{}Compiled {} \xC2\xB7 {}</p></div>",
      coverCourt(c.court), judge, c.suit.empty() ? "________" : c.suit, upperText(parties.claimant),
      upperText(parties.defendant), printedTitle(s),
      c.side == "plaintiff" ? "Claimant" : "Defendant", prepared, longDate(today),
      plural(numbered, "numbered page", "numbered pages"));
}

}  // namespace dw
