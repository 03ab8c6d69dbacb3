/*
 * Writes the bundle's index as HTML, and single index lines and dates for reuse. indexHtml walks
 * the tab groups and looks up each document by its place in the compile. indexLine and
 * indexLineText follow the same rule, one as markup and one as plain text, so a change to one
 * belongs in the other too.
 */
#include "bundle/bundle_index.h"

#include "base/dates.h"
#include "bundle/sections.h"

namespace dw {

namespace {

// The name without a final full stop and letters (".docx", ".pdf").
std::string_view withoutExtension(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return name;
  // Only letters count as an extension, so "Writ.docx" loses its ending while "Exhibit 1.2" keeps
  // its number.
  for (char ch : name.substr(dot + 1))
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) return name;
  return name.substr(0, dot);
}

}  // namespace

Html indexLine(const CaseDocument& d) {
  // When type and name are the same text, the parentheses would only repeat it.
  if (d.type == d.name) return Html::text(d.type);
  return h("{} <span class=\"ix-name\">({})</span>", d.type, withoutExtension(d.name));
}

std::string indexLineText(const CaseDocument& d) {
  if (d.type == d.name) return d.type;
  return d.type + " (" + std::string(withoutExtension(d.name)) + ")";
}

std::string indexDate(const std::string& date) {
  return date.empty() ? "Undated" : fmtDate(date);
}

// The numbers in groups index both docs and refs, so the two lists must run in the same order and
// cover every number used. A tab gets its heading row even if its group lists no documents.
Html indexHtml(const Case& c, const std::vector<const CaseDocument*>& docs,
               const std::vector<TabGroup>& groups, const std::vector<std::string>& refs) {
  Html rows;
  for (auto& g : groups) {
    rows +=
        h("<tr class=\"ix-tab\"><td class=\"tb\"><b>{}</b></td><td colspan=\"3\"><b>{}</b></td>"
          "</tr>",
          g.letter, tabTitle(g.letter));
    // Each document's row names its place in the compile, for the link the
    // bundle PDF puts over it.
    for (size_t i : g.docs)
      rows +=
          h("<tr data-doc=\"{}\"><td></td><td>{}</td><td class=\"ix-date\">{}</td><td "
            "class=\"pp\">{}</td></tr>",
            i, indexLine(*docs[i]), indexDate(docs[i]->date), refs[i]);
  }
  return h(
      "<h2 class=\"ix-head\">INDEX</h2><p class=\"ix-case\">{}<br>Suit No: {}</p>"
      "<table class=\"index\"><thead><tr><th class=\"tb\">Tab</th><th>Document</th><th>Date</th>"
      "<th class=\"pp\">Pages</th></tr></thead><tbody>{}</tbody></table>",
      c.name, c.suit.empty() ? "\xE2\x80\x94" : c.suit, rows);
}

}  // namespace dw
