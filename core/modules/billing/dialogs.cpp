/*
 * Builds the markup of two small dialogs from the records it is given and changes none of them.
 * The data-act names tie the markup to the handlers in form_actions.cpp, which get the ids back
 * and find the records afresh.
 */
#include "modules/billing/dialogs.h"

#include "billing/ledger_rules.h"
#include "billing/money.h"

namespace dw {

Html arrangementForm(const Case& c) {
  // The literal is split after \xA6 because a hex escape takes in every hex digit that follows:
  // joined up, it would swallow the 150.
  return h(
      "<form class=\"bform\" data-act=\"saveArrangement\" data-id=\"{}\"><h2>Fee arrangement</h2>"
      "<p class=\"src\">{}</p><div class=\"field\"><label for=\"arr-text\">How this matter is "
      "charged</label><input id=\"arr-text\" name=\"arrangement\" value=\"{}\" placeholder=\"E.g. "
      "Hourly rates, plus \xE2\x82\xA6"
      "150,000 per court appearance\"></div><div class=\"row-end\"><button type=\"button\" "
      "class=\"btn\" data-act=\"closeDialog\">Cancel</button><button type=\"submit\" class=\"btn "
      "primary\">"
      "Save</button></div></form>",
      c.id, c.name, c.billing ? c.billing->arrangement : "");
}

Html removeDialog(const Case& c, const LedgerEntry& e) {
  return h(
      "<h2>Remove this item?</h2><p>{}, {}, will be removed from the ledger.</p><div "
      "class=\"row-end\"><button type=\"button\" class=\"btn\" data-act=\"closeDialog\">Keep "
      "it</button><button "
      "type=\"button\" class=\"btn danger\" data-act=\"removeEntry\" data-id=\"{}\" "
      "data-entry=\"{}\">Remove item</button></div>",
      e.desc, NGN(entryVal(e)), c.id, e.id);
}

}  // namespace dw
