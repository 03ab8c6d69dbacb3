/*
 * Runs a case from its form to its deletion. The new-case and edit actions put a form state into
 * the session's TrackerView and send the dialog; each change of the parties comes back through
 * ccInput, which redraws the conflict box; saveCase then checks the values and writes them to a
 * case. The form state is shared by these actions, so whichever one replaces or leaves the form
 * must first settle what happens to its pending documents. Deletion is asked for in one action and
 * done in another.
 */
#include "modules/tracker/cases/case_actions.h"

#include "base/dates.h"
#include "base/plain_text.h"
#include "base/text.h"
#include "modules/tracker/cases/case_form.h"
#include "modules/tracker/tracker_view.h"
#include "shell/shell_actions.h"
#include "tools/conflict_check.h"
#include "tracker/case_lifecycle.h"

namespace dw {

namespace {

std::string trimmed(const std::string& s) {
  return std::string(trim(s));
}

// Deletes the stored bytes of documents read into a form that was then left.
void dropPending(Context& ctx) {
  auto& form = ctx.view<TrackerView>().form;
  if (!form) return;
  // The ids to delete are known here from the pending list alone, so the bytes go before reset()
  // throws that list away. Saving a new case resets the form directly instead, because its
  // documents keep their ids and bytes.
  for (auto& r : form->pending) ctx.documents.del(r.doc.id);
  form.reset();
}

Html deleteDialog(const Case& c) {
  return h(
      "<div class=\"confirm\"><h2>Delete this case?</h2><p>{} (<span class=\"mono\">{}</span>), "
      "its checklist progress, notes and filed documents will be removed. This cannot be "
      "undone.</p><div class=\"row-end\"><button type=\"button\" class=\"btn\" "
      "data-act=\"closeDialog\">Keep case</button><button type=\"button\" class=\"btn "
      "danger\" data-act=\"deleteCase\" data-id=\"{}\">Delete case</button></div></div>",
      c.name, c.ref, c.id);
}

// Each check returns before a case or the session's form is written, so a refused save leaves both
// as they were, with the reason shown in the form's "cf-err" line.
Reply saveCase(Context& ctx, const Request& req) {
  auto& view = ctx.view<TrackerView>();
  std::optional<CaseFormState> asked = formOf(view.form, req);
  if (!asked)
    return Reply::refused(
        "cf-err", "This form was closed in another tab. Cancel it and open New case again.");
  // A copy, so the edited id and the pending documents can still be read after view.form.reset()
  // below.
  CaseFormState form = *asked;
  // Only the session's open form is closed by saving; an edit form from
  // another tab leaves it as it is.
  const bool open = view.form && view.form->editing == form.editing;
  CaseFormValues v = CaseFormValues::of(req);
  // The tick the page sent is not enough: it counts if holdTick recorded it for these same
  // parties. This must come before conflictUnconfirmed, which takes v.reviewed at its word.
  v.reviewed = form.tickHolds(v);
  if (form.reading > 0)
    return Reply::refused("cf-err",
                          "Wait until the documents are read: they are filed with the case.");
  if (trim(v.name).empty()) return Reply::refused("cf-err", "Enter the case name.");
  if (!v.next.empty() && !parseIsoDate(v.next))
    return Reply::refused("cf-err", "Enter a next court date that is in the calendar, or none.");
  if (conflictUnconfirmed(ctx.data, form, v))
    return Reply::refused(
        "cf-err", "Review the possible conflicts above and tick the box to confirm before saving.");
  // A reference of blanks trims to nothing and gets the next free one from nextRef. Typed or
  // generated, it then goes through refTaken, which is given the edited case's id so that a case
  // can keep its own reference.
  std::string ref = trimmed(v.ref);
  if (ref.empty()) ref = nextRef(ctx.data);
  std::optional<std::string_view> editing;
  if (form.editing) editing = *form.editing;
  if (refTaken(ctx.data, ref, editing))
    return Reply::refused("cf-err",
                          "Another case already uses that reference. Choose a different one.");

  Reply r;
  r.closeModal = true;
  if (form.editing) {
    Case* c = ctx.data.find(*form.editing);
    if (open) view.form.reset();
    if (!c) return Reply::failure("That case no longer exists.");
    // The side is left out on purpose of this list: an edit keeps the one the case was created
    // with.
    c->name = trimmed(v.name);
    c->ref = ref;
    c->suit = trimmed(v.suit);
    c->next = v.next;
    c->client = trimmed(v.client);
    c->court = trimmed(v.court);
    c->judge = trimmed(v.judge);
    r.toast = "Case updated";
    return r;
  }

  Case c = newCase();
  c.name = trimmed(v.name);
  c.ref = ref;
  c.suit = trimmed(v.suit);
  c.side = v.side;
  c.next = v.next;
  c.client = trimmed(v.client);
  c.court = trimmed(v.court);
  c.judge = trimmed(v.judge);
  for (auto& result : form.pending) {
    const auto& ticks = c.side == "plaintiff" ? result.ticks.plaintiff : result.ticks.defendant;
    for (auto& id : ticks) c.checks.mark(id).done = true;
    c.docs.push_back(result.doc);
  }
  // Counted before the case joins ctx.data.cases, so it cannot be found as a match for itself.
  size_t found = conflictCheck(ctx.data, c.name, c.client, c.side).size();
  c.checks.mark(conflictCheckItem(c.side)).note = conflictCheckNote(found);
  // The count and the id are taken now because c is moved from two lines down.
  size_t filed = c.docs.size();
  std::string id = c.id;
  ctx.data.cases.push_back(std::move(c));
  view.form.reset();  // the pending documents now belong to the case
  openCase(ctx, id);
  r.detail = ctx.shell().detail;
  r.focus = "#main h1";
  r.toast =
      filed ? "Case created with " + plural(static_cast<int64_t>(filed), "document", "documents")
            : "Case created";
  return r;
}

}  // namespace

void addCaseActions(Actions& a) {
  a.add("newCase", Effect::view, [](Context& ctx, const Request&) {
    dropPending(ctx);
    auto& form = ctx.view<TrackerView>().form;
    form = CaseFormState{};
    Reply r;
    r.modal = caseForm(ctx.data, *form, CaseFormValues{});
    return r;
  });
  a.add("editCase", Effect::view, [](Context& ctx, const Request&) {
    Case* c = ctx.cur();
    if (!c) return Reply::failure("Open a case first.");
    dropPending(ctx);
    auto& form = ctx.view<TrackerView>().form;
    form = CaseFormState{c->id, {}};
    Reply r;
    r.modal = caseForm(ctx.data, *form, CaseFormValues::of(*c));
    return r;
  });
  a.add("ccInput", Effect::view, [](Context& ctx, const Request& req) {
    auto& open = ctx.view<TrackerView>().form;
    Reply r;
    std::optional<CaseFormState> asked = formOf(open, req);
    if (!asked) return r;
    CaseFormValues values = CaseFormValues::of(req);
    // A reference into the session's form when it is the one asked about, so that the tick
    // recorded by holdTick is still there when saveCase looks for it.
    CaseFormState& form = open && open->editing == asked->editing ? *open : *asked;
    form.holdTick(values);
    r.set["cc-box"] = conflictBox(ctx.data, form, values);
    return r;
  });
  a.add("cancelCase", Effect::view, [](Context& ctx, const Request&) {
    dropPending(ctx);
    Reply r;
    r.closeModal = true;
    return r;
  });
  a.add("saveCase", Effect::practice, saveCase);
  a.add("confirmDelete", Effect::view, [](Context& ctx, const Request&) {
    Case* c = ctx.cur();
    if (!c) return Reply::failure("Open a case first.");
    Reply r;
    r.modal = deleteDialog(*c);
    return r;
  });
  a.add("deleteCase", Effect::practice, [](Context& ctx, const Request& req) {
    // The id comes from the dialog's button, not from the current case, so the case deleted is the
    // one the dialog named even if another has been opened since.
    std::string id = req.text("id");
    Case* c = ctx.data.find(id);
    if (!c) return Reply::failure("That case no longer exists.");
    // The document ids have to be read from the case before erase_if removes it; after that c no
    // longer points to it, and the id copied above is used.
    for (auto& docId : storedDocumentIds(*c)) ctx.documents.del(docId);
    std::erase_if(ctx.data.cases, [&](const Case& x) { return x.id == id; });
    documentsChanged(ctx, id);
    if (ctx.shell().currentId == id) ctx.shell().currentId.reset();
    ctx.shell().detail = false;
    Reply r;
    r.closeModal = true;
    r.detail = false;
    r.toast = "Case deleted";
    return r;
  });
}

}  // namespace dw
