/*
 * Draws the statements tab: a form for choosing a client and period, and a table of what each
 * client has been invoiced and has paid. `statementsTab` fetches the client list once and hands it
 * to both parts, so the choices and the table rows name the same clients in the same order. The
 * balances are summed from the cases on each drawing and take no account of the dates chosen in
 * the form.
 */
#include <map>

#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "billing/statement_rules.h"
#include "modules/billing/portal_parts.h"
#include "modules/billing/tabs.h"
#include "shell/date_input.h"

namespace dw {

namespace {

// `stmt` is the choice made before, if there is one; its client and dates are put back so the form
// keeps them after a redraw. The client's name is both the option's label and its value, so the
// request carries the name itself.
Html statementForm(const std::vector<std::string>& clients,
                   const std::optional<StatementChoice>& stmt) {
  std::string chosen = stmt ? stmt->client : "";
  Html options;
  for (auto& client : clients)
    options += h("<option value=\"{}\"{}>{}</option>", client, when(client == chosen, " selected"),
                 client);
  return h(
      "<section class=\"panel bpanel\"><div class=\"panel-head\"><h2>Client statement of "
      "account</h2></div><form class=\"stmt-form\" data-act=\"statement\"><div "
      "class=\"stmt-fields\"><div class=\"field\"><label for=\"stmt-client\">Client</label><select "
      "id=\"stmt-client\" name=\"client\">{}</select></div><div class=\"field\"><label "
      "for=\"stmt-from\">From (optional)</label>{}</div><div class=\"field\"><label "
      "for=\"stmt-to\">To (optional)</label>{}</div>"
      "<button type=\"submit\" class=\"btn primary\">Produce statement</button></div><p "
      "class=\"src\">Lists every invoice and payment for the client across all their matters, "
      "with a running balance. Leave the dates empty for the full history.</p></form></section>",
      options, dateInput(Html::literal("id=\"stmt-from\" name=\"from\""), stmt ? stmt->from : ""),
      dateInput(Html::literal("id=\"stmt-to\" name=\"to\""), stmt ? stmt->to : ""));
}

// The zero start matters: `balancesByClient` creates these records by looking them up, then adds
// to them.
struct ClientSums {
  int64_t matters = 0;
  Amount invoiced;
  Amount received;
};

Html balancesByClient(const PracticeData& data, const std::vector<std::string>& clients) {
  // The keys are views, not copies. They point at names held in `data` and `clients`, both of
  // which outlive the map.
  std::map<std::string_view, ClientSums> sums;
  for (auto& c : data.cases) {
    // A case without a client name has no row to go to, so its money is in none of the balances
    // shown.
    if (c.client.empty()) continue;
    CaseMoney m = caseMoney(c);
    ClientSums& s = sums[c.client];
    // Two cases of one client, invoiced 100 and 50 with 30 received on the first, add up to 2
    // matters, 150 invoiced and 30 received, shown as a balance of 120.
    ++s.matters;
    s.invoiced += m.invoiced;
    s.received += m.received;
  }
  Html rows;
  for (auto& client : clients) {
    // The lookup adds a zero record when no case was summed under this name, so a listed client
    // still gets a row. For the same reason `sums` cannot be const.
    const ClientSums& s = sums[client];
    rows += h("<tr>{}{}{}{}{}</tr>", cell("Client", Html::text(client)),
              cell("Matters", Html::text(std::to_string(s.matters)), "num"),
              cell("Invoiced", Html::text(NGN(s.invoiced)), "num"),
              cell("Received", Html::text(NGN(s.received)), "num"),
              cell("Balance", Html::text(NGN(s.invoiced - s.received)), "num"));
  }
  Html body = clients.empty()
                  ? Html::literal("<p class=\"empty\">No client names yet.</p>")
                  : h("<div class=\"bt-wrap\"><table class=\"btable\"><thead><tr><th>Client</th>"
                      "<th class=\"num\">Matters</th><th class=\"num\">Invoiced</th><th "
                      "class=\"num\">Received</th><th class=\"num\">Balance</th></tr></thead>"
                      "<tbody>{}</tbody></table></div>",
                      rows);
  return h(
      "<section class=\"panel bpanel\"><div class=\"panel-head\"><h2>Balances by client</h2>"
      "</div>{}</section>",
      body);
}

}  // namespace

Html statementsTab(const PracticeData& data, const std::optional<StatementChoice>& stmt) {
  auto clients = clientList(data);
  return statementForm(clients, stmt) + balancesByClient(data, clients);
}

}  // namespace dw
