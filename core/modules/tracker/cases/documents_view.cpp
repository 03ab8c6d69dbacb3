/*
 * Draws the current case's documents as HTML: the panel with its drop zone and table, the badge
 * for a document's kind, and the dialog that asks before one is removed. The Remove button of a
 * row leads to that dialog, and the dialog's own button carries the document's id on to the action
 * that removes it. Nothing here changes the case.
 */
#include "modules/tracker/cases/documents_view.h"

#include <algorithm>

#include "base/dates.h"
#include "base/plain_text.h"
#include "base/text.h"

namespace dw {

std::string kindBadge(const CaseDocument& d) {
  // An "html" document without a tpl value counts as a sample; other kinds show their own name, so
  // "pdf" becomes "PDF".
  if (d.kind == "html") return d.tpl.value_or(false) ? "DRAFT" : "SAMPLE";
  return upperAscii(d.kind);
}

Html removeDialog(const CaseDocument& d) {
  return h(
      "<div class=\"confirm\"><h2>Remove this document?</h2><p>{} will be removed from this "
      "case and from any bundle you compile. The original file on your computer is not "
      "affected.</p><div class=\"row-end\"><button type=\"button\" class=\"btn\" "
      "data-act=\"closeDialog\">Keep it</button><button type=\"button\" class=\"btn danger\" "
      "data-act=\"removeDocument\" data-id=\"{}\">Remove document</button></div></div>",
      d.name, d.id);
}

Html documentsView(const Case& c, bool canOpenBundle) {
  Html open;
  // Left empty when the Bundle Builder cannot be opened. With no documents filed the button is
  // still drawn, but disabled.
  if (canOpenBundle)
    open =
        h("<button type=\"button\" class=\"btn primary\" data-act=\"mod\" "
          "data-value=\"bundle\"{}>Open in Bundle Builder</button>",
          when(c.docs.empty(), " disabled"));
  Html html =
      h("<section class=\"panel docs-panel\"><div class=\"panel-head\"><h2>Case documents</h2>{}"
        "</div><div class=\"dropzone\" data-drop=\"ingest\"><p><b>Drop Word, PDF or Excel files "
        "here</b> to file them against this case. Details found in them, such as suit number, "
        "parties, judge and next date, are offered for you to confirm.</p><label class=\"btn "
        "small\">Choose files<input type=\"file\" class=\"vh\" multiple "
        "accept=\".pdf,.docx,.doc,.xlsx,.xls,.csv\" data-upload=\"ingest\"></label></div>",
        open);
  if (c.docs.empty()) {
    // This early return has to close the section itself, as the table at the end does on the other
    // path.
    html += Html::literal(
        "<p class=\"empty\">No documents filed yet. Uploaded documents can be compiled into a "
        "paginated, indexed trial bundle.</p></section>");
    return html;
  }
  // By tab; documents of one tab keep their filing order.
  std::vector<const CaseDocument*> rows;
  // Sorting pointers leaves the case's own filing order untouched. Documents filed under tabs B,
  // A, B are listed as A, B, B, with the two of tab B in the order they were filed.
  for (auto& d : c.docs) rows.push_back(&d);
  std::stable_sort(rows.begin(), rows.end(),
                   [](auto* a, auto* b) { return a->section < b->section; });
  Html body;
  for (const CaseDocument* d : rows) {
    // A size that is absent or zero is left out rather than shown as 0.
    Html size = d->size && *d->size ? h(" <span class=\"src\">{}</span>", kb(d->size)) : Html{};
    body +=
        h("<tr><td data-label=\"Document\"><span class=\"doc-file\"><span class=\"badge "
          "kind\">{}</span> {}{}</span></td><td data-label=\"Type\">{}</td><td "
          "data-label=\"Tab\" class=\"mono\">{}</td><td data-label=\"Date\">{}</td><td "
          "data-label=\"\"><button type=\"button\" class=\"linkbtn\" data-act=\"confirmRemove\" "
          "data-id=\"{}\" aria-label=\"Remove {}\">Remove</button></td></tr>",
          kindBadge(*d), d->name, size, d->type, d->section,
          d->date.empty() ? "\xE2\x80\x94" : fmtDate(d->date), d->id, d->name);
  }
  html +=
      h("<table class=\"docs-table cards\"><thead><tr><th>Document</th><th>Type</th><th>Tab"
        "</th><th>Date</th><th><span class=\"vh\">Actions</span></th></tr></thead><tbody>{}</tbody>"
        "</table></section>",
        body);
  return html;
}

}  // namespace dw
