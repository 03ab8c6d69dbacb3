#include "modules/bundle/bundle_actions.h"

#include "base/dates.h"
#include "base/json_writer.h"
#include "base/text.h"
#include "base/typed_date.h"
#include "bundle/bundle_order.h"
#include "bundle/compile_texts.h"
#include "modules/bundle/bundle_view.h"
#include "shell/module_ids.h"
#include "tracker/checklist.h"

namespace dw {

namespace {

constexpr const char* kBundleItem = "both-4";

// The page's work: {"job": id, <key>: true}.
std::string signal(const std::string& job, const char* key) {
  std::string out;
  JsonWriter(out).object().key("job").value(job).key(key).boolean(true).end();
  return out;
}

Reply work(std::string json) {
  Reply r;
  r.work["bundle"] = std::move(json);
  return r;
}

CaseDocument* docOf(Case& c, const std::string& id) {
  for (auto& d : c.docs)
    if (d.id == id) return &d;
  return nullptr;
}

// The selector of a document entry's control, for giving it the focus back
// after a redraw that may move it; nothing for an id no selector can name.
std::optional<std::string> controlOf(const char* prefix, const std::string& id) {
  if (!isUuid(id)) return std::nullopt;
  return std::string("#") + prefix + id;
}

// A change of the side panel to the open case. The case gets the default
// settings and its tabs renumbered first, in memory (saved with the next
// change); when `change` changed something it is saved (the action is of
// the practice), and the discard rule applies.
template <class F>
Handler onCase(Compiles& compiles, F change) {
  return [&compiles, change](Context& ctx, const Request& req) {
    Case* c = ctx.cur();
    if (!c) return Reply::nothingChanged();
    if (!c->bundle) c->bundle.emplace();
    normaliseOrder(*c);
    Reply r;
    if (!change(*c, req, r)) return r.error ? r : Reply::nothingChanged();
    auto& v = ctx.view<BundleView>();
    if (compiles.discard(*c) && v.caseId == c->id) v.status = std::string(kChangesMade);
    return r;
  };
}

// A compile this session follows, by its job id, when it still exists.
std::optional<Compiles::State> jobOf(const Compiles& compiles, const Request& req) {
  return compiles.state(req.text("job"));
}

void forget(BundleView& v, const std::string& caseId, const std::string& job) {
  if (auto it = v.running.find(caseId); it != v.running.end() && it->second == job)
    v.running.erase(it);
}

Reply startCompile(Context& ctx, Compiles& compiles, Case& c, bool print) {
  auto& v = ctx.view<BundleView>();
  v.caseId = c.id;
  if (includedDocs(c).empty()) {
    v.status = std::string(kNothingIncluded);
    return Reply::paneOnly();
  }
  std::string job = compiles.start(c);
  v.running[c.id] = job;
  v.status.clear();
  v.shown.clear();
  if (print) v.printAfter = job;
  return Reply::paneOnly();
}

void addSettingsActions(Actions& a, Compiles& compiles) {
  auto text = [&](const char* name, std::string BundleSettings::*field) {
    a.add(name, Effect::practice, onCase(compiles, [field](Case& c, const Request& req, Reply&) {
            std::string value = req.text("value");
            if ((*c.bundle).*field == value) return false;
            (*c.bundle).*field = value;
            return true;
          }));
  };
  text("bundleTitle", &BundleSettings::title);
  text("bundlePreparedBy", &BundleSettings::preparedBy);
  auto flag = [&](const char* name, bool BundleSettings::*field) {
    a.add(name, Effect::practice, onCase(compiles, [field](Case& c, const Request& req, Reply&) {
            bool value = req.flag("checked");
            if ((*c.bundle).*field == value) return false;
            (*c.bundle).*field = value;
            return true;
          }));
  };
  flag("bundleCover", &BundleSettings::cover);
  flag("bundleDividers", &BundleSettings::dividers);
}

void addEntryActions(Actions& a, Compiles& compiles) {
  a.add("bundleInclude", Effect::practice,
        onCase(compiles, [](Case& c, const Request& req, Reply&) {
          CaseDocument* d = docOf(c, req.text("id"));
          if (!d || d->included() == req.flag("checked")) return false;
          d->include = req.flag("checked");
          return true;
        }));
  a.add("bundleTab", Effect::practice, onCase(compiles, [](Case& c, const Request& req, Reply& r) {
          std::string id = req.text("id");
          if (!moveToTab(c, id, req.text("value"))) return false;
          r.focus = controlOf("bbt-", id);
          return true;
        }));
  // Typed day first; a text that names no day is refused, and the field
  // shows the date it had.
  a.add("bundleDate", Effect::practice, onCase(compiles, [](Case& c, const Request& req, Reply& r) {
          CaseDocument* d = docOf(c, req.text("id"));
          std::string value = typedDateValue(req.text("value"));
          if (d && !value.empty() && !parseIsoDate(value)) {
            r.error =
                "Enter the document's date day first, as DD/MM/YYYY (2 March 2026 is "
                "02/03/2026).";
            r.redraw.pane = true;
            return false;
          }
          if (!d || d->date == value) return false;
          d->date = value;
          return true;
        }));
  a.add("bundleMove", Effect::practice, onCase(compiles, [](Case& c, const Request& req, Reply& r) {
          std::string id = req.text("id");
          int step = req.integer("step").value_or(0) < 0 ? -1 : 1;
          if (!moveWithinTab(c, id, step)) return false;
          r.focus = controlOf(step < 0 ? "bbu-" : "bbn-", id);
          return true;
        }));
}

void addCompileActions(Actions& a, Compiles& compiles) {
  a.add("compile", Effect::view, [&compiles](Context& ctx, const Request&) {
    Case* c = ctx.cur();
    if (!c || c->docs.empty() || !runningFor(ctx.view<BundleView>(), compiles, c->id).empty())
      return Reply::nothingChanged();
    return startCompile(ctx, compiles, *c, false);
  });

  // The page asks for its part once the documents are ready (or to lay out
  // again a compiled bundle it does not hold); a failed compile ends here.
  a.add("bundlePour", Effect::view, [&compiles](Context& ctx, const Request& req) {
    std::string job = req.text("job");
    auto state = compiles.state(job);
    if (!state) return work(signal(job, "gone"));
    auto& v = ctx.view<BundleView>();
    if (state->phase == Compiles::Phase::failed) {
      forget(v, state->caseId, job);
      if (v.caseId == state->caseId) v.status = state->status;
      return Reply::paneOnly();
    }
    auto pour = compiles.pour(job);
    return pour ? work(*pour) : Reply::nothingChanged();
  });
  a.add("bundleCounts", Effect::view, [&compiles](Context&, const Request& req) {
    auto pages = req.integers("pages");
    auto index = req.integer("index");
    auto cut = req.integers("cut").value_or(std::vector<int>{});
    auto next =
        pages && index ? compiles.counted(req.text("job"), *pages, *index, cut) : std::nullopt;
    return next ? work(*next) : Reply::failure("That request could not be read.");
  });
  a.add("bundleIndex", Effect::view, [&compiles](Context&, const Request& req) {
    auto pages = req.integer("pages");
    auto next = pages ? compiles.indexPoured(req.text("job"), *pages) : std::nullopt;
    return next ? work(*next) : Reply::failure("That request could not be read.");
  });

  // The page has assembled the pages: the compile's end for the practice
  // (PDF page counts, the checklist item) and for the view.
  a.add("bundleShown", Effect::practice, [&compiles](Context& ctx, const Request& req) {
    std::string job = req.text("job");
    auto state = jobOf(compiles, req);
    if (!state) return Reply::nothingChanged();
    Case* c = ctx.data.find(state->caseId);
    auto shown = compiles.shown(job, c);
    if (!shown) return Reply::nothingChanged();
    auto& v = ctx.view<BundleView>();
    forget(v, shown->caseId, job);
    if (v.caseId == shown->caseId) {
      v.status = shown->kept ? compiledText(shown->documents, shown->numbered, shown->cover) +
                                   cutText(shown->cut)
                             : std::string(kChangesMade);
      v.shown = job;
    }
    Reply r;
    if (c) {
      for (auto& [id, pages] : shown->pdfPages)
        if (CaseDocument* d = docOf(*c, id)) d->pages = pages;
      if (shown->kept && !c->checks.isDone(kBundleItem)) {
        c->checks.mark(kBundleItem).done = true;
        r.toast = "Marked done: " + itemText(c->side, kBundleItem);
      }
    }
    bool print = shown->kept && v.printAfter == job;
    if (v.printAfter == job) v.printAfter.clear();
    return print ? askForPdf(v, job, true, std::move(r)) : r;
  });
}

void addPrintActions(Actions& a, Compiles& compiles) {
  a.add("printBundle", Effect::view, [&compiles](Context& ctx, const Request&) {
    Case* c = ctx.cur();
    std::string job = c ? compiles.cacheFor(*c) : "";
    if (job.empty()) return Reply::nothingChanged();
    return askForPdf(ctx.view<BundleView>(), job, true);
  });
  // "Print case bundle" in the case workspace: the Bundle Builder on this
  // case, compiled first unless its bundle is current, then printed.
  a.add("printCaseBundle", Effect::view, [&compiles](Context& ctx, const Request&) {
    Case* c = ctx.cur();
    if (!c || c->docs.empty()) return Reply::nothingChanged();
    ctx.shell().mod = kBundleModule;
    mountBundle(ctx, compiles);
    auto& v = ctx.view<BundleView>();
    Reply r;
    if (std::string job = runningFor(v, compiles, c->id); !job.empty())
      v.printAfter = job;
    else if (std::string current = compiles.cacheFor(*c); current.empty())
      r = startCompile(ctx, compiles, *c, true);
    else
      r = askForPdf(v, current, true);
    r.redraw = {.header = true, .list = true, .pane = true};
    return r;
  });
}

}  // namespace

std::string runningFor(const BundleView& v, const Compiles& compiles, const std::string& caseId) {
  auto it = v.running.find(caseId);
  if (it == v.running.end()) return "";
  auto state = compiles.state(it->second);
  bool under = state && (state->phase == Compiles::Phase::preparing ||
                         state->phase == Compiles::Phase::ready);
  return under ? it->second : "";
}

void mountBundle(Context& ctx, const Compiles& compiles) {
  const Case* c = ctx.cur();
  auto& v = ctx.view<BundleView>();
  v.caseId = c ? c->id : "";
  v.status.clear();
  v.shown = c ? compiles.cacheFor(*c) : "";
}

void addBundleActions(Actions& a, Compiles& compiles) {
  addSettingsActions(a, compiles);
  addEntryActions(a, compiles);
  addCompileActions(a, compiles);
  addPrintActions(a, compiles);
  addPdfActions(a, compiles);
}

}  // namespace dw
