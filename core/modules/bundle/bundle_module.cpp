/*
 * Joins the Bundle Builder to the shell. Most calls pass straight to the bundle actions or to
 * `compiles_`, which holds the compiled bundles, while the session's BundleView records which case
 * is on show and its status text. `pane` brings the two together into the state that gets drawn.
 */
#include "modules/bundle/bundle_module.h"

#include "base/text.h"
#include "billing/firm_settings.h"
#include "bundle/compile_texts.h"
#include "modules/bundle/bundle_actions.h"
#include "modules/bundle/bundle_pane.h"
#include "modules/bundle/bundle_view.h"

namespace dw {

void BundleModule::addActions(Actions& actions) const {
  // The handlers keep a reference to this object, so it must outlive the registered actions.
  addBundleActions(actions, *compiles_);
}

void BundleModule::mount(Context& ctx) const {
  mountBundle(ctx, *compiles_);
}

std::optional<DocFile> BundleModule::docFile(std::string_view path) const {
  return compiles_->image(path);
}

// The discard rule for documents filed or removed elsewhere: a bundle this
// session has on show says so, as after a change in the side panel.
void BundleModule::documentsChanged(Context& ctx, const std::string& caseId) const {
  auto& v = ctx.view<BundleView>();
  // `invalidate` stands first so that it runs whatever this session is showing; placed after the
  // other tests, it could be skipped.
  if (compiles_->invalidate(caseId) && v.caseId == caseId && !v.shown.empty())
    v.status = std::string(kChangesMade);
}

std::string BundleModule::figure(const Case& c) const {
  return plural(static_cast<int64_t>(c.docs.size()), "document", "documents");
}

Html BundleModule::caseActions(const Case& c) const {
  if (compiles_->cacheFor(c).empty()) return {};
  return Html::literal(
      "<button type=\"button\" class=\"btn small\" data-act=\"saveCaseBundlePdf\">Save as "
      "PDF</button>");
}

Html BundleModule::pane(Context& ctx) const {
  const Case* c = ctx.cur();
  if (!c) return renderBundlePane(nullptr, {});
  auto& v = ctx.view<BundleView>();
  BundlePaneState s;
  s.compiled = compiles_->cacheFor(*c);
  s.cached = compiles_->cachedJob();
  s.running = runningFor(v, *compiles_, c->id);
  // The dereference relies on `runningFor`, which returns an id only when it found that compile's
  // state.
  if (!s.running.empty()) s.status = compiles_->state(s.running)->status;
  // The view's status and preview belong to `v.caseId`, so another case must not show them.
  bool onShow = v.caseId == c->id;
  if (s.running.empty()) {
    // The session's own message wins, then the ready text if a current bundle exists, else
    // nothing.
    s.status = onShow && !v.status.empty() ? v.status
               : s.compiled.empty()        ? ""
                                           : std::string(kCompiledReady);
    if (onShow) s.shown = v.shown;
  }
  s.preparedByHint = preparedByHint(ctx.data.settings ? *ctx.data.settings : defaultSettings());
  return renderBundlePane(c, s);
}

}  // namespace dw
