/*
 * Plans how the bundle PDF is put together from the page plan and the marks measured on its pages:
 * which scanned pages go where, which index rows link to which page, and the outline, page labels
 * and document information. bundlePdfPlan first finds each document's opening page, which both the
 * links and the outline aim at. Page numbers here are zero-based places in the plan, not the
 * numbers stamped on the pages.
 */
#include "bundle/bundle_pdf.h"

#include "base/text.h"
#include "bundle/bundle_index.h"
#include "bundle/sections.h"

namespace dw {

namespace {

// A4 in points, and CSS pixels (96 to the inch) in points.
constexpr double kPageHeightPt = 841.89;
constexpr double kPtPerPx = 0.75;

// The body of an A4 page (18 mm sides; 12 mm margin, 8.5 mm head above it,
// 251 mm tall): where a PDF page goes when the page did not say.
constexpr CssBox kBody{68.03, 77.48, 657.64, 948.66};

// The plan's first page of each document, by its place in the compile.
std::vector<int> firstPages(const BundlePlan& plan, size_t documents) {
  // -1 stands for a document with no page in the plan; links and outline entries to it are left
  // out.
  std::vector<int> first(documents, -1);
  for (size_t i = 0; i < plan.pages.size(); ++i) {
    const PlanPage& p = plan.pages[i];
    if (p.source == PageSource::document && p.part < documents && first[p.part] < 0)
      first[p.part] = static_cast<int>(i);
  }
  return first;
}

std::vector<PdfOutlineItem> outline(const BundlePdfFacts& f, const std::vector<int>& first) {
  std::vector<PdfOutlineItem> items;
  int index = -1, at = 0;
  std::vector<int> dividers;
  for (const PlanPage& p : f.plan.pages) {
    if (p.source == PageSource::cover) items.push_back({"Cover", at, {}});
    // An index may run over several pages, and the entry goes to the first.
    if (p.source == PageSource::index && index < 0) index = at;
    if (p.source == PageSource::divider) dividers.push_back(at);
    ++at;
  }
  if (index >= 0) items.push_back({"Index", index, {}});
  for (size_t g = 0; g < f.groups.size(); ++g) {
    const TabGroup& group = f.groups[g];
    std::string title = "Tab " + group.letter;
    for (const Section& s : SECTIONS)
      if (s.letter == group.letter) title += ": " + std::string(s.title);
    PdfOutlineItem tab{title, -1, {}};
    for (size_t d : group.docs)
      if (d < first.size() && first[d] >= 0)
        tab.children.push_back({indexLineText(*f.docs[d]), first[d], {}});
    // Dividers are matched to groups by position, so the plan must hold them in group order. A tab
    // without a divider opens at its first document that has a page; with neither, it gets no
    // entry.
    tab.page = g < dividers.size()    ? dividers[g]
               : tab.children.empty() ? -1
                                      : tab.children.front().page;
    if (tab.page >= 0) items.push_back(std::move(tab));
  }
  return items;
}

// The page labels: "Cover" for the cover, then each run of pages numbered
// one after another as its first page's stamped number goes on.
std::vector<PdfPageLabel> labels(const BundlePlan& plan) {
  std::vector<PdfPageLabel> out;
  for (size_t i = 0; i < plan.pages.size(); ++i) {
    const PlanPage& p = plan.pages[i];
    if (p.source == PageSource::cover) {
      out.push_back({static_cast<int>(i), "Cover", false, 1});
      continue;
    }
    // A new label starts only where the numbering breaks. A cover followed by pages stamped 1, 2,
    // 3 gives two labels: "Cover", then one run starting at 1.
    bool goesOn = i > 0 && plan.pages[i - 1].source != PageSource::cover &&
                  plan.pages[i - 1].number + 1 == p.number;
    if (!goesOn) out.push_back({static_cast<int>(i), "", true, p.number});
  }
  return out;
}

}  // namespace

// CSS measures down from the top of the page and PDF up from the bottom, so the vertical edges are
// flipped. The result is left, bottom, right, top: a box at 0, 0 of 100 by 200 px becomes 0,
// 691.89, 75, 841.89.
PdfRect pdfRect(const CssBox& box) {
  return {box.x * kPtPerPx, kPageHeightPt - (box.y + box.height) * kPtPerPx,
          (box.x + box.width) * kPtPerPx, kPageHeightPt - box.y * kPtPerPx};
}

// A document's place in this list is the source number that bundlePdfPlan gives its placements, so
// the PDFs must be supplied in the same order.
std::vector<size_t> pdfDocuments(const std::vector<DocContent>& contents) {
  std::vector<size_t> out;
  for (size_t d = 0; d < contents.size(); ++d)
    if (contents[d].form == DocContent::Form::scans) out.push_back(d);
  return out;
}

PdfAssembly bundlePdfPlan(const BundlePdfFacts& f, const std::vector<PageMarks>& marks) {
  PdfAssembly out;
  std::vector<int> first = firstPages(f.plan, f.docs.size());
  std::vector<std::optional<size_t>> source(f.contents.size());
  size_t next = 0;
  // Only scanned documents get a source number. With scans at documents 0 and 2, source[0] is 0,
  // source[2] is 1 and source[1] stays empty, so pages of document 1 get no placement.
  for (size_t d : pdfDocuments(f.contents)) source[d] = next++;
  // One slot for each plan page, so an index into either list is the page's place in the bundle.
  out.placements.resize(f.plan.pages.size());
  out.links.resize(f.plan.pages.size());
  for (size_t i = 0; i < f.plan.pages.size(); ++i) {
    const PlanPage& p = f.plan.pages[i];
    // There may be fewer marks than pages. A page without marks has no links, and a scan on it
    // fills the standard body.
    const PageMarks* m = i < marks.size() ? &marks[i] : nullptr;
    if (p.source == PageSource::document && p.part < source.size() && source[p.part]) {
      const auto& scans = f.contents[p.part].scans;
      // A page number past the end of the scans counts as not turned, without reading beyond the
      // list.
      bool turned =
          static_cast<size_t>(p.page) < scans.size() && scans[static_cast<size_t>(p.page)].turned();
      CssBox slot = m && m->picture ? *m->picture : kBody;
      out.placements[i] = PdfPlacement{*source[p.part], p.page, pdfRect(slot), turned};
    }
    if (m)
      for (const auto& [box, doc] : m->rows)
        if (doc < first.size() && first[doc] >= 0)
          out.links[i].push_back({pdfRect(box), first[doc]});
  }
  out.outline = outline(f, first);
  out.labels = labels(f.plan);
  std::string title = f.settings.title;
  if (!f.c.suit.empty()) title += " - " + f.c.suit;
  out.info = {title, f.firm, f.creator, f.created};
  return out;
}

std::string bundlePdfName(const Case& c, const BundleSettings& s) {
  std::string name = s.title;
  if (!c.suit.empty()) name += " - " + c.suit;
  std::string safe;
  // Each character that Windows forbids in file names becomes "-", one for one, if plainFileName
  // has left it in. Suit numbers often contain slashes, which would otherwise read as folders.
  for (char ch : plainFileName(name)) {
    bool bad = std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos;
    safe += bad ? '-' : ch;
  }
  return safe + ".pdf";
}

}  // namespace dw
