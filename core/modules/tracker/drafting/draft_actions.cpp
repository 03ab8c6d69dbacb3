/*
 * Registers the actions that carry a draft from a template to the editor, the preview, a Word file
 * or the case's documents. They share one OpenDraft in the session's TrackerView: openTemplate
 * fills it, closeDraft empties it, and the actions in between reach it through openDraft and fail
 * with a notice when it, its case or its template cannot be found. Text arriving from the editor
 * goes through cleanDraft before it is kept or written out.
 */
#include "modules/tracker/drafting/draft_actions.h"

#include "base/clock.h"
#include "base/dates.h"
#include "base/text.h"
#include "billing/firm_settings.h"
#include "drafting/draft_markup.h"
#include "drafting/word_doc.h"
#include "modules/tracker/drafting/draft_editor.h"
#include "modules/tracker/tracker_view.h"
#include "shell/module.h"
#include "tools/conflict_check.h"

namespace dw {

namespace {

constexpr const char* kDraftGone = "This draft is no longer open. Open the template again.";

// The firm's settings; a practice without any (older, or restored from
// elsewhere) drafts with those billing would start it with.
FirmSettings firmOf(const PracticeData& data) {
  return data.settings ? *data.settings : defaultSettings();
}

Reply showEditor(const Case& c, const DraftTemplate& t, const Html& draft) {
  Reply r;
  r.set[kDraftLayer] = draftEditor(c, t, draft);
  r.focus = "#draft-body";
  return r;
}

// The open draft with its case and template, or nothing when the editor
// was closed, or its case deleted, in the meantime.
struct Drafting {
  OpenDraft& draft;
  Case& c;
  const DraftTemplate& t;
};
// The result holds references into the session and the practice data, so use it within the same
// request and not after cases are added or removed.
std::optional<Drafting> openDraft(Context& ctx) {
  auto& draft = ctx.view<TrackerView>().draft;
  if (!draft) return std::nullopt;
  Case* c = ctx.data.find(draft->caseId);
  const DraftTemplate* t = findTemplate(draft->templateId);
  if (!c || !t) return std::nullopt;
  return Drafting{*draft, *c, *t};
}

}  // namespace

std::string savedDraftToast(const DraftTemplate& t, int fills) {
  std::string text =
      "Saved to case documents under Tab " + std::string(t.section) +
      (t.toClient ? ", left out of the trial bundle: it is a letter to your client." : ".");
  if (fills > 0) text += " " + plural(fills, "detail", "details") + " still to complete.";
  return text;
}

void addDraftActions(Actions& a) {
  // A template is built afresh from the case and the firm every time.
  a.add("openTemplate", Effect::view, [](Context& ctx, const Request& req) {
    Case* c = ctx.cur();
    const DraftTemplate* t = findTemplate(req.text("id"));
    if (!c || !t) {
      Reply r;
      r.unchanged = true;
      return r;
    }
    FirmSettings firm = firmOf(ctx.data);
    TemplateContext context = tctx(*c, firm, today());
    // The template is told the case is free of conflicts only when the check on its name, client
    // and side returns nothing.
    context.conflictFree = conflictCheck(ctx.data, c->name, c->client, c->side, c->id).empty();
    Html html = t->build(context);
    // This replaces any draft already open. The case and template are kept by id, not by pointer,
    // and are looked up again for each later action.
    ctx.view<TrackerView>().draft = OpenDraft{c->id, std::string(t->id), html};
    return showEditor(*c, *t, html);
  });
  a.add("previewDraft", Effect::view, [](Context& ctx, const Request& req) {
    auto d = openDraft(ctx);
    if (!d) return Reply::failure(kDraftGone);
    // Keep the edited text before leaving the editor: draftBack has no text of its own and redraws
    // from this copy.
    d->draft.html = cleanDraft(req.text("html")).html;
    Reply r;
    r.doc = viewerDoc(std::string(d->t.title), d->draft.html, firmOf(ctx.data).firm);
    r.doc->backAction = "draftBack";
    return r;
  });
  a.add("draftBack", Effect::view, [](Context& ctx, const Request&) {
    auto d = openDraft(ctx);
    if (!d) return Reply::failure(kDraftGone);
    return showEditor(d->c, d->t, d->draft.html);
  });
  a.add("saveDraft", Effect::practice, [](Context& ctx, const Request& req) {
    auto d = openDraft(ctx);
    if (!d) return Reply::failure(kDraftGone);
    // The text comes from the request, because edits made since the last preview are not in the
    // stored draft. The stored draft is not touched and the editor layer is not redrawn.
    CleanDraft clean = cleanDraft(req.text("html"));
    CaseDocument doc;
    doc.id = uid();
    doc.name = std::string(d->t.title) + " (draft)";
    doc.kind = "html";
    doc.tpl = true;
    doc.type = d->t.type;
    doc.section = d->t.section;
    doc.date = iso(today());
    doc.include = !d->t.toClient;
    doc.html = clean.html.str();
    doc.added = nowMs();
    d->c.docs.push_back(std::move(doc));
    documentsChanged(ctx, d->c.id);
    Reply r;
    r.toast = savedDraftToast(d->t, clean.fills);
    return r;
  });
  a.add("wordDraft", Effect::view, [](Context& ctx, const Request& req) {
    auto d = openDraft(ctx);
    if (!d) return Reply::failure(kDraftGone);
    std::string title(d->t.title);
    Reply r;
    r.download = Download{title + ".doc", wordDoc(title, cleanDraft(req.text("html")).html), ""};
    return r;
  });
  // The draft is discarded without a question.
  a.add("closeDraft", Effect::view, [](Context& ctx, const Request&) {
    auto& draft = ctx.view<TrackerView>().draft;
    Reply r;
    r.set[kDraftLayer] = Html();
    // The selector needs the draft's template id, so it must be built before the reset below. It
    // points at the card that opened the draft.
    if (draft) r.focus = "[data-act=openTemplate][data-id=" + draft->templateId + "]";
    draft.reset();
    return r;
  });
}

}  // namespace dw
