/*
 * Builds the dialog that follows a register import, as a list of cases with the findings of each
 * nested inside it.
 */
#include "modules/tracker/cases/import_report.h"

#include "base/text.h"

namespace dw {

Html importReport(const ImportOutcome& outcome) {
  Html cases;
  for (const ImportedConflicts& c : outcome.conflicts) {
    Html findings;
    for (const std::string& f : c.findings) findings += h("<li>{}</li>", f);
    cases += h("<li><b>{}</b> (<span class=\"mono\">{}</span>)<ul>{}</ul></li>", c.name, c.ref,
               findings);
  }
  // `message()` ends without a full stop, so the template puts one after it. The count in the
  // second paragraph is of cases with possible conflicts, not of the cases imported.
  return h(
      "<div class=\"confirm\"><h2>Possible conflicts in the imported cases</h2><p>{}.</p><p>The "
      "conflict check matched the parties of {} with other cases. Review each before acting; the "
      "check is noted on each case's checklist.</p><ul class=\"import-conflicts\">{}</ul><div "
      "class=\"row-end\"><button type=\"button\" class=\"btn primary\" "
      "data-act=\"closeDialog\">Close</button></div></div>",
      outcome.message(),
      plural(static_cast<int64_t>(outcome.conflicts.size()), "imported case", "imported cases"),
      cases);
}

}  // namespace dw
