// Case Readiness: the first module. Its pane is the case workspace with the
// readiness checklist and the register of outstanding items; its case-list
// figure is the readiness score and band ("45% · Gaps to close").
#pragma once

#include "shell/module.h"
#include "shell/module_ids.h"

namespace dw {

class TrackerModule : public Module {
 public:
  explicit TrackerModule(const ModuleServices& services) : documents_(services.documents) {}
  std::string_view id() const override { return kTrackerModule; }
  std::string_view label() const override { return "Case Readiness"; }
  void addActions(Actions& actions) const override;
  Html pane(Context& ctx) const override;
  std::string figure(const Case& c) const override;
  void caseChanged(Context& ctx) const override;
  // A filed PDF's page pictures for the viewer.
  std::optional<DocFile> docFile(std::string_view path) const override;
  // A checklist note at its item, a document in the viewer at its page.
  std::optional<Reply> showFound(Context& ctx, const FoundPlace& place) const override;

 private:
  DocumentStore& documents_;
};

}  // namespace dw
