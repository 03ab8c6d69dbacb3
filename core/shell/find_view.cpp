/*
 * Draws the practice's search field and turns the index's hits into the list under it. The hits
 * may be older than the practice, so findResults first checks each one against the live data, then
 * groups the survivors by case, and only then counts and draws them up to the two limits. Each
 * button carries the case, kind, item and part of its hit, which the action "findOpen" reads back
 * to open the place. Nothing here keeps state between calls.
 */
#include "shell/find_view.h"

#include <map>

#include "base/text.h"
#include "tracker/checklist.h"

namespace dw {

namespace {

// How many cases, and places in each, the results show: enough to choose
// from at a glance; typing more narrows them.
constexpr size_t kCasesShown = 8;
constexpr size_t kPlacesPerCase = 5;

// Null when the case no longer has the document; otherwise a pointer into `c.docs`, good only
// while that vector is unchanged.
const CaseDocument* docOf(const Case& c, const std::string& id) {
  for (const CaseDocument& d : c.docs)
    if (d.id == id) return &d;
  return nullptr;
}

// Whether the place is still there in the practice as it now is.
bool stillThere(const Case& c, const SearchHit& hit) {
  // The pointer turns into a bool. Only the document's presence is checked, not that the page or
  // the text found is still in it.
  if (hit.kind == "doc" || hit.kind == "text" || hit.kind == "page") return docOf(c, hit.item);
  if (hit.kind == "note") {
    // A mark can outlive its note, so a missing or emptied note counts as gone.
    const CheckMark* m = c.checks.find(hit.item);
    return m && m->note && !m->note->empty();
  }
  // Other kinds pass without a look at their present value, so an extract may show wording from
  // before an edit.
  return true;
}

}  // namespace

Html findField(const std::string& typed) {
  return h(
      "<div class=\"find\" role=\"search\"><label class=\"vh\" for=\"find\">Search the "
      "practice</label><input id=\"find\" type=\"search\" class=\"find-field\" "
      "placeholder=\"Search the practice\" autocomplete=\"off\" "
      "spellcheck=\"false\" data-input=\"find\" aria-controls=\"find-results\" "
      "aria-keyshortcuts=\"/ Control+K\" value=\"{}\"><kbd class=\"find-key\" "
      "aria-hidden=\"true\">/</kbd><div id=\"find-results\" class=\"find-results\" "
      "role=\"region\" aria-label=\"Places found\" data-owned></div></div>",
      typed);
}

std::string foundWhere(const Case& c, const SearchHit& hit) {
  if (hit.kind == "name") return "Case name and parties";
  if (hit.kind == "suit") return "Suit number";
  if (hit.kind == "ref") return "Internal reference";
  if (hit.kind == "court") return "Division and judge";
  if (hit.kind == "note")
    return "Note on \xE2\x80\x9C" + itemText(c.side, hit.item) + "\xE2\x80\x9D";
  const CaseDocument* d = docOf(c, hit.item);
  // The name as it is now wins over the indexed one, so a renamed document shows its new name.
  std::string name = d ? d->name : hit.docName;
  if (hit.kind == "doc") return "Document name: " + name;
  // Only a PDF's place gets a page number; a "page" hit in another kind of document falls through
  // to the bare name.
  if (hit.kind == "page" && hit.docKind == "pdf")
    return name + " \xC2\xB7 page " + std::to_string(hit.part);
  return name;
}

Html findResults(const std::string& typed, const Result<SearchFound>& found,
                 const PracticeData& data) {
  if (!found)
    return h("<p class=\"fr-line\" role=\"status\" data-query=\"{}\">{}</p>", typed,
             found.message());
  if (!found->query) return {};
  // The cases in the order of their best place: a case's own fields come
  // before the text of documents.
  std::vector<std::string> order;
  // The map sorts by case id, which would lose the ranking, so `order` keeps the cases by first
  // appearance. The pointers lead into `found`, which outlives this call.
  std::map<std::string, std::vector<const SearchHit*>> byCase;
  size_t places = 0;
  for (const SearchHit& hit : found->hits) {
    const Case* c = data.find(hit.caseId);
    if (!c || !stillThere(*c, hit)) continue;
    // An empty list means the case's first surviving hit. Hits in cases B, A, B give the order B,
    // A, with two places under B.
    auto& list = byCase[hit.caseId];
    if (list.empty()) order.push_back(hit.caseId);
    list.push_back(&hit);
    ++places;
  }
  // Built before the empty check, so "Nothing found" also says when the index is behind.
  Html notes;
  if (found->state == SearchState::building)
    notes += Html::literal(
        "<p class=\"fr-note\">Search is still reading the practice\xE2\x80\x99s documents: more "
        "may "
        "be found in a moment.</p>");
  else if (found->state == SearchState::stopped)
    notes += Html::literal(
        "<p class=\"fr-note\">The disk is full, so search is not up to date with the latest "
        "changes.</p>");
  if (order.empty())
    return h(
        "<p class=\"fr-line\" role=\"status\" data-query=\"{}\">Nothing found for "
        "\xE2\x80\x9C{}\xE2\x80\x9D.</p>{}",
        typed, typed, notes);
  // Counts all surviving places, drawn or not: 12 places in 9 cases reads "12 places in 9 cases;
  // the best 8 are shown...".
  std::string count = plural(static_cast<int64_t>(places), "place", "places") + " in " +
                      plural(static_cast<int64_t>(order.size()), "case", "cases");
  if (order.size() > kCasesShown)
    count += "; the best " + std::to_string(kCasesShown) + " are shown, type more to narrow them";
  Html groups;
  // Spans all the cases: only the very first button stays in the Tab order, and the rest get
  // tabindex -1.
  bool first = true;
  for (size_t i = 0; i < order.size() && i < kCasesShown; ++i) {
    // Never null: `order` holds only ids that `data.find` has just resolved.
    const Case& c = *data.find(order[i]);
    Html hits;
    const auto& list = byCase[order[i]];
    for (size_t k = 0; k < list.size() && k < kPlacesPerCase; ++k) {
      const SearchHit& hit = *list[k];
      hits += h(
          "<button type=\"button\" class=\"fr-hit\" data-act=\"findOpen\" data-case=\"{}\" "
          "data-kind=\"{}\" data-item=\"{}\" data-part=\"{}\"{}><span class=\"fr-where\">{}</span>"
          "<span class=\"fr-extract\">{}</span></button>",
          c.id, hit.kind, hit.item, hit.part, when(!first, " tabindex=\"-1\""), foundWhere(c, hit),
          hit.extract);
      first = false;
    }
    // With 7 places, 5 are buttons and the line says "and 2 more places in this case".
    if (list.size() > kPlacesPerCase)
      hits += h("<p class=\"fr-more\">and {} more {} in this case</p>",
                static_cast<int64_t>(list.size() - kPlacesPerCase),
                list.size() - kPlacesPerCase == 1 ? "place" : "places");
    groups +=
        h("<section class=\"fr-case\" aria-labelledby=\"fr-case-{}\"><h2 id=\"fr-case-{}\" "
          "class=\"fr-head\"><span class=\"fr-name\">{}</span><span class=\"mono fr-ref\">{}</span>"
          "</h2>{}</section>",
          static_cast<int64_t>(i), static_cast<int64_t>(i), c.name, c.ref, hits);
  }
  return h(
      "<p class=\"fr-line\" role=\"status\" data-query=\"{}\">{}</p>{}<div class=\"fr-list\" "
      "data-arrows=\"vertical\">{}</div>",
      typed, count, notes, groups);
}

}  // namespace dw
