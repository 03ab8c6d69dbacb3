// "Save as PDF": the compiled bundle as a PDF file. The page is asked to
// say where the pictures of PDF pages and the index rows are
// (bundlePdfMarks) and to have its pages printed, those pictures left out,
// to tmp/print-<token>.pdf by its host; told they are (bundlePdfPrinted),
// Dockwell places each PDF document's own pages into their places, adds the
// bookmarks, index links and page labels, and hands the file over as a
// download. A host that cannot print to a file (a browser) says so
// (bundlePdfUnavailable).
#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "base/json_writer.h"
#include "base/secure_random.h"
#include "billing/firm_settings.h"
#include "bundle/bundle_pdf.h"
#include "documents/scan_words.h"
#include "modules/bundle/bundle_actions.h"
#include "modules/bundle/bundle_view.h"
#include "shell/module_ids.h"
#include "shell/reply.h"

namespace dw {

namespace {

using nlohmann::json;

constexpr std::string_view kVersion = DW_VERSION;

constexpr std::string_view kPagesNotPrinted = "The bundle's pages were not printed. Try again.";

std::string printedPath(const std::string& token) {
  return "tmp/print-" + token + ".pdf";
}

// "D:YYYYMMDDHHmmSS" of the local time now.
std::string pdfDate() {
  std::time_t now = static_cast<std::time_t>(nowMs() / 1000);
  std::tm local{};
  localtime_r(&now, &local);
  char out[24];
  std::strftime(out, sizeof out, "D:%Y%m%d%H%M%S", &local);
  return out;
}

std::optional<CssBox> boxOf(const json& j) {
  if (!j.is_array() || j.size() != 4) return std::nullopt;
  for (auto& n : j)
    if (!n.is_number()) return std::nullopt;
  return CssBox{j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

// The page's marks: per page {"picture": [x, y, w, h] or absent, "rows":
// [[x, y, w, h, document], …]}. Anything else reads as no mark.
std::vector<PageMarks> marksOf(std::string_view text) {
  std::vector<PageMarks> out;
  json all = json::parse(text, nullptr, false);
  if (!all.is_array()) return out;
  for (auto& page : all) {
    PageMarks& m = out.emplace_back();
    if (!page.is_object()) continue;
    if (page.contains("picture")) m.picture = boxOf(page["picture"]);
    if (!page.contains("rows") || !page["rows"].is_array()) continue;
    for (auto& row : page["rows"]) {
      if (!row.is_array() || row.size() != 5 || !row[4].is_number_unsigned()) continue;
      json box = {row[0], row[1], row[2], row[3]};
      if (auto b = boxOf(box)) m.rows.emplace_back(*b, row[4].get<size_t>());
    }
  }
  return out;
}

}  // namespace

Reply askForPdf(BundleView& v, const std::string& job, bool print, Reply r) {
  v.pdfJob = job;
  v.pdfToken = randomHex(16);
  v.pdfPrint = print;
  v.pdfMarks.clear();
  std::string out;
  JsonWriter w(out);
  w.object().key("job").value(job).key("pdf").value(v.pdfToken);
  if (print) w.key("print").boolean(true);
  w.end();
  r.work["bundle"] = out;
  return r;
}

void addPdfActions(Actions& a, Compiles& compiles) {
  // The button is offered only while the bundle is current.
  a.add("saveBundlePdf", Effect::view, [&compiles](Context& ctx, const Request&) {
    Case* c = ctx.cur();
    std::string job = c ? compiles.cacheFor(*c) : "";
    if (job.empty()) return Reply::nothingChanged();
    return askForPdf(ctx.view<BundleView>(), job, false);
  });
  // "Save as PDF" in the case workspace: the Bundle Builder on this case,
  // whose compiled pages the page measures and prints.
  a.add("saveCaseBundlePdf", Effect::view, [&compiles](Context& ctx, const Request&) {
    Case* c = ctx.cur();
    std::string job = c ? compiles.cacheFor(*c) : "";
    if (job.empty()) return Reply::nothingChanged();
    ctx.shell().mod = kBundleModule;
    mountBundle(ctx, compiles);
    Reply r = askForPdf(ctx.view<BundleView>(), job, false);
    r.redraw = {.header = true, .list = true, .pane = true};
    return r;
  });
  a.add("bundlePdfMarks", Effect::view, [](Context& ctx, const Request& req) {
    auto& v = ctx.view<BundleView>();
    if (v.pdfToken.empty() || req.text("token") != v.pdfToken) return Reply{};
    v.pdfMarks = marksOf(req.text("marks"));
    return Reply{};
  });
  // The host could not print the pages (`failed`), or cannot at all (a
  // browser): a print is then the preview's, printed by the page itself,
  // with nothing to say.
  a.add("bundlePdfUnavailable", Effect::view, [](Context& ctx, const Request& req) {
    auto& v = ctx.view<BundleView>();
    v.pdfToken.clear();
    if (!req.text("failed").empty()) return Reply::failure(std::string(kPagesNotPrinted));
    Reply r;
    if (!v.pdfPrint)
      r.toast = "The bundle PDF is made from the Dockwell window: open it there to save one.";
    return r;
  });
  a.add("bundlePdfPrinted", Effect::work, [&compiles](Context& ctx, const Request& req) {
    auto& v = ctx.view<BundleView>();
    if (v.pdfToken.empty() || req.text("token") != v.pdfToken) return Reply{};
    std::string token = std::exchange(v.pdfToken, "");
    FileLayer& files = ctx.documents.files();
    Case* c = ctx.cur();
    auto input =
        c && compiles.cacheFor(*c) == v.pdfJob ? compiles.pdfInput(v.pdfJob) : std::nullopt;
    if (!input) {
      (void)files.remove(printedPath(token));
      return Reply::failure(std::string(kChangesMade));
    }
    std::string firm = settings(ctx.data).firm;
    std::vector<PageMarks> marks = std::move(v.pdfMarks);
    bool print = v.pdfPrint;
    DocumentStore& store = ctx.documents;
    ctx.later<Result<Download>>(
        Effect::view,
        [&store, &files, token, firm, marks, print,
         in = std::move(*input)](const Background::Tell& tell) {
          tell("Making the bundle PDF\u2026");
          Result<Download> made = [&]() -> Result<Download> {
            auto base = files.map(printedPath(token));
            if (!base) return Status::error(std::string(kPagesNotPrinted));
            std::vector<const CaseDocument*> docs;
            for (auto& d : in.facts.docs) docs.push_back(&d);
            std::vector<Bytes> sources;
            std::vector<std::string> names;
            // The words recognised on scanned pages, laid invisibly over them
            // so the bundle can be searched; pages not yet recognised go
            // without.
            std::vector<std::map<int, OcrPage>> words;
            for (size_t d : pdfDocuments(in.contents)) {
              auto& pages = words.emplace_back();
              if (auto kept = store.words(docs[d]->id))
                for (RecognisedPage& page : parseScanWords(*kept).pages)
                  pages.emplace(page.page - 1, std::move(page.words));
              auto bytes = store.get(docs[d]->id);
              if (!bytes)
                return Status::error(docs[d]->name +
                                     " is no longer stored on this device. Upload it again and "
                                     "compile the bundle again.");
              sources.push_back(std::move(*bytes));
              names.push_back(docs[d]->name);
            }
            BundlePdfFacts facts{in.facts,  in.settings, docs, in.contents,
                                 in.groups, in.plan,     firm, "Dockwell " + std::string(kVersion),
                                 pdfDate()};
            PdfAssembly plan = bundlePdfPlan(facts, marks);
            plan.words = std::move(words);
            auto pdf = assemblePdf(plan, *base, sources, names);
            if (!pdf) return pdf.status();
            return Download{bundlePdfName(in.facts, in.settings), std::move(*pdf), "", print};
          }();
          (void)files.remove(printedPath(token));
          return made;
        },
        [](Context&, Result<Download>& made) {
          if (!made) return Reply::failure(made.message());
          Reply r;
          r.download = std::move(*made);
          return r;
        });
    return Reply{};
  });
}

}  // namespace dw
