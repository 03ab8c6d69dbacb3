/*
 * Draws the case workspace as one HTML string from the practice data, the open case and the
 * session's view state, changing none of them. renderWorkspace scores the case once and hands that
 * result to the head, the tabs, the checklist and the register, so their figures agree. Controls
 * carry their action's name in data-act and their argument in data-value or data-id; the element
 * ids written here are also what labels, tab panels and scroll targets refer to, so they must
 * change together.
 */
#include "modules/tracker/workspace.h"

#include "base/dates.h"
#include "drafting/templates.h"
#include "modules/tracker/cases/documents_view.h"
#include "modules/tracker/dial.h"
#include "modules/tracker/drafting/templates_view.h"
#include "modules/tracker/priority_mark.h"
#include "modules/tracker/register_view.h"
#include "shell/timer_views.h"
#include "tracker/readiness.h"

namespace dw {

namespace {

// An empty value shows as a dash, so the row keeps its place in the list.
Html fact(std::string_view label, const std::string& value) {
  return h("<div><dt>{}</dt><dd>{}</dd></div>", label, value.empty() ? "\xE2\x80\x94" : value);
}

// The per-case actions of the head, in their order. "Print case bundle"
// needs documents: without any it says so instead. "Add to calendar" needs a
// court date. `more`: the other modules' buttons, after "Print case bundle".
Html caseActions(const PracticeData& data, const Case& c, const Html& more) {
  // The file input sits inside its label, so a click on the visible label opens the file picker.
  // The calendar button carries the case id.
  return h(
      "<div class=\"ws-actions\"><label class=\"btn small\">Upload documents<input type=\"file\" "
      "class=\"vh\" multiple accept=\".pdf,.docx,.doc,.xlsx,.xls,.csv\" data-upload=\"ingest\">"
      "</label><button type=\"button\" class=\"btn small primary\" data-act=\"{}\">Print case "
      "bundle</button>{}{}{}<button type=\"button\" class=\"btn small\" data-act=\"openBilling\">"
      "Billing</button><button type=\"button\" class=\"btn small\" data-act=\"editCase\">Edit "
      "details</button></div>",
      c.docs.empty() ? "uploadFirst" : "printCaseBundle", more, timerButton(data, c, true),
      c.next.empty() ? Html()
                     : h("<button type=\"button\" class=\"btn small\" data-act=\"exportDiary\" "
                         "data-id=\"{}\">Add to calendar</button>",
                         c.id));
}

Html caseHead(const PracticeData& data, const Case& c, const Readiness& r, const Html& more) {
  // One band gives both the words under the dial and the stem of the colour variable: `c` becomes
  // --c-text for text here and plain --c for the bars in the checklist.
  ReadinessBand b = band(r.pct);
  // Any side other than "plaintiff" is shown as the defendant's.
  Html tags = h("<span class=\"tag side\">{}</span>",
                c.side == "plaintiff" ? "Acting for Claimant" : "Acting for Defendant");
  tags += c.suit.empty() ? Html::literal("<span class=\"tag\">Suit no. pending</span>")
                         : h("<span class=\"tag mono\">{}</span>", c.suit);
  if (c.isSample()) tags += Html::literal("<span class=\"tag sample\">Sample case</span>");

  Html next = Html::text(fmtDate(c.next));
  // Both tests are needed: headCountdown takes a date daysTo cannot count as 0 days away, and
  // would put "(today)" beside it.
  if (!c.next.empty() && daysTo(c.next)) {
    HeadCountdown cd = headCountdown(c.next);
    next += h(" <span class=\"cd-head{}\">{}</span>", when(cd.alarm, " alarm"), cd.text);
  }

  return h(
      "<button type=\"button\" class=\"btn small back\" data-act=\"back\">\xE2\x86\x90 All "
      "cases</button><div class=\"ws-head\"><div class=\"ws-dial\">{}<div class=\"band\" "
      "style=\"color:var(--{}-text)\">{}</div><div class=\"label\">Preparedness</div></div>"
      "<div class=\"ws-facts\"><div class=\"label\">Case file \xC2\xB7 <span class=\"mono\">{}"
      "</span></div><h1 tabindex=\"-1\">{}</h1><div class=\"tags\">{}</div><dl "
      "class=\"facts\">{}{}{}"
      "<div><dt>Next date</dt><dd>{}</dd></div></dl>{}</div></div>",
      dial(r.pct), b.c, b.t, c.ref, c.name, tags, fact("Client", c.client), fact("Court", c.court),
      fact("Judge", c.judge), next, caseActions(data, c, more));
}

Html viewTabs(const Case& c, const Readiness& r, const TrackerView& state) {
  // Only the selected tab stays in the keyboard's Tab order; the others get tabindex -1. The id
  // "tab-" plus value is what renderWorkspace names as the label of the panel.
  auto tab = [&](const char* value, const char* label, const std::string& badge) {
    bool selected = state.view == value;
    return h(
        "<button type=\"button\" role=\"tab\" id=\"tab-{}\" aria-selected=\"{}\"{} "
        "data-act=\"view\" data-value=\"{}\">{} <span class=\"badge\">{}</span></button>",
        value, selected ? "true" : "false", when(!selected, " tabindex=\"-1\""), value, label,
        badge);
  };
  // The Templates badge counts the whole template list, whatever the side of the case.
  return h("<div class=\"tabs\" role=\"tablist\" aria-label=\"Case sections\">{}{}{}</div>",
           tab("check", "Readiness checklist", std::to_string(r.pct) + "%"),
           tab("docs", "Documents", std::to_string(c.docs.size())),
           tab("tpl", "Templates", std::to_string(TEMPLATES().size())));
}

Html itemRow(const Case& c, const ChecklistItem& item, const TrackerView& state) {
  // An item never ticked or noted may have no mark at all, so the pointer is tested before its
  // done state and its optional note are read; both cases come out as not done with an empty note.
  const CheckMark* mark = c.checks.find(item.id);
  bool done = mark && mark->isDone();
  std::string note = mark && mark->note ? *mark->note : "";
  // The state holds a single item id, so opening one item's note closes the editor of another.
  bool editing = state.openNote && *state.openNote == item.id;

  Html body = h("<label class=\"item-text{}\" for=\"chk-{}\">{}{}</label>", when(done, " done"),
                item.id, priorityDot(item.prio), item.text);
  if (editing) {
    body += h(
        "<form class=\"note-editor\" data-act=\"saveNote\" data-id=\"{}\"><textarea id=\"note-{}\" "
        "name=\"note\" rows=\"3\" placeholder=\"E.g. filed 14 Oct, CTC requested from "
        "registry\" aria-label=\"Note\">{}</textarea><div class=\"row-end\"><button "
        "type=\"button\" class=\"btn small\" data-act=\"cancelNote\">Cancel</button><button "
        "type=\"submit\" class=\"btn small primary\">Save note</button></div></form>",
        item.id, item.id, note);
  } else {
    if (!note.empty()) body += h("<p class=\"note\">{}</p>", note);
    body +=
        h("<button type=\"button\" class=\"linkbtn ac note-btn\" id=\"note-btn-{}\" "
          "data-act=\"openNote\" data-id=\"{}\">{}</button>",
          item.id, item.id, note.empty() ? "Add note" : "Edit note");
  }
  // The id "chk-" plus item id ties the checkbox to its label above and is the target
  // TrackerModule::showFound scrolls to.
  return h(
      "<li class=\"item\"><input type=\"checkbox\" id=\"chk-{}\" data-act=\"tick\" "
      "data-id=\"{}\"{}><div class=\"item-body\">{}</div></li>",
      item.id, item.id, when(done, " checked"), body);
}

Html checklistView(const Case& c, const Readiness& r, const TrackerView& state) {
  // Counts over all stages, not just the one shown: priority 3 items not yet done. With five such
  // items and two ticked, the line reads "3 critical outstanding".
  int critical = 0;
  for (auto& stage : *r.stages)
    for (auto& item : stage.items)
      if (item.prio == 3 && !c.checks.isDone(item.id)) ++critical;
  ReadinessBand b = band(r.pct);
  Html html =
      h("<section class=\"progress\"><div class=\"progress-line\"><span><b>{} of {}</b> "
        "checklist items complete</span><span>{} critical outstanding</span></div>"
        "<div class=\"bar big\" role=\"progressbar\" aria-label=\"Readiness\" aria-valuemin=\"0\" "
        "aria-valuemax=\"100\" aria-valuenow=\"{}\"><span style=\"width:{}%;"
        "background:var(--{})\"></span></div><p class=\"src\">Weighted by priority: "
        "critical items count three times as much as optional ones</p></section>",
        r.done, r.total, critical, r.pct, r.pct, b.c);

  // The stored stage is held within this case's stages: with 6 stages, a stored 9 selects index 5
  // and a stored -1 selects 0. The score must hold at least one stage, since with none the upper
  // bound would fall below the lower and there would be no stage to show.
  int selected = std::clamp(state.currentStage, 0, static_cast<int>(r.per.size()) - 1);
  html += Html::literal("<div class=\"stages\" role=\"tablist\" aria-label=\"Stages\">");
  for (size_t i = 0; i < r.per.size(); ++i) {
    const StageReadiness& s = r.per[i];
    // Each stage's bar takes its colour from its own percentage, so a finished stage can stand
    // beside a weak one whatever the whole case scores.
    html +=
        h("<button type=\"button\" role=\"tab\" class=\"stage\" id=\"stage-tab-{}\" "
          "aria-selected=\"{}\"{} data-act=\"stage\" data-value=\"{}\"><span "
          "class=\"stage-title\">{}</span><span "
          "class=\"bar\"><span style=\"width:{}%;background:var(--{})\"></span></span><span "
          "class=\"src\">{}/{} done \xC2\xB7 {}%</span></button>",
          static_cast<int64_t>(i), static_cast<int>(i) == selected ? "true" : "false",
          when(static_cast<int>(i) != selected, " tabindex=\"-1\""), static_cast<int64_t>(i),
          s.s->title, s.pct, band(s.pct).c, s.done, s.total, s.pct);
  }
  html += Html::literal("</div>");

  // Items of the other stages are not in the page at all; choosing a stage means drawing the list
  // again.
  const StageReadiness& s = r.per[selected];
  Html items;
  for (auto& item : s.s->items) items += itemRow(c, item, state);
  html +=
      h("<section class=\"panel stage-panel\" role=\"tabpanel\" aria-labelledby=\"stage-tab-{}\">"
        "<div class=\"panel-head\"><h2>{}</h2><span class=\"label\">{} of {} complete</span>"
        "</div><ul class=\"items\">{}</ul></section>",
        static_cast<int64_t>(selected), s.s->title, s.done, s.total, items);
  html += Html::literal(
      "<footer class=\"ws-foot\"><p class=\"src\">Checklist prepared from a practitioner's brief "
      "on the High Court of Lagos State (Civil Procedure) Rules. Confirm time limits against the "
      "current Rules and any practice directions before relying on them.</p><button "
      "type=\"button\" class=\"btn danger\" data-act=\"confirmDelete\">Delete case</button>"
      "</footer>");
  return html;
}

}  // namespace

// Past dates raise the alarm too, as every negative count is below 3: -1 gives "(1 day ago)" with
// the alarm, 3 gives "(3 days)" with it, 4 gives "(4 days)" without. A date that cannot be counted
// is treated as today, so callers test it first.
HeadCountdown headCountdown(const std::string& next) {
  int n = daysTo(next).value_or(0);
  auto days = [](int k) { return std::to_string(k) + (k == 1 ? " day" : " days"); };
  std::string text = n < 0 ? "(" + days(-n) + " ago)" : n == 0 ? "(today)" : "(" + days(n) + ")";
  return {text, n <= 3};
}

Html renderWorkspace(const PracticeData& data, const Case* c, const TrackerView& state,
                     const WorkspaceExtras& extras) {
  // Must come before the score, which reads through the pointer.
  if (!c)
    return Html::literal(
        "<div class=\"pane-empty\"><p class=\"empty\">Choose a case from the list, or add a new "
        "one.</p></div>");
  Readiness r = score(*c);
  // Any value but "docs" or "tpl" falls back to the checklist. The explicit string_view matters:
  // without it the choice between a std::string and a literal would make a temporary string, and
  // `shown` would point into it after it was gone. As written it points into `state` or the
  // literal.
  std::string_view shown =
      state.view == "docs" || state.view == "tpl" ? std::string_view(state.view) : "check";
  // Only the view shown is built.
  Html body = shown == "docs"  ? documentsView(*c, extras.canOpenBundle)
              : shown == "tpl" ? templatesView(*c)
                               : checklistView(*c, r, state);
  return h(
      "<div class=\"ws\"><div class=\"ws-work\">{}{}<div role=\"tabpanel\" "
      "aria-labelledby=\"tab-{}\">{}</div></div>{}</div>",
      caseHead(data, *c, r, extras.headActions), viewTabs(*c, r, state), shown, body,
      registerColumn(*c, r));
}

}  // namespace dw
