/*
 * Lists the drafting templates under their group headings, with those for the case's own side
 * first and those for the other side marked. Each card names the openTemplate action and its
 * template's id, which is how a draft gets opened from here.
 */
#include "modules/tracker/drafting/templates_view.h"

#include <algorithm>

#include "drafting/templates.h"

namespace dw {

namespace {

// 0 for the case's own side, 1 for either side, 2 for the other side.
int rank(const DraftTemplate& t, std::string_view side) {
  // A template for both sides must be caught first, or it would compare unequal to the side and
  // rank last.
  if (t.forSide == "both") return 1;
  return t.forSide == side ? 0 : 2;
}

Html card(const DraftTemplate& t, bool otherSide) {
  return h(
      "<button type=\"button\" class=\"tpl-card{}\" data-act=\"openTemplate\" data-id=\"{}\"><b "
      "class=\"tpl-title\">{}</b><span class=\"tpl-desc\">{}</span><span class=\"tpl-meta\">{} "
      "\xC2\xB7 Tab {}</span></button>",
      when(otherSide, " other"), t.id, t.title, t.desc, forLabel(t), t.section);
}

}  // namespace

Html templatesView(const Case& c) {
  // Any side other than "plaintiff" is treated as the defendant's.
  std::string_view side = c.side == "plaintiff" ? "plaintiff" : "defendant";
  Html groups;
  for (size_t g = 0; g < TPL_GROUPS.size(); ++g) {
    std::vector<const DraftTemplate*> list;
    for (auto& t : TEMPLATES())
      if (t.group == TPL_GROUPS[g]) list.push_back(&t);
    // The sort is stable, so templates of equal rank keep their order in TEMPLATES(). For a
    // plaintiff, templates for defendant, both, plaintiff rank 2, 1, 0 and come out reversed.
    std::stable_sort(list.begin(), list.end(),
                     [&](auto* a, auto* b) { return rank(*a, side) < rank(*b, side); });
    Html cards;
    for (auto* t : list) cards += card(*t, rank(*t, side) == 2);
    // The group's index makes an id that ties the section to its heading.
    groups +=
        h("<section class=\"tpl-group\" aria-labelledby=\"tpl-group-{}\"><h3 class=\"label\" "
          "id=\"tpl-group-{}\">{}</h3><div class=\"tpl-grid\">{}</div></section>",
          static_cast<int64_t>(g), static_cast<int64_t>(g), TPL_GROUPS[g], cards);
  }
  return h(
      "<section class=\"panel tpl-panel\"><div class=\"panel-head\"><h2>Drafting templates</h2>"
      "<span class=\"label\">{} templates</span></div><p class=\"src tpl-note\">Each template is "
      "filled in with this case's parties, suit number, division and judge, and your firm's "
      "details. Yellow brackets mark what you still need to complete. Check every draft against "
      "the current High Court of Lagos State (Civil Procedure) Rules, prescribed forms and "
      "practice directions before filing.</p>{}</section>",
      static_cast<int64_t>(TEMPLATES().size()), groups);
}

}  // namespace dw
