// Module: one of the application's working areas (Case Readiness, and those
// that plug in beside it). A module has an id and a label for its button in
// the header, registers its actions, draws its working pane, and gives the
// figure its case-list rows show. The shell knows modules only through this.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/html.h"
#include "model/records.h"

namespace dw {

class Actions;
struct Context;

class Module {
 public:
  virtual ~Module() = default;

  virtual std::string_view id() const = 0;     // "tracker"
  virtual std::string_view label() const = 0;  // "Case Readiness"
  // Choosing the module shows its pane in the narrow layout (Billing's does).
  virtual bool opensPane() const { return false; }

  virtual void addActions(Actions& actions) const = 0;
  // The working pane for the session's current case and view state.
  virtual Html pane(Context& ctx) const = 0;
  // The figure of a case-list row while this module is current.
  virtual std::string figure(const Case& c) const = 0;
  // Another case was opened: the module's view state starts afresh for it.
  virtual void caseChanged(Context&) const {}
};

// The registered modules, in the order of their buttons.
using Modules = std::vector<std::unique_ptr<Module>>;

// The module with this id, else the first.
const Module& moduleById(const Modules& modules, std::string_view id);

}  // namespace dw
