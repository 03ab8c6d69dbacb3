/*
 * Compares a case with the documents just read and offers the differences for the user to tick.
 * reviewOf builds the Review from the reading results, using otherCaseReason to single out
 * documents that may be about another case, and reviewDialog renders it as a form. Neither changes
 * the case: the form's action "applyReview" does that through fieldOf, which returns a reference
 * into the case. The keys in FIELD_NAMES serve as Review fields, input names and arguments to
 * fieldOf, so a new detail needs an entry there and a branch in fieldOf.
 */
#include "modules/tracker/cases/review_dialog.h"

#include <algorithm>
#include <array>

#include "base/dates.h"
#include "base/text.h"
#include "base/versus.h"
#include "tools/conflict_check.h"
#include "tracker/case_lifecycle.h"
#include "tracker/checklist.h"

namespace dw {

namespace {

// `FIELD_NAMES`: the details the review may offer, in this order.
struct FieldName {
  std::string_view field;
  std::string_view label;
  Field of;
};
constexpr std::array<FieldName, 6> FIELD_NAMES = {{{"name", "Case name", Field::name},
                                                   {"suit", "Suit number", Field::suit},
                                                   {"court", "Division", Field::court},
                                                   {"judge", "Judge", Field::judge},
                                                   {"client", "Client", Field::client},
                                                   {"next", "Next court date", Field::next}}};

// A value as the review shows it: a date in the display form.
std::string shown(std::string_view field, const std::string& value) {
  // For display alone: the Review keeps the value as read, and that is what applying writes to the
  // case.
  return field == "next" ? fmtDate(value) : value;
}

}  // namespace

std::optional<std::string> otherCaseReason(const Case& c, const ReadingResult& r) {
  const auto& suit = r.fields[Field::suit];
  // Suit numbers are compared only when both sides have one. An agreeing number does not end the
  // check, as the parties are still compared below.
  if (suit && !c.suit.empty() && !sameSuit(*suit, c.suit))
    return r.doc.name + " may belong to another case: its suit number is " + *suit +
           ", this case's " + c.suit + ".";
  const auto& name = r.fields[Field::name];
  // Unless both names give two parties, they are not compared and raise no reason.
  if (name && namesBothParties(*name) && namesBothParties(c.name)) {
    auto doc = versusParts(*name), ours = versusParts(c.name);
    bool shared = false;
    // All four pairings are tried, so the parties may stand in either order. For A v B against B v
    // C, one match between the two Bs is enough to raise no reason.
    for (auto a : {doc[0], doc[1]})
      for (auto b : {ours[0], ours[1]}) shared = shared || ccMatch(a, b);
    if (!shared)
      return r.doc.name + " may belong to another case: it names " + *name + ", not " + c.name +
             ".";
  }
  return std::nullopt;
}

std::string_view fieldLabel(std::string_view field) {
  for (auto& f : FIELD_NAMES)
    if (f.field == field) return f.label;
  // An unknown key is its own label, and the result then points at the caller's text.
  return field;
}

std::string& fieldOf(Case& c, std::string_view field) {
  if (field == "name") return c.name;
  if (field == "suit") return c.suit;
  if (field == "court") return c.court;
  if (field == "judge") return c.judge;
  if (field == "client") return c.client;
  // Serves "next" and also any key not listed above, so callers must pass keys from FIELD_NAMES.
  return c.next;
}

Review reviewOf(const Case& c, const std::vector<ReadingResult>& results) {
  Review review;
  review.caseId = c.id;
  // fieldOf hands out a writable reference and so needs a case that is not const; this copy is
  // only read.
  Case current = c;
  // Runs parallel to results: entry i tells whether document i may belong to another case.
  std::vector<bool> elsewhere;
  for (auto& r : results) {
    auto reason = otherCaseReason(c, r);
    elsewhere.push_back(reason.has_value());
    if (reason) review.elsewhere.push_back(*reason);
  }
  for (auto& f : FIELD_NAMES) {
    for (size_t i = 0; i < results.size(); ++i) {
      const auto& value = results[i].fields[f.of];
      if (!value) continue;  // the first document that has the detail offers it
      // Only a value that differs is offered, yet the search stops either way. If the first
      // document repeats the case's judge and the second names another, no judge is offered.
      if (*value != fieldOf(current, f.field))
        review.details.push_back({std::string(f.field), *value, results[i].doc.name, elsewhere[i],
                                  results[i].fromScan()});
      break;
    }
  }
  // An item counts as this case's when any document of this case suggests it.
  std::vector<std::string> ofThisCase;
  for (size_t i = 0; i < results.size(); ++i) {
    const auto& r = results[i];
    // Any side other than "plaintiff" takes the defendant's ticks.
    const auto& ticks = c.side == "plaintiff" ? r.ticks.plaintiff : r.ticks.defendant;
    for (auto& id : ticks) {
      if (c.checks.isDone(id)) continue;
      if (std::find(review.items.begin(), review.items.end(), id) == review.items.end())
        review.items.push_back(id);
      // Runs even for an item already listed, so when a document of another case suggests it first
      // and one of this case suggests it later, the item is still offered ticked.
      if (!elsewhere[i]) ofThisCase.push_back(id);
    }
  }
  for (auto& id : review.items)
    if (std::find(ofThisCase.begin(), ofThisCase.end(), id) == ofThisCase.end())
      review.itemsElsewhere.push_back(id);
  return review;
}

Html reviewDialog(const Case& c, const Review& review, const std::vector<ReadingResult>& results,
                  const std::vector<std::string>& errors) {
  Html docs;
  for (auto& r : results)
    docs +=
        h("<tr><td data-label=\"Document\">{}</td><td data-label=\"Recognised as\">{}</td><td "
          "data-label=\"Tab\" class=\"mono\">{}</td></tr>",
          r.doc.name, r.doc.type, r.doc.section);
  Html html =
      h("<form class=\"review\" data-act=\"applyReview\"><h2>{}</h2><table class=\"cards\"><thead>"
        "<tr><th>Document</th><th>Recognised as</th><th>Tab</th></tr></thead><tbody>{}</tbody>"
        "</table>",
        plural(static_cast<int64_t>(results.size()), "document filed", "documents filed"), docs);
  if (!review.elsewhere.empty()) {
    Html lines;
    for (auto& e : review.elsewhere) lines += h("<p>{}</p>", e);
    html +=
        h("<div class=\"cc neutral\" role=\"status\"><b>Check these documents</b>{}<p>Nothing "
          "they bring is ticked.</p></div>",
          lines);
  }
  Case current = c;
  if (review.details.empty()) {
    html += h("<p class=\"empty\">No new case details were found in {}.</p>",
              results.size() == 1 ? "this document" : "these documents");
  } else {
    Html rows;
    for (auto& d : review.details) {
      const std::string& now = fieldOf(current, d.field);
      Html currentCell = now.empty() ? Html::literal("<span class=\"src\">empty</span>")
                                     : Html::text(shown(d.field, now));
      // A row starts ticked only if the case has no value and the document is not marked as
      // elsewhere: a judge found for an empty field is ticked, one that differs from a filled
      // field is not.
      rows +=
          h("<tr><td data-label=\"\"><input type=\"checkbox\" name=\"d-{}\" aria-label=\"Use "
            "the {} found\"{}></td><td data-label=\"Detail\">{}</td><td data-label=\"Found\">{}"
            "<span class=\"src\">from {}</span>{}</td><td data-label=\"Current\">{}</td></tr>",
            d.field, fieldLabel(d.field), when(now.empty() && !d.elsewhere, " checked"),
            fieldLabel(d.field), shown(d.field, d.value), d.from,
            when(d.scanned, "<span class=\"tag scan-tag\">read from a scan</span>"), currentCell);
    }
    html +=
        h("<h3>Case details found</h3><p class=\"hint\">Tick the details you want to use. "
          "Existing details are only replaced if you tick them.</p><table class=\"cards "
          "review-table\"><thead><tr><th><span class=\"vh\">Use</span></th><th>Detail</th><th>"
          "Found</th><th>Current</th></tr></thead><tbody>{}</tbody></table>",
          rows);
  }
  if (!review.items.empty()) {
    Html rows;
    for (auto& id : review.items) {
      std::string text = itemText(c.side, id);
      bool elsewhere = std::find(review.itemsElsewhere.begin(), review.itemsElsewhere.end(), id) !=
                       review.itemsElsewhere.end();
      rows +=
          h("<tr><td data-label=\"\"><input type=\"checkbox\" name=\"i-{}\"{} "
            "aria-label=\"{}\"></td><td data-label=\"Item\">{}</td></tr>",
            id, when(!elsewhere, " checked"), text, text);
    }
    html +=
        h("<h3>Checklist items these documents suggest are done</h3><table class=\"cards "
          "review-items\"><tbody>{}</tbody></table>",
          rows);
  }
  if (!errors.empty()) {
    Html lines;
    for (auto& e : errors) lines += h("<p class=\"err\">{}</p>", e);
    html += h("<div class=\"errors\" role=\"alert\">{}</div>", lines);
  }
  // Closes the form opened with the first table; the inputs written in between must stay inside it
  // to be sent with "Apply selected".
  html += Html::literal(
      "<div class=\"row-end\"><button type=\"button\" class=\"btn\" data-act=\"closeDialog\">Keep "
      "current details</button><button type=\"submit\" class=\"btn primary\">Apply selected"
      "</button></div></form>");
  return html;
}

}  // namespace dw
