// The fixed preparation checklists: four stages for the claimant's side, four
// for the defendant's, and a shared stage of ongoing duties. Item ids are the
// stage id, "-" and the 0-based position ("pre-0"); marks on a case are keyed
// by them, so the tables never change.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct ChecklistItem {
  std::string id;
  std::string text;
  int prio = 1;  // 3 critical, 2 important, 1 if applicable
};

struct ChecklistStage {
  std::string id;
  std::string title;
  std::vector<ChecklistItem> items;
};

// `PRIO`: the label and palette colour of each priority.
struct Priority {
  std::string_view label;   // "Critical", "Important", "If applicable"
  std::string_view colour;  // palette variable: "bad", "warn", "muted"
};
const Priority& PRIO(int prio);

// `CHECKLIST`: the stages by side, and the shared stage.
struct Checklist {
  std::vector<ChecklistStage> plaintiff;
  std::vector<ChecklistStage> defendant;
  ChecklistStage both;
};
const Checklist& CHECKLIST();

// `stagesFor`: the side's four stages, then the shared stage. Any side other
// than "plaintiff" takes the defendant's checklist.
const std::vector<ChecklistStage>& stagesFor(std::string_view side);

// `itemText`: the text of item `id` on the side's checklist, else `id` itself.
std::string itemText(std::string_view side, std::string_view id);

// Where item `id` sits in `stages`: stage index and item index.
struct ItemPlace {
  size_t stage = 0;
  size_t item = 0;
};
std::optional<ItemPlace> locateItem(const std::vector<ChecklistStage>& stages, std::string_view id);

}  // namespace dw
