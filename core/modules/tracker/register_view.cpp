/*
 * Builds the column that lists what a case still lacks, from two independent sources. The first
 * table comes from the checklist items not ticked in the case, the second from comparing the types
 * of the case's documents with a fixed list for its side. The checklist can therefore be complete
 * while documents are still listed, and the other way round.
 */
#include "modules/tracker/register_view.h"

#include <algorithm>

#include "modules/tracker/priority_mark.h"

namespace dw {

const std::vector<std::string>& coreDocuments(const std::string& side) {
  static const std::vector<std::string> kPlaintiff = {"Writ of summons", "Statement of claim",
                                                      "Witness statement on oath",
                                                      "List of documents", "Proof of service"};
  static const std::vector<std::string> kDefendant = {
      "Memorandum of appearance", "Statement of defence", "Witness statement on oath",
      "List of documents"};
  // Any side other than "plaintiff" gets the defendant's list. Both lists are static, so the
  // returned reference stays valid.
  return side == "plaintiff" ? kPlaintiff : kDefendant;
}

std::vector<std::string> missingCoreDocuments(const Case& c) {
  std::vector<std::string> missing;
  for (auto& type : coreDocuments(c.side)) {
    // One document of the type is enough, and the type must match the listed name exactly,
    // capitals included.
    bool filed = std::any_of(c.docs.begin(), c.docs.end(),
                             [&](const CaseDocument& d) { return d.type == type; });
    if (!filed) missing.push_back(type);
  }
  return missing;
}

Html registerColumn(const Case& c, const Readiness& r) {
  // Indexed by priority, 1 to 3; slot 0 stays unused.
  int counts[4] = {0, 0, 0, 0};
  Html groups;
  for (size_t s = 0; s < r.stages->size(); ++s) {
    const ChecklistStage& stage = (*r.stages)[s];
    std::vector<const ChecklistItem*> open;
    for (auto& item : stage.items)
      if (!c.checks.isDone(item.id)) open.push_back(&item);
    // A finished stage gets no heading, so groups stays empty exactly when no item is open. The
    // choice between table and empty message below relies on that.
    if (open.empty()) continue;
    // Highest priority first; items of equal priority keep their checklist order.
    std::stable_sort(open.begin(), open.end(), [](auto* a, auto* b) { return a->prio > b->prio; });
    groups +=
        h("<tr class=\"reg-group\"><td colspan=\"2\" data-label=\"\">{}</td></tr>", stage.title);
    for (auto* item : open) {
      // The clamp keeps the index inside the array: a priority of 0 counts as 1, and one of 5 as
      // 3.
      ++counts[std::clamp(item->prio, 1, 3)];
      // The row carries both the item's id and the index of its stage, since the item may belong
      // to a stage that is not on show.
      groups +=
          h("<tr class=\"reg-item\" tabindex=\"0\" data-act=\"jump\" data-id=\"{}\" "
            "data-stage=\"{}\"><td data-label=\"Item\">{}</td><td data-label=\"Priority\" "
            "class=\"reg-prio\">{}</td></tr>",
            item->id, static_cast<int64_t>(s), item->text, priorityCell(item->prio));
    }
  }

  Html html =
      h("<aside class=\"register\" aria-label=\"Possible missing items\">"
        "<div class=\"label\">Register</div><h2>Possible missing items</h2>"
        "<div class=\"pills\"><span class=\"pill {}\">{} critical</span>"
        "<span class=\"pill {}\">{} important</span>"
        "<span class=\"pill neutral\">{} if applicable</span></div>",
        // Nothing left to do is no cause for alarm.
        counts[3] ? "bad" : "neutral", counts[3], counts[2] ? "warn" : "neutral", counts[2],
        counts[1]);
  if (groups.empty()) {
    html += Html::literal(
        "<p class=\"empty\">Nothing outstanding. Every checklist item for this "
        "case is complete.</p>");
  } else {
    html +=
        h("<table class=\"reg-table\"><thead><tr><th>Item</th><th class=\"reg-prio\">Priority"
          "</th></tr></thead><tbody>{}</tbody></table>",
          groups);
  }
  html += Html::literal("<div class=\"label reg-docs-label\">Bundle documents not yet filed</div>");
  auto missing = missingCoreDocuments(c);
  if (missing.empty()) {
    html += Html::literal("<span class=\"pill ok\">Core documents filed</span>");
  } else {
    html += Html::literal("<table class=\"reg-docs\"><tbody>");
    for (auto& type : missing)
      html +=
          h("<tr><td data-label=\"\"><span class=\"dot\" style=\"color:var(--warn)\" "
            "aria-hidden=\"true\"></span>{}</td></tr>",
            type);
    html += Html::literal("</tbody></table>");
  }
  html += Html::literal(
      "<p class=\"src reg-foot\">Select a checklist item to jump to it. Document "
      "types are recognised from each file's heading.</p></aside>");
  return html;
}

}  // namespace dw
