// Module: one of the application's working areas (Case Readiness, and those
// that plug in beside it). A module has an id and a label for its button in
// the header, registers its actions, draws its working pane, and gives the
// figure its case-list rows show. The shell knows modules only through this.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/html.h"
#include "model/records.h"
#include "shell/reply.h"
#include "store/document_store.h"

namespace dw {

class Actions;
struct Context;

// What modules may use beside the practice: the bytes of stored documents
// and a way to push an event to the page (JSON text; from any thread).
struct ModuleServices {
  DocumentStore& documents;
  std::function<void(const std::string&)> push;
};

// A file a module serves to the page under /doc/<module id>/ (a rendered
// page of a document).
struct DocFile {
  std::string_view contentType;
  std::string bytes;
};

// A place in a case that a search found, as the results name it: `kind` is
// where ("note": a checklist note, `item` its item; "doc", "text" or "page":
// a document, `item` the document, `part` its page or part), and `query` what
// was searched for, to be marked where it is shown.
struct FoundPlace {
  std::string caseId, kind, item;
  int part = 0;
  std::string query;
};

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
  // Buttons the module adds to the case's head in the case workspace, after
  // "Print case bundle" ("Save as PDF" while the case's bundle is compiled).
  virtual Html caseActions(const Case&) const { return {}; }
  // Another case was opened: the module's view state starts afresh for it.
  virtual void caseChanged(Context&) const {}
  // A case was opened while this module is shown, the open one again
  // included (a click on its row in the list).
  virtual void caseOpened(Context&) const {}
  // The pane is drawn anew: the module was chosen, a case opened (the same
  // one again included), or the page started.
  virtual void mount(Context&) const {}
  // The file at `path` below /doc/<id>/, or nothing. Called on the hosts'
  // threads, not the core thread: it must not touch the practice.
  virtual std::optional<DocFile> docFile(std::string_view) const { return std::nullopt; }
  // Documents were filed into the case or removed from it, or the case was
  // deleted: what the module made from its documents is out of date.
  virtual void documentsChanged(Context&, const std::string& /*caseId*/) const {}
  // Shows a place a search found in the open case, when the module is the
  // one that shows such places.
  virtual std::optional<Reply> showFound(Context&, const FoundPlace&) const { return std::nullopt; }
};

// The registered modules, in the order of their buttons.
using Modules = std::vector<std::unique_ptr<Module>>;

// The module with this id, else the first.
const Module& moduleById(const Modules& modules, std::string_view id);

// Tells every module that the case's documents changed (Module::documentsChanged).
void documentsChanged(Context& ctx, const std::string& caseId);

}  // namespace dw
