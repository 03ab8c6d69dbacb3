/*
 * Renders the draft as a modal dialog holding one editable page and a bar of buttons. The draft is
 * put into the element draft-body, which the drafting actions focus after drawing the editor.
 */
#include "modules/tracker/drafting/draft_editor.h"

namespace dw {

Html draftEditor(const Case& c, const DraftTemplate& t, const Html& draft) {
  // Buttons whose action reads the edited text carry data-draft, while Close carries data-act
  // because closeDraft takes nothing from the page. The title is passed twice: for the heading,
  // and for the name of the text box.
  return h(
      "<div class=\"draft-layer\" role=\"dialog\" aria-modal=\"true\" "
      "aria-labelledby=\"draft-title\">"
      "<div class=\"doc-bar\"><div class=\"doc-name\"><span class=\"label\">Draft \xC2\xB7 "
      "{}</span>"
      "<b id=\"draft-title\">{}</b></div><div class=\"row-end\"><button type=\"button\" "
      "class=\"btn primary\" data-draft=\"previewDraft\">Preview and print</button><button "
      "type=\"button\" class=\"btn\" data-draft=\"saveDraft\">Save to case documents</button>"
      "<button type=\"button\" class=\"btn\" data-draft=\"wordDraft\">Download Word</button>"
      "<button type=\"button\" class=\"btn\" data-act=\"closeDraft\">Close</button></div></div>"
      "<div class=\"draft-scroll\" id=\"draft-scroll\"><p class=\"draft-hint\">Click anywhere on "
      "the page to edit. Yellow brackets mark details to complete.</p><div class=\"draft-pages\" "
      "id=\"draft-pages\"><div class=\"page draft-page\"><div class=\"pg-body draft-body\" "
      "id=\"draft-body\" contenteditable=\"true\" tabindex=\"0\" spellcheck=\"true\" "
      "role=\"textbox\" "
      "aria-multiline=\"true\" aria-label=\"{} draft\">{}</div></div></div></div></div>",
      c.ref, t.title, t.title, draft);
}

}  // namespace dw
