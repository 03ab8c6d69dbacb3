/*
 * Draws the Bundle Builder's pane as one piece of HTML from a case and a BundlePaneState, changing
 * neither. renderBundlePane joins the case's head, the side panel and the preview; the side panel
 * takes its entries from docList, which calls docEntry and, through it, tabChooser. Action names
 * such as bundleTab and id prefixes such as bbt- are matched by text in bundle_actions.cpp, so a
 * name changed here must change there too.
 */
#include "modules/bundle/bundle_pane.h"

#include "base/text.h"
#include "bundle/bundle_order.h"
#include "bundle/sections.h"
#include "shell/date_input.h"

namespace dw {

namespace {

// The leading space lets the result follow an attribute's closing quote directly, as after
// data-act="printBundle" below; without it the two attributes would run together.
Html disabledIf(bool disabled) {
  return when(disabled, " disabled");
}

Html head(const Case& c) {
  // A missing suit number or division still gets its tag, in words, so the row has three tags
  // whatever is filled in.
  Html tags = c.suit.empty() ? Html::literal("<span class=\"tag\">Suit no. pending</span>")
                             : h("<span class=\"tag mono\">{}</span>", c.suit);
  tags += h("<span class=\"tag\">{}</span><span class=\"tag\">{}</span>",
            c.court.empty() ? "Division not set" : c.court,
            plural(static_cast<int64_t>(c.docs.size()), "document", "documents"));
  return h(
      "<button type=\"button\" class=\"btn small back\" data-act=\"back\">\xE2\x86\x90 All "
      "cases</button><header class=\"bb-head\"><div class=\"bb-facts\"><div class=\"label\">Bundle "
      "Builder \xC2\xB7 <span class=\"mono\">{}</span></div><h1 tabindex=\"-1\">{}</h1><div "
      "class=\"tags\">{}</div></div><div class=\"bb-actions\"><label class=\"btn\">Upload "
      "documents<input type=\"file\" class=\"vh\" multiple "
      "accept=\".pdf,.docx,.doc,.xlsx,.xls,.csv\" data-upload=\"ingest\"></label><button "
      "type=\"button\" class=\"btn\" data-act=\"mod\" data-value=\"tracker\">View case "
      "readiness</button></div>"
      "</header>",
      c.ref, c.name, tags);
}

// `hint` is only a placeholder, which a browser does not count as the field's value, so preparedBy
// stays empty until something is typed.
Html settingsFields(const BundleSettings& s, const std::string& hint) {
  auto check = [](const char* act, bool on, const char* label) {
    return h("<label class=\"check\"><input type=\"checkbox\" data-act=\"{}\"{}> {}</label>", act,
             when(on, " checked"), label);
  };
  return h(
      "<div class=\"bb-settings\"><div class=\"field\"><label for=\"bb-title\">Bundle "
      "title</label><input id=\"bb-title\" data-input=\"bundleTitle\" autocomplete=\"off\" "
      "value=\"{}\"></div><div class=\"field\"><label for=\"bb-prepared\">Prepared by (counsel or "
      "firm)</label><input id=\"bb-prepared\" data-input=\"bundlePreparedBy\" "
      "autocomplete=\"off\" placeholder=\"{}\" value=\"{}\"></div><div "
      "class=\"bb-checks\">{}{}</div></div>",
      s.title, hint, s.preparedBy, check("bundleCover", s.cover, "Cover page"),
      check("bundleDividers", s.dividers, "Tab divider pages"));
}

// An option's value is the letter that the bundleTab action hands to moveToTab. The selected one
// comes from tabOf, which docList also groups by, so the chooser agrees with the heading above it.
Html tabChooser(const CaseDocument& d) {
  Html options;
  for (auto& s : SECTIONS)
    options += h("<option value=\"{}\"{}>Tab {}: {}</option>", s.letter,
                 when(tabOf(d) == s.letter, " selected"), s.letter, s.title);
  return h(
      "<select class=\"bb-tab\" id=\"bbt-{}\" data-change=\"bundleTab\" data-id=\"{}\" "
      "aria-label=\"Tab\">{}</select>",
      d.id, d.id, options);
}

// An excluded document keeps its entry, unticked, so that it can be ticked again. The arguments
// fill the {} by position; the last four ids are an id and a data-id for each arrow button. After
// a move the focus goes back to bbu- or bbn-, and after a change of tab to bbt-, so these ids must
// stay unique to the document.
Html docEntry(const CaseDocument& d) {
  return h(
      "<li class=\"bb-doc{}\" id=\"bbd-{}\"><input type=\"checkbox\" id=\"bbi-{}\" "
      "data-act=\"bundleInclude\" data-id=\"{}\" aria-label=\"Include {}\"{}><div "
      "class=\"bb-doc-body\"><div class=\"bb-doc-name\">{}</div><div class=\"src\">{}</div><div "
      "class=\"bb-doc-ctl\">{}{}"
      "<button type=\"button\" class=\"btn small\" id=\"bbu-{}\" data-act=\"bundleMove\" "
      "data-id=\"{}\" data-step=\"-1\" aria-label=\"Move up\" title=\"Move up\">\xE2\x86\x91"
      "</button><button type=\"button\" class=\"btn small\" id=\"bbn-{}\" "
      "data-act=\"bundleMove\" data-id=\"{}\" data-step=\"1\" aria-label=\"Move down\" "
      "title=\"Move down\">\xE2\x86\x93</button></div></div></li>",
      when(!d.included(), " excluded"), d.id, d.id, d.id, d.name, when(d.included(), " checked"),
      d.name, d.type, tabChooser(d),
      dateInput(h("class=\"bb-date\" id=\"bbdt-{}\" data-change=\"bundleDate\" data-id=\"{}\" "
                  "aria-label=\"Document date\"",
                  d.id, d.id),
                d.date),
      d.id, d.id, d.id, d.id);
}

Html docList(const Case& c) {
  Html items;
  int included = 0;
  std::string_view tab;
  for (const CaseDocument* d : bundleDocs(c)) {
    // A heading is written when the tab differs from that of the entry before, so a tab has a
    // single heading only while bundleDocs returns its documents together. Tabs A, A, C put
    // headings before the first and third entries; A, C, A would write A's twice.
    if (tabOf(*d) != tab) {
      tab = tabOf(*d);
      items += h("<li class=\"bb-group\">Tab {} \xC2\xB7 {}</li>", tab, tabTitle(tab));
    }
    items += docEntry(*d);
    included += d->included() ? 1 : 0;
  }
  return h(
      "<p class=\"label bb-count\">Documents \xC2\xB7 {} of {} included</p><ul "
      "class=\"bb-docs\">{}</ul>",
      included, static_cast<int64_t>(c.docs.size()), items);
}

Html emptyNote(const Case& c) {
  if (c.docs.empty())
    return Html::literal(
        "<div class=\"bb-empty\"><h2>No documents to compile yet</h2><p>Use Upload documents "
        "above to add pleadings, witness statements and exhibits in Word, PDF or Excel, then "
        "compile and print the bundle here.</p></div>");
  return Html::literal(
      "<div class=\"bb-empty\"><h2>Arrange, then compile</h2><p>Choose which documents go in, "
      "set their tab and order, then compile. The bundle gets a cover page, an index with page "
      "references, tab dividers and continuous page numbers.</p></div>");
}

}  // namespace

std::string preparedByHint(const FirmSettings& firm) {
  // front() needs a fee earner to exist, so this test comes first; the hint is then just the firm,
  // as in "E.g. Kestrel & Co."
  if (firm.earners.empty()) return "E.g. " + firm.firm;
  return "E.g. " + firm.earners.front().name + ", Esq., " + firm.firm;
}

Html renderBundlePane(const Case* c, const BundlePaneState& s) {
  if (!c)
    return Html::literal(
        "<div class=\"pane-empty\"><p class=\"empty\">Choose a case from the list to build its "
        "bundle.</p></div>");
  // A case without bundle settings is drawn with the defaults, and nothing is stored; onCase in
  // bundle_actions.cpp creates them when a side panel action first runs.
  const BundleSettings settings = c->bundle.value_or(BundleSettings{});
  // aria-disabled does not stop a click, so the compile action checks runningFor itself and
  // answers that nothing changed.
  bool running = !s.running.empty();
  // While a compile runs its button says so without being disabled, so that
  // the focus stays on it rather than falling to the page.
  Html compileState = c->docs.empty() ? Html::literal(" disabled")
                      : running       ? Html::literal(" aria-disabled=\"true\"")
                                      : Html();
  // Printing and saving need a current compiled bundle and no run under way: with compiled "j1"
  // and running "j2" the first button reads "Compile again" and the other two are disabled.
  Html side = h(
      "<aside class=\"bb-side\" aria-label=\"Bundle settings and documents\"><div "
      "class=\"bb-tools\"><button type=\"button\" class=\"btn primary\" "
      "data-act=\"compile\"{}>{}</button><button type=\"button\" class=\"btn\" "
      "data-act=\"printBundle\"{}>Print bundle</button><button type=\"button\" class=\"btn\" "
      "data-act=\"saveBundlePdf\"{}>Save as PDF</button></div><p class=\"bb-status\" "
      "id=\"bundle-status\" role=\"status\" data-job=\"{}\">{}</p>{}{}<p class=\"src "
      "bb-note\">Print sends the compiled pages to your printer. Save as PDF writes the bundle as "
      "one PDF file to file with the court: its own pages, the originals of its PDF documents, "
      "bookmarks for its tabs and an index that links to each document.</p></aside>",
      compileState, s.compiled.empty() ? "Compile bundle" : "Compile again",
      disabledIf(s.compiled.empty() || running), disabledIf(s.compiled.empty() || running),
      s.running, s.status, settingsFields(settings, s.preparedByHint), docList(*c));
  // The container for the pages is sent empty, with data-job naming the job to show. data-keep
  // holds `cached` and `shown` with a space between, and is a single space when both are empty.
  // The note is left out while a compile runs, even if no pages are shown yet.
  Html preview =
      h("<section class=\"bb-preview\" id=\"bundle-preview\" tabindex=\"-1\" aria-label=\"Bundle "
        "preview\">{}<div class=\"bb-pages\" "
        "id=\"bundle-pages\" data-owned data-job=\"{}\" data-keep=\"{} {}\"></div></section>",
        running || !s.shown.empty() ? Html() : emptyNote(*c), s.shown, s.cached, s.shown);
  return h("<div class=\"bb\">{}<div class=\"bb-grid\">{}{}</div></div>", head(*c), side, preview);
}

}  // namespace dw
