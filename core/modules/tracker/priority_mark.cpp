/*
 * Draws the priority dot from its PRIO entry: alone it carries the label as its accessible name,
 * and beside the written label it is hidden from screen readers.
 */
#include "modules/tracker/priority_mark.h"

#include "tracker/checklist.h"

namespace dw {

Html priorityDot(int prio) {
  const Priority& p = PRIO(prio);
  return h(
      "<span class=\"dot prio-{}\" style=\"color:var(--{})\" role=\"img\" aria-label=\"{}\" "
      "title=\"{}\"></span>",
      prio, p.colour, p.label, p.label);
}

Html priorityCell(int prio) {
  const Priority& p = PRIO(prio);
  return h("<span class=\"dot prio-{}\" style=\"color:var(--{})\" aria-hidden=\"true\"></span>{}",
           prio, p.colour, p.label);
}

}  // namespace dw
