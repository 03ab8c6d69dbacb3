/*
 * Renders the template cards and the draft editor to HTML strings and matches fragments of them,
 * so the tests depend on exact attribute order and wording. The card order is read back from the
 * markup by a small scanner and compared as a list of ids, once per side. The remaining tests look
 * at labels, card classes and the escaping of a case reference.
 */
#include "modules/tracker/drafting/templates_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/tracker/drafting/draft_editor.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The ids of the cards in the order they are drawn.
std::vector<std::string> cardOrder(const std::string& html) {
  std::vector<std::string> ids;
  const std::string mark = "data-act=\"openTemplate\" data-id=\"";
  for (size_t at = html.find(mark); at != std::string::npos; at = html.find(mark, at + 1)) {
    // The id runs from the end of the mark to the next double quote, so the writ card yields
    // "writ".
    size_t start = at + mark.size();
    ids.push_back(html.substr(start, html.find('"', start) - start));
  }
  return ids;
}

TEST(TemplatesView, OwnSideFirstThenEitherThenTheOther) {
  struct Row {
    const char* side;
    std::vector<std::string> order;
  };
  // Both rows hold the same 20 ids, so the side moves cards without hiding them: writ and soc
  // stand before wso, low and lod for the plaintiff and after them for the defendant.
  for (auto& row : {
           Row{"plaintiff", {"demand", "preaction", "writ", "soc", "wso",    "low",     "lod",
                             "aos",    "reply",     "moa",  "sod", "npo",    "exparte", "mon",
                             "ais",    "eot",       "fwa",  "coc", "engage", "update"}},
           Row{"defendant", {"demand", "preaction", "wso", "low", "lod",    "aos",   "writ",
                             "soc",    "moa",       "sod", "npo", "reply",  "mon",   "ais",
                             "eot",    "exparte",   "fwa", "coc", "engage", "update"}},
       }) {
    Case c;
    c.side = row.side;
    std::string html = templatesView(c).str();
    EXPECT_EQ(cardOrder(html), row.order) << row.side;
  }
}

TEST(TemplatesView, PanelCardsAndTheOtherSide) {
  Case c;
  c.side = "defendant";
  std::string html = templatesView(c).str();
  EXPECT_THAT(html, HasSubstr("<h2>Drafting templates</h2><span class=\"label\">20 templates"));
  EXPECT_THAT(html, HasSubstr("Yellow brackets mark what you still need to complete."));
  EXPECT_THAT(html, HasSubstr(">Correspondence and admin</h3>"));
  // The extra class "other" sets apart a template of the opposing side; moa and wso below must go
  // without it for a defendant.
  EXPECT_THAT(html,
              HasSubstr("class=\"tpl-card other\" data-act=\"openTemplate\" data-id=\"writ\""));
  EXPECT_THAT(html, HasSubstr("class=\"tpl-card\" data-act=\"openTemplate\" data-id=\"moa\""));
  EXPECT_THAT(html, HasSubstr("class=\"tpl-card\" data-act=\"openTemplate\" data-id=\"wso\""));
  EXPECT_THAT(html, HasSubstr("<span class=\"tpl-meta\">Either side \xC2\xB7 Tab B</span>"));
  EXPECT_THAT(html, HasSubstr("<span class=\"tpl-meta\">Claimant \xC2\xB7 Tab D</span>"));
  EXPECT_THAT(html, HasSubstr("<span class=\"tpl-meta\">Defendant \xC2\xB7 Tab A</span>"));
}

TEST(DraftEditor, BarPageAndHostileReference) {
  Case c;
  // The reference holds markup so that its escaping shows, while the body passed through
  // Html::literal must keep its tags.
  c.ref = "<b>DW/2026/0001</b>";
  const DraftTemplate& t = *findTemplate("soc");
  std::string html =
      draftEditor(c, t, Html::literal("<p><span class=\"fill\">[x]</span></p>")).str();
  EXPECT_THAT(html, HasSubstr("Draft \xC2\xB7 &lt;b&gt;DW/2026/0001&lt;/b&gt;</span><b "
                              "id=\"draft-title\">Statement of claim</b>"));
  for (const char* button :
       {">Preview and print<", ">Save to case documents<", ">Download Word<", ">Close<"})
    EXPECT_THAT(html, HasSubstr(button));
  EXPECT_THAT(html, HasSubstr("Click anywhere on the page to edit. Yellow brackets mark details to "
                              "complete."));
  EXPECT_THAT(html, HasSubstr("contenteditable=\"true\" tabindex=\"0\" spellcheck=\"true\""));
  EXPECT_THAT(html, HasSubstr("aria-label=\"Statement of claim draft\"><p><span class=\"fill\">"));
}

}  // namespace
}  // namespace dw
