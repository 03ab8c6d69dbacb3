/*
 * Holds the checklist texts and weights, and finds an item by its id. build puts the tables
 * together once, on the first call of CHECKLIST; stagesFor then makes one list for each side with
 * the shared stage at the end. locateItem splits an id into stage and position, and itemText uses
 * it to turn an id into words. Nothing here changes once built, so references to stages and items
 * stay valid until the program exits.
 */
#include "tracker/checklist.h"

#include <charconv>

namespace dw {

namespace {

// Makes one stage and numbers its items by their order in the list, so an item's id depends on its
// place and not on its wording.
ChecklistStage stage(std::string id, std::string title,
                     std::vector<std::pair<const char*, int>> items) {
  // id is copied and not moved because the loop below still needs it: "pre" with i = 0 gives
  // "pre-0".
  ChecklistStage s{id, std::move(title), {}};
  for (size_t i = 0; i < items.size(); ++i)
    s.items.push_back({id + "-" + std::to_string(i), items[i].first, items[i].second});
  return s;
}

// Marks on cases refer to these positions. Rewording an item keeps its marks, while inserting,
// removing or reordering items would attach old marks to other duties: a new first item in "pre"
// would take over the marks of "pre-0".
Checklist build() {
  Checklist c;
  c.plaintiff = {
      stage("pre", "Before filing",
            {{"Confirm instructions, retainer, and conflict check", 3},
             {"Identify the cause(s) of action and the reliefs sought", 3},
             {"Check limitation periods and any statutory bar", 3},
             {"Serve pre-action notices or demand letters where required", 2},
             {"Confirm the court's jurisdiction (subject matter, territorial, pecuniary)", 3},
             {"Verify the parties' capacity, locus standi, and correct legal names", 3},
             {"Collect and preserve documents, correspondence, and electronic evidence", 2},
             {"Identify witnesses and take statements", 2}}),
      stage("com", "Commencement of action",
            {{"Choose the correct originating process (writ, originating summons, petition, etc.)",
              3},
             {"Draft pleadings with material facts, particulars, and specific reliefs", 3},
             {"File with verifying documents: witness statements on oath, list of witnesses, list "
              "of documents, copies of exhibits",
              3},
             {"Pay filing fees and obtain sealed copies", 2},
             {"Apply for interim reliefs if urgent (injunction, preservation order, Mareva, Anton "
              "Piller)",
              1},
             {"Effect service and file proof of service", 3}}),
      stage("def", "After the defence is filed",
            {{"Review the defence and any counterclaim or set-off", 3},
             {"File a reply and a defence to counterclaim within time", 3},
             {"Consider judgment on admissions, summary judgment, or striking out", 1},
             {"Complete discovery, interrogatories, and inspection", 2},
             {"Explore settlement or ADR", 1}}),
      stage("trial", "Trial and after",
            {{"Prepare the opening, order of witnesses, and trial bundle", 3},
             {"Prove each exhibit properly (admissibility, certification, stamping, Evidence Act "
              "compliance)",
              3},
             {"Prepare for cross-examination", 2},
             {"File the final written address within time", 3},
             {"After judgment: calculate the appeal period, apply for stay or enforcement, file "
              "notice of appeal where needed",
              2}}),
  };
  // Stage ids differ between the sides, even where the titles agree ("trial" and "trialD"), so a
  // mark made on one side's own stages is never found on the other's.
  c.defendant = {
      stage("rec", "On receipt of the process",
            {{"Note the date of service and calculate time to respond", 3},
             {"Check that service was proper and the process is regular", 3},
             {"Confirm instructions, retainer, and conflict check", 3},
             {"Review jurisdiction, limitation, and locus standi", 3},
             {"Preserve all relevant documents and evidence", 2}}),
      stage("prelim", "Preliminary steps",
            {{"Enter appearance where required", 3},
             {"Consider a preliminary objection, motion to strike out, or application to set "
              "aside irregular service",
              2},
             {"Check no fresh step taken after an irregularity has waived the objection", 2},
             {"Apply for extension of time if the deadline is at risk", 2}}),
      stage("dfnc", "Defence",
            {{"Respond to every material allegation (admit, deny, or put to strict proof)", 3},
             {"Plead affirmative defences such as limitation, estoppel, laches, and set-off", 3},
             {"Consider a counterclaim and any third party notice", 1},
             {"File with witness statements on oath, list of witnesses, and documents", 3},
             {"Oppose or respond to any interim application promptly", 2}}),
      stage("trialD", "Trial and after",
            {{"Review the plaintiff's evidence and prepare cross-examination", 3},
             {"Consider a no-case submission where appropriate", 1},
             {"Prepare and call defence witnesses and tender exhibits", 3},
             {"File the final written address within time", 3},
             {"After judgment: compute appeal timelines, consider stay of execution, advise on "
              "costs and enforcement exposure",
              2}}),
  };
  // These ids are the same for both sides, so a mark such as "both-0" still counts if a case's
  // side changes.
  c.both = stage("both", "Both sides (ongoing)",
                 {{"Diarise all court dates and filing deadlines", 3},
                  {"Keep the client updated and record advice in writing", 2},
                  {"Verify authorities before citing them (current, not overruled)", 3},
                  {"Check compliance with the Rules of Court and any practice directions", 3},
                  {"Maintain a clean paginated record and trial bundle", 2},
                  {"Reassess settlement prospects at this stage", 1}});
  return c;
}

}  // namespace

const Priority& PRIO(int prio) {
  static const Priority kCritical{"Critical", "bad"};
  static const Priority kImportant{"Important", "warn"};
  static const Priority kOptional{"If applicable", "muted"};
  // Values outside 1 to 3 fall to the nearest end: 4 reads as critical, 0 as if applicable.
  return prio >= 3 ? kCritical : prio == 2 ? kImportant : kOptional;
}

const Checklist& CHECKLIST() {
  // Built on the first call; C++ lets only one thread run the set-up of a local static while
  // others wait for it.
  static const Checklist c = build();
  return c;
}

const std::vector<ChecklistStage>& stagesFor(std::string_view side) {
  // Takes its list by value, so the shared stage is added to a copy and CHECKLIST keeps four
  // stages a side. The shared stage lands at index 4 in both lists.
  static const auto withBoth = [](std::vector<ChecklistStage> stages) {
    stages.push_back(CHECKLIST().both);
    return stages;
  };
  // Static because callers hold on to these lists: score keeps pointers to the list and its stages
  // in the Readiness it returns.
  static const std::vector<ChecklistStage> plaintiff = withBoth(CHECKLIST().plaintiff);
  static const std::vector<ChecklistStage> defendant = withBoth(CHECKLIST().defendant);
  return side == "plaintiff" ? plaintiff : defendant;
}

std::optional<ItemPlace> locateItem(const std::vector<ChecklistStage>& stages,
                                    std::string_view id) {
  size_t dash = id.rfind('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view prefix = id.substr(0, dash), index = id.substr(dash + 1);
  size_t n = 0;
  auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
  // The whole index must be a number that fits size_t: "pre-3x", "pre-" and a number too large all
  // end here.
  if (ec != std::errc() || end != index.data() + index.size() || index.empty()) return std::nullopt;
  for (size_t s = 0; s < stages.size(); ++s) {
    if (stages[s].id != prefix) continue;
    // Comparing the full id rejects other spellings of a number: "pre-00" parses to 0 but is not
    // "pre-0".
    if (n < stages[s].items.size() && stages[s].items[n].id == id) return ItemPlace{s, n};
    return std::nullopt;
  }
  return std::nullopt;
}

std::string itemText(std::string_view side, std::string_view id) {
  const auto& stages = stagesFor(side);
  // An id from the other side's stages is not found and comes back unchanged: "rec-2" for a
  // plaintiff stays "rec-2".
  auto place = locateItem(stages, id);
  return place ? stages[place->stage].items[place->item].text : std::string(id);
}

}  // namespace dw
