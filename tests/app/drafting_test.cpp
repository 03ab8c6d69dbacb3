// Drafting a template for a case through App as the hosts drive it: the
// Templates tab, the editor, the preview and its way back, saving into the
// case's documents and closing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/router.h"
#include "app_fixture.h"
#include "base/text.h"
#include "billing/firm_settings.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class Drafting : public AppFixture {
 protected:
  std::string caseId;
  void SetUp() override {
    AppFixture::SetUp();
    signIn();
    caseId = idOfRef("DW/2026/0003");  // a claimant's case
    call({{"action", "open"}, {"id", caseId}});
  }
  const CaseDocument& lastDocument() {
    data = saved();
    return data.find(caseId)->docs.back();
  }
  PracticeData data;
};

TEST_F(Drafting, TemplatesTabOpensADraftInTheEditor) {
  Json tab = call({{"action", "view"}, {"value", "tpl"}});
  std::string pane = tab["set"]["main"];
  EXPECT_THAT(pane, HasSubstr("aria-selected=\"true\" data-act=\"view\" data-value=\"tpl\">"
                              "Templates <span class=\"badge\">20</span>"));
  EXPECT_THAT(pane, HasSubstr("<h2>Drafting templates</h2>"));

  Json open = call({{"action", "openTemplate"}, {"id", "soc"}});
  std::string editor = open["set"]["draft-root"];
  EXPECT_THAT(editor, HasSubstr("aria-label=\"Statement of claim draft\""));
  EXPECT_THAT(editor, HasSubstr("STATEMENT OF CLAIM</h3>"));
  EXPECT_EQ(open["focus"], "#draft-body");

  Json none = call({{"action", "openTemplate"}, {"id", "no-such-template"}});
  EXPECT_FALSE(none.contains("set"));
  EXPECT_FALSE(none.contains("error"));
}

TEST_F(Drafting, PreviewCleansTheDraftAndBackReturnsToIt) {
  call({{"action", "openTemplate"}, {"id", "mon"}});
  std::string typed = "<p>Typed <b>by hand</b><img src=x onerror=alert(1)></p><script>x()</script>";
  Json preview = call({{"action", "previewDraft"}, {"html", typed}});
  ASSERT_TRUE(preview.contains("doc")) << preview.dump();
  EXPECT_EQ(preview["doc"]["title"], "Motion on notice");
  EXPECT_EQ(preview["doc"]["html"], "<p>Typed <b>by hand</b></p>");
  EXPECT_EQ(preview["doc"]["back"], "draftBack");
  EXPECT_EQ(preview["doc"]["single"]["footLeft"], "Motion on notice");

  // Typed after the preview, never sent: back shows the draft as previewed.
  Json back = call({{"action", "draftBack"}});
  EXPECT_THAT(std::string(back["set"]["draft-root"]),
              HasSubstr("<p>Typed <b>by hand</b></p></div>"));
  EXPECT_EQ(back["focus"], "#draft-body");
}

TEST_F(Drafting, SavingAddsADraftToTheCaseDocuments) {
  call({{"action", "openTemplate"}, {"id", "wso"}});
  struct Row {
    std::string html;
    const char* toast;
    std::string stored;  // empty: as sent
  };
  for (auto& row : {
           Row{"<p>All done</p>", "Saved to case documents under Tab B.", ""},
           // Typed over: no longer a placeholder, so neither counted nor marked.
           Row{"<p><span class=\"fill\">typed over</span></p>",
               "Saved to case documents under Tab B.", "<p><span>typed over</span></p>"},
           Row{"<p><span class=\"fill\">[date]</span></p>",
               "Saved to case documents under Tab B. 1 detail still to complete.", ""},
           Row{"<span class=\"fill\">[a]</span><span class=\"fill\">[b]</span><span "
               "class=\"fill\">[c]</span>",
               "Saved to case documents under Tab B. 3 details still to complete.", ""},
       }) {
    size_t before = saved().find(caseId)->docs.size();
    Json r = call({{"action", "saveDraft"}, {"html", row.html}});
    EXPECT_EQ(r["toast"], row.toast);
    EXPECT_FALSE(r.contains("set") && r["set"].contains("draft-root"));  // the editor stays
    const CaseDocument& d = lastDocument();
    EXPECT_EQ(data.find(caseId)->docs.size(), before + 1);
    EXPECT_EQ(d.html, row.stored.empty() ? row.html : row.stored);
  }
  const CaseDocument& d = lastDocument();
  EXPECT_EQ(d.name, "Witness statement on oath (draft)");
  EXPECT_EQ(d.kind, "html");
  EXPECT_EQ(d.tpl, true);
  EXPECT_EQ(d.type, "Witness statement on oath");
  EXPECT_EQ(d.section, "B");
  EXPECT_EQ(d.date, "2026-12-15");
  EXPECT_EQ(d.include, true);
  EXPECT_EQ(d.added, localNoon("2026-12-15"));
  EXPECT_FALSE(d.order.has_value());
  EXPECT_TRUE(isUuid(d.id));
}

// Letters to the client are privileged: filed, but out of the trial bundle;
// a letter to the other side goes in.
TEST_F(Drafting, LettersToTheClientAreFiledLeftOutOfTheBundle) {
  struct Row {
    const char* id;
    bool include;
    const char* toast;
  };
  for (const auto& row : {
           Row{"engage", false,
               "Saved to case documents under Tab D, left out of the trial bundle: it is a "
               "letter to your client."},
           Row{"update", false,
               "Saved to case documents under Tab D, left out of the trial bundle: it is a "
               "letter to your client."},
           Row{"demand", true, "Saved to case documents under Tab D."},
       }) {
    call({{"action", "openTemplate"}, {"id", row.id}});
    Json r = call({{"action", "saveDraft"}, {"html", "<p>Dear Sir</p>"}});
    EXPECT_EQ(r["toast"], row.toast) << row.id;
    EXPECT_EQ(lastDocument().include, row.include) << row.id;
    call({{"action", "closeDraft"}});
  }
}

// A practice saved without firm settings drafts with the ones billing would
// give it, not with empty ones ("VAT at 0%", "within 0 days").
TEST_F(Drafting, APracticeWithoutFirmSettingsDraftsWithTheDefaults) {
  PracticeData practice = saved();
  practice.settings.reset();
  restartWith(practice);
  signIn();
  call({{"action", "open"}, {"id", caseId}});
  std::string letter = call({{"action", "openTemplate"}, {"id", "engage"}})["set"]["draft-root"];
  FirmSettings defaults = defaultSettings();
  EXPECT_THAT(letter, Not(HasSubstr("VAT at 0%")));
  EXPECT_THAT(letter, Not(HasSubstr("within 0 days")));
  EXPECT_THAT(letter, HasSubstr(Html::text(defaults.bankName).str()));
  EXPECT_THAT(letter, HasSubstr(Html::text(defaults.firm).str()));
}

// The engagement letter says there is no conflict only when the check of the
// case's parties finds none; otherwise the lawyer states the position.
TEST_F(Drafting, TheEngagementLetterSaysNoConflictOnlyWhenNoneIsFound) {
  const std::string none = "found no conflict of interest in acting for you.";
  const std::string state = "[state the position on conflicts of interest";
  std::string clear = call({{"action", "openTemplate"}, {"id", "engage"}})["set"]["draft-root"];
  EXPECT_THAT(clear, HasSubstr(none));
  EXPECT_THAT(clear, Not(HasSubstr(state)));
  call({{"action", "closeDraft"}});

  // Another case with the same opponent: a related case.
  PracticeData practice = saved();
  Case other = *practice.find(caseId);
  other.id = uid();
  other.ref = "DW/2026/0099";
  other.name = "Tolu Ade v. " + other.name.substr(other.name.find(" v. ") + 4);
  other.docs.clear();
  practice.cases.push_back(other);
  restartWith(practice);
  signIn();
  call({{"action", "open"}, {"id", caseId}});
  std::string related = call({{"action", "openTemplate"}, {"id", "engage"}})["set"]["draft-root"];
  EXPECT_THAT(related, Not(HasSubstr(none)));
  EXPECT_THAT(related, HasSubstr(state));
}

// A browser is sent the Word file as one, to be saved under its name.
TEST_F(Drafting, DownloadWordIsSentAsAWordDocumentWithItsName) {
  call({{"action", "openTemplate"}, {"id", "mon"}});
  Json r = call(
      {{"action", "wordDraft"},
       {"html", "<p><span class=\"fill\">Ikeja</span> <span class=\"fill\">[day]</span></p>"}});
  ASSERT_EQ(r["data"]["downloadName"], "Motion on notice.doc");
  Router router(*app);
  HttpRequest get{"GET", "/download/" + r["data"]["download"].get<std::string>(), "one", "", {}};
  HttpResponse sent = router.answer(router.find(get.method, get.path), get, nullptr);
  EXPECT_EQ(sent.status, 200);
  EXPECT_EQ(sent.contentType, "application/msword");
  EXPECT_EQ(sent.disposition,
            "attachment; filename=\"Motion on notice.doc\"; "
            "filename*=UTF-8''Motion%20on%20notice.doc");
  EXPECT_THAT(std::get<std::string>(sent.body), HasSubstr("<w:View>Print</w:View>"));
  // Only the placeholder not yet typed over stays marked in yellow.
  EXPECT_THAT(std::get<std::string>(sent.body),
              HasSubstr("<p><span>Ikeja</span> <span class=\"fill\">[day]</span></p>"));
}

TEST_F(Drafting, SavedMarkupIsCleanedFirst) {
  call({{"action", "openTemplate"}, {"id", "demand"}});
  call({{"action", "saveDraft"},
        {"html", "<p onclick=\"steal()\">Dear Sir</p></div><iframe src=\"x\"></iframe>"}});
  EXPECT_EQ(lastDocument().html, "<p>Dear Sir</p>");
}

TEST_F(Drafting, ClosingDiscardsTheDraft) {
  call({{"action", "openTemplate"}, {"id", "coc"}});
  Json closed = call({{"action", "closeDraft"}});
  EXPECT_EQ(closed["set"]["draft-root"], "");
  size_t before = saved().find(caseId)->docs.size();
  for (const char* action : {"saveDraft", "previewDraft", "draftBack"}) {
    Json r = call({{"action", action}, {"html", "<p>x</p>"}});
    EXPECT_EQ(r["error"], "This draft is no longer open. Open the template again.") << action;
  }
  EXPECT_EQ(saved().find(caseId)->docs.size(), before);
}

}  // namespace
}  // namespace dw
