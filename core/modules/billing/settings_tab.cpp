/*
 * Draws the firm settings form, filled in from a FirmSettings. `settingsTab` builds the labelled
 * inputs with `textField` and the numbered fee earner rows with `earnerRows`, then sets them into
 * one form that submits as "saveSettings". `collectSettings` reads the same fields back by name,
 * so the input names, the row numbers and the hidden row count here must stay in step with it.
 */
#include "base/decimal.h"
#include "modules/billing/tabs.h"

namespace dw {

namespace {

// A number as the settings form shows it: 7.5, 14, 150000.
std::string plain(double x) {
  // The writer's "null" stands for a value JSON has no number for. It becomes "0", the same figure
  // `collectSettings` stores for text that is not a number.
  std::string out;
  appendJsonNumber(out, x);
  return out == "null" ? "0" : out;
}

// `id` serves twice: with the "set-" prefix it ties the label to the input, and bare it is the
// field name the request is read by. Changing it at a call therefore also changes the key
// `collectSettings` has to ask for.
Html textField(const char* id, std::string_view label, const std::string& value,
               std::string_view placeholder = "", std::string_view inputMode = "") {
  Html extra;
  if (!placeholder.empty()) extra += h(" placeholder=\"{}\"", placeholder);
  if (!inputMode.empty()) extra += h(" inputmode=\"{}\"", inputMode);
  return h(
      "<div class=\"field\"><label for=\"set-{}\">{}</label><input id=\"set-{}\" name=\"{}\" "
      "value=\"{}\"{}></div>",
      id, label, id, id, value, extra);
}

// Rows are numbered from 0 without gaps, because the reader counts up from 0 to the hidden
// "earners" value. Two fee earners give earner-name-0 and earner-name-1 with a count of 2, and are
// read back in that order.
Html earnerRows(const std::vector<FeeEarner>& earners) {
  Html rows;
  for (size_t i = 0; i < earners.size(); ++i) {
    const FeeEarner& e = earners[i];
    // Remove is a submit button, so the rows as typed can travel with the request, and
    // `formnovalidate` keeps the browser's own field checks from holding it up. Its data-index is
    // the same number as in the row's field names.
    rows +=
        h("<div class=\"earner-row\"><input name=\"earner-name-{}\" value=\"{}\" "
          "placeholder=\"Name\" aria-label=\"Name\"><input name=\"earner-role-{}\" value=\"{}\" "
          "placeholder=\"Role\" aria-label=\"Role\"><input name=\"earner-rate-{}\" value=\"{}\" "
          "inputmode=\"decimal\" placeholder=\"Rate per hour\" aria-label=\"Hourly rate in naira\">"
          "<button type=\"submit\" class=\"linkbtn\" formnovalidate data-act=\"removeEarner\" "
          "data-index=\"{}\">Remove</button></div>",
          i, e.name, i, e.role, i, plain(e.rate), i);
  }
  return rows;
}

}  // namespace

Html settingsTab(const FirmSettings& s) {
  Html hint;
  if (s.sample)
    hint = Html::literal(
        "<p class=\"hint\">These are sample details. Enter your firm's own details. They appear "
        "on every invoice, receipt and statement.</p>");
  Html letterhead = textField("firm", "Firm name", s.firm) +
                    textField("tagline", "Description", s.tagline, "Barristers & Solicitors") +
                    textField("address", "Address", s.address) +
                    textField("phone", "Phone", s.phone) +
                    textField("email", "Accounts email", s.email) +
                    textField("tin", "Tax identification number (TIN)", s.tin, "Optional");
  Html bank = textField("bankName", "Bank", s.bankName) +
              textField("acctNo", "Account number", s.acctNo) +
              textField("acctName", "Account name", s.acctName);
  Html vatTick =
      h("<label class=\"check\"><input type=\"checkbox\" name=\"vat\" value=\"true\"{}> Charge VAT "
        "on professional fees by default</label>",
        when(s.vat, " checked"));
  // The rate may have decimals and goes through `plain`, while the terms are a whole number. After
  // terms too long to keep, `collectSettings` has left `s.terms` alone, so this field shows the
  // earlier figure.
  Html invoicing =
      textField("vatRate", "VAT rate (%)", plain(s.vatRate), "", "decimal") +
      textField("terms", "Payment terms (days)", std::to_string(s.terms), "", "numeric") +
      textField("invPrefix", "Invoice number prefix", s.invPrefix) +
      textField("rctPrefix", "Receipt number prefix", s.rctPrefix);
  // Save comes before the Remove and Add buttons in the markup. A browser takes the first submit
  // button as the form's default, so Enter in a field saves instead of removing a fee earner. The
  // hidden count is taken from the same list as the rows, and the arguments must follow the order
  // of the placeholders.
  return h(
      "<form class=\"panel settings-form\" data-act=\"saveSettings\"><div class=\"panel-head\">"
      "<h2>Firm settings</h2><button type=\"submit\" class=\"btn primary\">Save settings</button>"
      "</div><div class=\"settings-body\">{}<fieldset><legend class=\"label\">Letterhead</legend>"
      "<div class=\"grid2\">{}</div></fieldset><fieldset><legend class=\"label\">Bank details for "
      "payment</legend><div class=\"grid2\">{}</div></fieldset><fieldset><legend "
      "class=\"label\">Invoicing</legend>{}<div "
      "class=\"grid2\">{}</div></fieldset><fieldset><legend "
      "class=\"label\">Fee earners and hourly rates (\xE2\x82\xA6)</legend>{}<input "
      "type=\"hidden\" name=\"earners\" value=\"{}\"><button type=\"submit\" class=\"btn small\" "
      "formnovalidate data-act=\"addEarner\">+ Add fee earner</button></fieldset><p class=\"err\" "
      "id=\"settings-err\" role=\"alert\"></p></div></form>",
      hint, letterhead, bank, vatTick, invoicing, earnerRows(s.earners),
      static_cast<int64_t>(s.earners.size()));
}

}  // namespace dw
