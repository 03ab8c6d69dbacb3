/*
 * Registers the page's shell actions as handlers that change the session's ShellState and answer
 * with a Reply saying what the page redraws. Opening a case runs through openCase, whether the
 * page asked for it or showApp chose one for a wide window. Ids, filters and sort orders from a
 * request are checked against the known ones first, and an unknown one leaves the state as it was.
 */
#include "shell/shell_actions.h"

#include <charconv>

#include "base/clock.h"
#include "base/plain_text.h"
#include "base/text.h"
#include "shell/backup_actions.h"
#include "shell/backup_views.h"
#include "shell/calendar_export.h"
#include "shell/case_list.h"
#include "shell/find_actions.h"
#include "tools/calendar_file.h"

namespace dw {

// An unknown id returns before anything changes. Opening the case that is already current skips
// caseChanged, so the modules keep their view state for it, but caseOpened and mount still run.
void openCase(Context& ctx, const std::string& id) {
  if (!ctx.data.find(id)) return;
  if (ctx.shell().currentId != id) {
    ctx.shell().currentId = id;
    // Runs once currentId is set, and reaches the modules not on screen too; caseOpened and mount
    // go to the current one only.
    for (auto& m : ctx.modules) m->caseChanged(ctx);
  }
  ctx.module().caseOpened(ctx);
  ctx.module().mount(ctx);
  ctx.shell().detail = true;
}

Reply showApp(Context& ctx, const Request& req) {
  auto width = req.integer("width");
  // A request without a width opens nothing, nor does a width of exactly 760; 761 does.
  if (!ctx.cur() && !ctx.data.cases.empty() && width && *width > 760) {
    auto rows = sorted(ctx.data, ctx.shell());
    if (!rows.empty()) openCase(ctx, rows.front()->id);
  }
  // When openCase ran above, this mounts the module a second time, so mount must bear being
  // repeated.
  ctx.module().mount(ctx);
  Reply r;
  r.signedIn = true;
  r.redraw = {.header = true, .listTools = true, .list = true, .pane = true};
  r.detail = ctx.shell().detail;
  r.set["backup-band"] = backupBand(ctx.data, nowMs());
  return r;
}

void addShellActions(Actions& a) {
  addBackupActions(a);
  addFindActions(a);
  a.add("start", Effect::view, showApp);
  a.add("mod", Effect::view, [](Context& ctx, const Request& req) {
    std::string id = req.text("value");
    for (auto& m : ctx.modules) {
      if (m->id() != id) continue;
      ctx.shell().mod = id;
      m->mount(ctx);
      // Only ever set here, not cleared: a module that does not open the pane leaves it as it was.
      if (m->opensPane()) ctx.shell().detail = true;
    }
    Reply r;
    r.redraw = {.header = true, .list = true, .pane = true};
    r.detail = ctx.shell().detail;
    return r;
  });
  a.add("open", Effect::view, [](Context& ctx, const Request& req) {
    openCase(ctx, req.text("id"));
    Reply r;
    r.redraw = {.list = true, .pane = true};
    r.detail = ctx.shell().detail;
    // From the list the keyboard moves on into the case, at its heading.
    if (ctx.cur()) r.focus = "#main h1";
    return r;
  });
  // The page could not print (no print function where it runs).
  a.add("printFailed", Effect::view, [](Context&, const Request&) {
    Reply r;
    r.toast = std::string(kPrintUnavailable);
    return r;
  });
  // A file the page is about to send: its token for POST /upload/<token>/<offset>.
  a.add("uploadStart", Effect::view, [](Context& ctx, const Request& req) {
    std::string name = plainFileName(req.text("name")), digits = req.text("size");
    uint64_t size = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    // from_chars stops at the first character it cannot use: "12a" gives 12 with `end` at the "a",
    // so `end` is compared as well. Empty text, a minus sign or a number beyond 64 bits sets
    // `error`.
    if (error != std::errc() || end != digits.data() + digits.size())
      size = Uploads::kMaxFile + 1;  // a size that is not a count is too large to take
    uint64_t limit = req.text("for") == kRestoreUpload ? Uploads::kMaxBackup : Uploads::kMaxFile;
    auto token = ctx.uploads.start(ctx.sessionId, name, size, limit);
    if (!token) return Reply::failure(token.message());
    Reply r;
    r.data["upload"] = *token;
    return r;
  });
  // "Add all to calendar" names no case; a workspace's "Add to calendar"
  // names its own.
  a.add("exportDiary", Effect::view, [](Context& ctx, const Request& req) {
    std::string id = req.text("id");
    if (id.empty()) {
      std::vector<const Case*> all;
      // These point into ctx.data.cases, so they hold only while that list is unchanged.
      for (auto& c : ctx.data.cases) all.push_back(&c);
      return exportDiary(all, "court-diary.ics");
    }
    const Case* c = ctx.data.find(id);
    if (!c) return Reply::failure("That case no longer exists.");
    return exportDiary({c}, courtDateFileName(*c));
  });
  a.add("closeDialog", Effect::view, [](Context&, const Request&) {
    Reply r;
    r.closeModal = true;
    return r;
  });
  a.add("back", Effect::view, [](Context& ctx, const Request&) {
    // currentId stays set, so the case remains current behind the list.
    ctx.shell().detail = false;
    Reply r;
    r.detail = false;
    return r;
  });
  a.add("filter", Effect::view, [](Context& ctx, const Request& req) {
    std::string v = req.text("value");
    if (v == "all" || v == "plaintiff" || v == "defendant") ctx.shell().filter = v;
    Reply r;
    r.redraw = {.listTools = true, .list = true};
    return r;
  });
  a.add("search", Effect::view, [](Context& ctx, const Request& req) {
    ctx.shell().query = std::string(trim(req.text("value")));
    Reply r;
    r.redraw.list = true;
    return r;
  });
  a.add("sort", Effect::view, [](Context& ctx, const Request& req) {
    std::string v = req.text("value");
    if (v == "next" || v == "ready" || v == "name" || v == "ref") ctx.shell().sortBy = v;
    Reply r;
    r.redraw.list = true;
    return r;
  });
}

}  // namespace dw
