/*
 * Removes a filed document in two steps: one action asks with a dialog, the other looks the
 * document up again in the current case, deletes its stored bytes and its record, and reports the
 * change.
 */
#include "modules/tracker/cases/document_actions.h"

#include "modules/tracker/cases/documents_view.h"

namespace dw {

namespace {

const CaseDocument* documentOf(const Case* c, const std::string& id) {
  if (!c) return nullptr;
  for (auto& d : c->docs)
    if (d.id == id) return &d;
  return nullptr;
}

}  // namespace

void addDocumentActions(Actions& a) {
  a.add("confirmRemove", Effect::view, [](Context& ctx, const Request& req) {
    const CaseDocument* d = documentOf(ctx.cur(), req.text("id"));
    if (!d) return Reply::failure("That document is no longer filed.");
    Reply r;
    r.modal = removeDialog(*d);
    return r;
  });
  a.add("removeDocument", Effect::practice, [](Context& ctx, const Request& req) {
    Case* c = ctx.cur();
    const CaseDocument* d = documentOf(c, req.text("id"));
    if (!d) return Reply::failure("That document is no longer filed.");
    if (d->kind != "html") ctx.documents.del(d->id);  // a failed deletion leaves an orphan
    // Copied because d points into c->docs: erase_if shifts the elements while it is still
    // comparing ids.
    std::string id = d->id;
    std::erase_if(c->docs, [&](const CaseDocument& x) { return x.id == id; });
    documentsChanged(ctx, c->id);
    Reply r;
    r.closeModal = true;
    r.toast = "Document removed";
    return r;
  });
}

}  // namespace dw
