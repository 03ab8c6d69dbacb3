/*
 * Builds the case list's HTML from the practice and the session's search text, side filter and
 * sort order. `sorted` picks and orders the cases, and listBody turns them into rows below the
 * court diary, with a count above them and a message when none are left. listTools draws the
 * controls whose values `sorted` compares, so the strings in the two must stay the same.
 */
#include "shell/case_list.h"

#include <algorithm>

#include "base/collation.h"
#include "base/dates.h"
#include "base/text_case.h"
#include "shell/diary_strip.h"
#include "tracker/readiness.h"

namespace dw {

namespace {

// `needle` is the search text, already lower-cased.
bool matches(const Case& c, const std::string& needle) {
  if (needle.empty()) return true;
  // The fields are searched as one string, so a search may run across two of them: the end of a
  // name, a space and the start of the reference match together.
  std::string hay = lowerText(c.name + " " + c.ref + " " + c.suit + " " + c.client);
  return hay.find(needle) != std::string::npos;
}

}  // namespace

// The pointers returned point into `data.cases` and hold only while that vector is unchanged.
std::vector<const Case*> sorted(const PracticeData& data, const ShellState& state) {
  // Each case's sort value is worked out once here, not at every comparison. Only one of `key` and
  // `pct` is filled, according to the sort order.
  struct Row {
    const Case* c;
    std::string key;
    int pct = 0;
  };
  std::vector<Row> rows;
  const std::string needle = lowerText(state.query);
  for (auto& c : data.cases) {
    if (state.filter != "all" && c.side != state.filter) continue;
    if (!matches(c, needle)) continue;
    Row row{&c, {}};
    if (state.sortBy == "ready") {
      row.pct = score(c).pct;
    } else {
      // Any order other than "ready", "name" or "ref" sorts by next court date. A case with no
      // date gets "9999", which puts it after one with a date such as "2026-03-02".
      const std::string& text = state.sortBy == "name"  ? c.name
                                : state.sortBy == "ref" ? c.ref
                                : c.next.empty()        ? std::string("9999")
                                                        : c.next;
      row.key = collationKey(text);
    }
    rows.push_back(std::move(row));
  }
  if (state.sortBy == "ready") {
    // A stable sort leaves cases with equal values in the practice's own order, so rows do not
    // change places between redraws.
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.pct < b.pct; });
  } else {
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.key < b.key; });
  }
  std::vector<const Case*> out;
  out.reserve(rows.size());
  for (auto& r : rows) out.push_back(r.c);
  return out;
}

Html listTools(const ShellState& state) {
  Html html =
      h("<div class=\"list-tools\"><input id=\"search\" type=\"search\" class=\"search\" "
        "placeholder=\"Search case name, ref or suit no.\" aria-label=\"Search cases\" "
        "autocomplete=\"off\" spellcheck=\"false\" data-input=\"search\" value=\"{}\">",
        state.query);
  html += Html::literal("<div class=\"seg\" role=\"group\" aria-label=\"Side\">");
  // The first of each pair is the value held in the state and compared with a case's side; the
  // second is only its label, so "plaintiff" shows as Claimant.
  for (auto [value, label] : {std::pair{"all", "All"}, std::pair{"plaintiff", "Claimant"},
                              std::pair{"defendant", "Defendant"}})
    html +=
        h("<button type=\"button\" data-act=\"filter\" data-value=\"{}\" aria-pressed=\"{}\">"
          "{}</button>",
          value, state.filter == value ? "true" : "false", label);
  html += Html::literal("</div><select class=\"sort\" aria-label=\"Sort\" data-change=\"sort\">");
  for (auto [value, label] :
       {std::pair{"next", "Sort: next court date"},
        std::pair{"ready", "Sort: least prepared first"}, std::pair{"name", "Sort: case name"},
        std::pair{"ref", "Sort: reference"}})
    html += h("<option value=\"{}\"{}>{}</option>", value, when(state.sortBy == value, " selected"),
              label);
  html += Html::literal(
      "</select><label class=\"btn small import\">Import case register (Excel)<input "
      "type=\"file\" class=\"vh\" accept=\".xlsx,.xls,.csv\" data-upload=\"importRegister\">"
      "</label></div>");
  return html;
}

Countdown listCountdown(const Case& c) {
  auto days = daysTo(c.next);
  if (!days) return {"No date", false};
  // A date three days past gives -3 and reads "3d overdue"; one four days ahead reads "in 4d".
  std::string text = *days < 0    ? std::to_string(-*days) + "d overdue"
                     : *days == 0 ? "Today"
                                  : "in " + std::to_string(*days) + "d";
  // Past dates are below 3 as well, so overdue cases raise the alarm along with those due today or
  // within three days.
  return {text, *days <= 3};
}

// The list is one stop for Tab: the open case's row (or the first) takes it,
// and the arrow keys move between rows.
static Html caseRow(const Case& c, bool current, bool tabStop, const Module& module) {
  int pct = score(c).pct;
  Countdown cd = listCountdown(c);
  // The score sets both the width of the bar and, through `band`, its colour. The figure beside
  // the countdown comes from the module passed in.
  return h(
      "<button type=\"button\" class=\"case-row{}\" data-act=\"open\" data-id=\"{}\"{}{}>"
      "<span class=\"cr-name\">{}</span>"
      "<span class=\"cr-line\"><span class=\"mono\">{}</span><span>{}</span></span>"
      "<span class=\"bar\"><span style=\"width:{}%;background:var(--{})\"></span></span>"
      "<span class=\"cr-line\"><span class=\"cr-fig\">{}</span><span class=\"cd{}\">{}</span>"
      "</span></button>",
      when(current, " current"), c.id, when(current, " aria-current=\"true\""),
      when(!tabStop, " tabindex=\"-1\""), c.name, c.ref,
      c.side == "plaintiff" ? "Claimant" : "Defendant", pct, band(pct).c, module.figure(c),
      when(cd.alarm, " alarm"), cd.text);
}

Html listBody(const PracticeData& data, const ShellState& state, const Module& module) {
  // The diary is given the whole practice, so the search and the side filter do not narrow it.
  Html html = renderDiary(data);
  auto rows = sorted(data, state);
  size_t n = data.cases.size();
  // With 3 of 12 cases left by the search or filter this reads "3 of 12 cases"; with none left
  // out, just the total.
  std::string count = rows.size() == n
                          ? plural(static_cast<int64_t>(n), "case", "cases")
                          : std::to_string(rows.size()) + " of " + std::to_string(n) + " cases";
  html += h("<p class=\"count\">{}</p><div class=\"rows\" data-arrows=\"vertical\">", count);
  auto isCurrent = [&](const Case* c) { return state.currentId && *state.currentId == c->id; };
  // The first row is the Tab stop unless the open case is among the rows. An open case that the
  // filter hides would otherwise leave the list with no row Tab can reach.
  const Case* stop = rows.empty() ? nullptr : rows.front();
  for (const Case* c : rows)
    if (isCurrent(c)) stop = c;
  for (const Case* c : rows) html += caseRow(*c, isCurrent(c), c == stop, module);
  if (rows.empty())
    html +=
        h("<p class=\"empty\">No cases match \xE2\x80\x9C{}\xE2\x80\x9D. Try the case name, "
          "internal reference or suit number.</p>",
          state.query);
  html += Html::literal("</div>");
  return html;
}

}  // namespace dw
