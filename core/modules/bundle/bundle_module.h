// The Bundle Builder: the second module. For the open case it arranges the
// documents into tabs, keeps the bundle's settings, compiles the bundle with
// the page laying it out (Compiles), shows the pages and prints them. Its
// case-list figure is the number of documents ("7 documents").
#pragma once

#include <memory>

#include "modules/bundle/compiles.h"
#include "shell/module.h"
#include "shell/module_ids.h"

namespace dw {

class BundleModule : public Module {
 public:
  explicit BundleModule(const ModuleServices& services)
      : compiles_(std::make_unique<Compiles>(services.documents, services.push)) {}

  std::string_view id() const override { return kBundleModule; }
  std::string_view label() const override { return "Bundle Builder"; }
  void addActions(Actions& actions) const override;
  Html pane(Context& ctx) const override;
  std::string figure(const Case& c) const override;
  Html caseActions(const Case& c) const override;
  void mount(Context& ctx) const override;
  std::optional<DocFile> docFile(std::string_view path) const override;
  void documentsChanged(Context& ctx, const std::string& caseId) const override;

 private:
  std::unique_ptr<Compiles> compiles_;
};

}  // namespace dw
