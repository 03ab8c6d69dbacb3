#include "bundle/cover.h"

#include <array>

#include "base/plain_text.h"
#include "base/text_case.h"

namespace dw {

namespace {

size_t spacesAt(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size()) {
    size_t n = spaceAt(text, end);
    if (!n) break;
    end += n;
  }
  return end - at;
}

struct Separator {
  size_t start = std::string_view::npos;
  size_t end = std::string_view::npos;
};

// The first separator in `text`: the leftmost run of white space that is
// followed by v, vs, an optional full stop and more white space.
Separator firstSeparator(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    size_t run = spacesAt(text, at);
    if (!run) {
      ++at;
      continue;
    }
    size_t i = at + run;
    if (i < text.size() && (text[i] == 'v' || text[i] == 'V')) {
      ++i;
      if (i < text.size() && (text[i] == 's' || text[i] == 'S')) ++i;
      if (i < text.size() && text[i] == '.') ++i;
      if (size_t after = i < text.size() ? spacesAt(text, i) : 0) return {at, i + after};
    }
    at += run;
  }
  return {};
}

}  // namespace

Parties splitParties(std::string_view name) {
  Separator first = firstSeparator(name);
  if (first.start == std::string_view::npos) return {std::string(name), ""};
  std::string_view rest = name.substr(first.end);
  Separator second = firstSeparator(rest);
  return {std::string(name.substr(0, first.start)),
          std::string(rest.substr(0, std::min(second.start, rest.size())))};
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

std::string longDate(const CivilDate& d) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  return std::to_string(d.day) + " " + std::string(kMonths[(d.month + 11) % 12]) + " " +
         std::to_string(d.year);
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
