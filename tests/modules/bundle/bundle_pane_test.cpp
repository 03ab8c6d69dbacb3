/*
 * Renders the bundle pane to an HTML string and checks it by substring, so attribute order and
 * spacing in the markup count as part of what is tested. The fixture owns a seeded practice and a
 * pane state. A test changes either one and then calls pane(), which renders afresh from their
 * current values. Strings taken earlier don't follow later changes.
 */
#include "modules/bundle/bundle_pane.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "billing/firm_settings.h"
#include "sample/sample_practice.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class BundlePaneTest : public ::testing::Test {
 protected:
  PracticeData data = seed();
  // A reference into data, so edits made through it are what pane() renders. It must stay declared
  // after data, because members are initialised in declaration order.
  Case& greenfield = data.cases[0];
  BundlePaneState state;
  std::string pane() { return renderBundlePane(&greenfield, state).str(); }
};

TEST_F(BundlePaneTest, WithoutACaseItAsksForOne) {
  EXPECT_THAT(renderBundlePane(nullptr, {}).str(),
              HasSubstr("Choose a case from the list to build its bundle."));
}

TEST_F(BundlePaneTest, HeadPanelAndEntriesInBundleOrder) {
  std::string html = pane();
  EXPECT_THAT(html, HasSubstr("Bundle Builder \xC2\xB7 <span class=\"mono\">DW/2026/0001</span>"));
  EXPECT_THAT(html, HasSubstr(">Greenfield Properties Ltd v. Coastline Builders Ltd</h1>"));
  EXPECT_THAT(html, HasSubstr("<span class=\"tag mono\">LD/2741/GCM/2026</span><span "
                              "class=\"tag\">Ikeja Division</span><span class=\"tag\">7 "
                              "documents</span>"));
  EXPECT_THAT(html, HasSubstr("data-act=\"compile\">Compile bundle</button>"));
  // The state is still the default here, with no compiled job, so printing is disabled while
  // compiling is open.
  EXPECT_THAT(html, HasSubstr("data-act=\"printBundle\" disabled>Print bundle</button>"));
  EXPECT_THAT(html, HasSubstr("Documents \xC2\xB7 7 of 7 included"));
  EXPECT_THAT(html, HasSubstr("<h2>Arrange, then compile</h2>"));
  EXPECT_THAT(html, HasSubstr("<option value=\"A\" selected>Tab A: Originating processes and "
                              "pleadings</option>"));
  // The match runs on to the closing bracket, so it tells a ticked box from an unticked one: an
  // excluded entry ends right after the label's quote.
  EXPECT_THAT(html, HasSubstr("aria-label=\"Include Writ of Summons.docx\" checked>"));
  EXPECT_THAT(html, HasSubstr("aria-label=\"Document date\" value=\"2 Mar 2026\">"));
  // The statement of defence was filed last but sits in tab A, before the
  // witness statement of tab B.
  EXPECT_LT(html.find("Statement of Defence.pdf"), html.find("Witness Statement"));
}

TEST_F(BundlePaneTest, ButtonsAndNotesFollowTheState) {
  // With job-1 both compiled and shown, the pages element carries its id, while the status line's
  // data-job stays empty because no job is running.
  state.compiled = state.shown = "job-1";
  state.status = "Bundle compiled and ready to print.";
  std::string compiled = pane();
  EXPECT_THAT(compiled, HasSubstr("data-act=\"compile\">Compile again</button>"));
  EXPECT_THAT(compiled, HasSubstr("data-act=\"printBundle\">Print bundle</button>"));
  EXPECT_THAT(compiled, HasSubstr("data-job=\"\">Bundle compiled and ready to print.</p>"));
  EXPECT_THAT(compiled, HasSubstr("id=\"bundle-pages\" data-owned data-job=\"job-1\""));
  EXPECT_THAT(compiled, Not(HasSubstr("bb-empty")));

  // Clears job-1 first; otherwise the finished bundle would still count and the running state
  // would not be tested alone.
  state = {};
  state.running = "job-2";
  state.status = "Preparing Writ of Summons.docx\xE2\x80\xA6";
  std::string running = pane();
  // A running job marks the compile button with aria-disabled, whereas a case without documents
  // gets the plain disabled attribute.
  EXPECT_THAT(running,
              HasSubstr("data-act=\"compile\" aria-disabled=\"true\">Compile bundle</button>"));
  EXPECT_THAT(running, HasSubstr("data-act=\"printBundle\" disabled>"));
  EXPECT_THAT(running, HasSubstr("data-job=\"job-2\">Preparing Writ of Summons.docx"));
  EXPECT_THAT(running, Not(HasSubstr("bb-empty")));

  greenfield.docs.clear();
  state = {};
  std::string empty = pane();
  EXPECT_THAT(empty, HasSubstr("<h2>No documents to compile yet</h2>"));
  EXPECT_THAT(empty, HasSubstr("data-act=\"compile\" disabled>"));
  EXPECT_THAT(empty, HasSubstr("<span class=\"tag\">0 documents</span>"));
}

TEST_F(BundlePaneTest, ExcludedEntriesStayListedAndHostileNamesAreEscaped) {
  // One of the seven entries is left out, so the count reads 6 of 7 while the entry itself is
  // still listed.
  greenfield.docs[0].include = false;
  greenfield.docs[1].name = "<img src=x onerror=alert(1)>";
  greenfield.docs[1].type = "\"Claim\" & 'more'";
  std::string html = pane();
  EXPECT_THAT(html, HasSubstr("Documents \xC2\xB7 6 of 7 included"));
  EXPECT_THAT(html, HasSubstr("class=\"bb-doc excluded\""));
  EXPECT_THAT(html, HasSubstr("aria-label=\"Include Writ of Summons.docx\">"));
  EXPECT_THAT(html, HasSubstr("&lt;img src=x onerror=alert(1)&gt;"));
  EXPECT_THAT(html, HasSubstr("&quot;Claim&quot; &amp; &#39;more&#39;"));
  // Holds for the whole pane, so an image added to its own markup would fail here too.
  EXPECT_THAT(html, Not(HasSubstr("<img")));
}

TEST_F(BundlePaneTest, PreparedByHintNamesTheFirmsLeadAndTheFirm) {
  EXPECT_EQ(preparedByHint(defaultSettings()), "E.g. A. O. Kestrel, Esq., Kestrel & Co.");
  // Only the firm's name is set, so the hint drops the lead's name together with its comma.
  FirmSettings none;
  none.firm = "Solo Chambers";
  EXPECT_EQ(preparedByHint(none), "E.g. Solo Chambers");
}

}  // namespace
}  // namespace dw
