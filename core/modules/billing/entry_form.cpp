/*
 * Draws the entry form and reads it back into a LedgerEntry. entryForm puts together the heading,
 * the date, the fee earner menu and the fields for the amount; while the user types or picks
 * another earner, earnerRate, rateField and valueLine redraw single parts of it. On submit,
 * readEntry takes the same field names and checks them again, so the field names and the menu's
 * index values must agree between the drawing and the reading code.
 */
#include "modules/billing/entry_form.h"

#include <cmath>

#include "base/dates.h"
#include "base/decimal.h"
#include "base/plain_text.h"
#include "base/typed_date.h"
#include "billing/amount.h"
#include "billing/money.h"
#include "billing/timer_rules.h"
#include "shell/date_input.h"

namespace dw {

namespace {

// Hours beyond this (over a century of work) are not a typing of hours.
constexpr double kMostHours = 1e6;

// The views point at string literals, so they stay valid for the whole run. The suggestions must
// not be empty: entryForm takes the first one as the description's placeholder.
struct KindText {
  std::string_view kind;
  std::string_view heading;
  std::vector<std::string_view> suggestions;
};

// The table is static, so the reference handed back outlives the call.
const KindText& kindText(std::string_view kind) {
  static const KindText kKinds[] = {
      {"time",
       "Log time",
       {"Court appearance", "Drafting", "Legal research", "Client conference",
        "Review of documents", "Correspondence"}},
      {"fee",
       "Add fixed fee",
       {"Court appearance", "Fixed fee: drafting", "Fixed fee: consultation", "Retainer fee"}},
      {"disb",
       "Add disbursement",
       {"Filing fees", "Service of process", "Certified true copies", "Stamp duty",
        "Transport to court", "Photocopying and binding of bundle"}},
  };
  for (auto& k : kKinds)
    if (k.kind == kind) return k;
  // An unknown kind gets the texts of "time", the first row. Callers that must refuse it ask
  // isEntryKind first, as the entryForm and addEntry actions do.
  return kKinds[0];
}

// The fee earner a menu choice names, if any.
const FeeEarner* chosenEarner(const FirmSettings& s, const Request& req) {
  auto i = req.integer("earner");
  // The menu sends a position in s.earners. With three earners 0 to 2 are accepted; 3, a negative
  // number or no number at all choose nobody, so the index below stays inside the list.
  if (!i || *i < 0 || *i >= static_cast<int>(s.earners.size())) return nullptr;
  return &s.earners[*i];
}

// Uses the JSON number writer so that the field holds bare digits, without the naira sign or
// grouping. When that writer gives "null" instead of a number, the field is left empty.
std::string plainRate(double rate) {
  std::string out;
  appendJsonNumber(out, rate);
  return out == "null" ? "" : out;
}

}  // namespace

Html rateField(const std::string& value) {
  return h(
      "<label for=\"entry-rate-in\">Hourly rate (\xE2\x82\xA6)<span class=\"req\" "
      "aria-hidden=\"true\">*</span></label><input id=\"entry-rate-in\" name=\"rate\" "
      "inputmode=\"decimal\" required value=\"{}\" data-input=\"entryValue\">",
      value);
}

namespace {

// Each option's value is the earner's position in the settings, which chosenEarner turns back into
// a FeeEarner. The position is only good for the list as it was when the form was drawn: if
// earners are removed or reordered meanwhile, it names whoever stands there now.
Html earnerField(const FirmSettings& s) {
  Html options;
  for (size_t i = 0; i < s.earners.size(); ++i) {
    const FeeEarner& e = s.earners[i];
    std::string shown = e.role.empty() ? e.name : e.name + " (" + e.role + ")";
    options += h("<option value=\"{}\">{}</option>", static_cast<int64_t>(i), shown);
  }
  return h(
      "<div class=\"field\"><label for=\"entry-earner\">Fee earner</label><select "
      "id=\"entry-earner\" name=\"earner\" data-change=\"entryEarner\">{}</select></div>",
      options);
}

// Only "time" has hours, a rate and a value line; the other kinds have one amount. readEntry
// branches on the same test, so a new kind has to be handled in both places.
Html amountFields(const FirmSettings& s, std::string_view kind,
                  const std::optional<TimerResult>& timer) {
  if (kind != "time")
    return Html::literal(
        "<div class=\"field\"><label for=\"entry-amount\">Amount (\xE2\x82\xA6)<span class=\"req\" "
        "aria-hidden=\"true\">*</span></label><input id=\"entry-amount\" name=\"amount\" "
        "inputmode=\"decimal\" required placeholder=\"150,000\"></div>");
  // The menu opens on its first option, so the rate starts as that earner's. With no earners in
  // the settings it starts empty and has to be typed.
  std::string rate = s.earners.empty() ? "" : plainRate(s.earners[0].rate);
  std::string hours = timer ? tenthsText(timer->tenths) : "";
  // A stopped timer fills the hours: their value shows at once, as typing
  // would show it.
  return h(
      "<div class=\"grid2\"><div class=\"field\"><label for=\"entry-hours\">Hours<span "
      "class=\"req\" aria-hidden=\"true\">*</span></label><input id=\"entry-hours\" name=\"hours\" "
      "inputmode=\"decimal\" required placeholder=\"1.5\" value=\"{}\" data-input=\"entryValue\">"
      "</div><div class=\"field\" id=\"entry-rate\">{}</div></div><p class=\"value-line\" "
      "id=\"entry-value\" aria-live=\"polite\">{}</p>",
      hours, rateField(rate), valueLine(hours, rate));
}

}  // namespace

bool isEntryKind(std::string_view kind) {
  return kind == "time" || kind == "fee" || kind == "disb";
}

// Draws whatever kind it is given. The timer's result matters for the hint, the hours and the
// second button, which reads "Discard time" instead of "Cancel" because closing the form then
// drops the measured hours.
Html entryForm(const FirmSettings& s, const Case& c, std::string_view kind,
               const std::string& today, const std::optional<TimerResult>& timer) {
  const KindText& text = kindText(kind);
  Html hint;
  if (timer)
    hint =
        h("<p class=\"hint\">Timer stopped after {}, rounded up to {} hours. Describe the work to "
          "add it to the ledger.</p>",
          fmtDur(timer->elapsedMs), tenthsText(timer->tenths));
  Html suggestions;
  // Inside this loop s is a suggestion and hides the settings; after it, s means the settings
  // again.
  for (auto s : text.suggestions) suggestions += h("<option value=\"{}\"></option>", s);
  return h(
      "<form class=\"bform\" data-act=\"addEntry\" data-id=\"{}\" data-kind=\"{}\"><h2>{}</h2><p "
      "class=\"src\">{}</p>{}<div class=\"grid2\"><div class=\"field\"><label "
      "for=\"entry-date\">Date<span class=\"req\" "
      "aria-hidden=\"true\">*</span></label>{}</div>{}</div><div "
      "class=\"field\"><label for=\"entry-desc\">Description<span class=\"req\" "
      "aria-hidden=\"true\">*</span></label><input id=\"entry-desc\" name=\"desc\" required "
      "list=\"entry-suggest\" placeholder=\"E.g. {}\"><datalist id=\"entry-suggest\">{}</datalist>"
      "</div>{}<p class=\"err\" id=\"entry-err\" role=\"alert\"></p><div class=\"row-end\"><button "
      "type=\"button\" class=\"btn\" data-act=\"closeDialog\">{}</button><button type=\"submit\" "
      "class=\"btn "
      "primary\">Add to ledger</button></div></form>",
      c.id, kind, text.heading, c.name, hint,
      dateInput(Html::literal("id=\"entry-date\" name=\"date\" required"), today),
      kind == "disb" ? Html() : earnerField(s), text.suggestions.front(), suggestions,
      amountFields(s, kind, timer), timer ? "Discard time" : "Cancel");
}

std::string earnerRate(const FirmSettings& s, const Request& req) {
  const FeeEarner* e = chosenEarner(s, req);
  return e ? plainRate(e->rate) : "";
}

std::string valueLine(std::string_view hours, std::string_view rate) {
  // Works on the text as typed: "1.5" and "75000" give 112,500 naira. A product of zero or less
  // leaves the line blank.
  Amount value = Amount::product(num(hours), num(rate));
  return value.positive() ? "Value: " + NGN(value) : "";
}

// Stops at the first failed check, so one message is shown at a time. The kind is copied
// unchecked, and anything but "time" is read as an amount: the caller has to test it with
// isEntryKind beforehand.
Result<LedgerEntry> readEntry(const FirmSettings& s, const Request& req) {
  LedgerEntry e;
  e.date = typedDateValue(req.text("date"));
  e.kind = req.text("kind");
  e.desc = std::string(trim(req.text("desc")));
  // A disbursement carries no earner, even if the request names one, just as its form has no
  // earner menu.
  const FeeEarner* earner = e.kind == "disb" ? nullptr : chosenEarner(s, req);
  e.earner = earner ? earner->name : "";
  if (!parseIsoDate(e.date) || e.desc.empty())
    return Status::error("Enter a date and a description.");
  bool huge = false;
  if (e.kind == "time") {
    double hours = num(req.text("hours")), rate = num(req.text("rate"));
    // Written as a negated condition so that a NaN fails too, since comparisons with it are false.
    // A rate of 0 passes, hours of 0 do not.
    if (!(hours > 0 && hours < kMostHours && rate >= 0))
      return Status::error(
          "Enter the hours as a number, such as 1.5, and the hourly rate in naira.");
    e.hours = hours;
    e.rate = rate;
    // The rate is tested on its own as well as the product: with 0.1 hours, a rate up to ten times
    // the limit would still give a product within it.
    huge = tooLarge(Amount::of(rate)) || tooLarge(Amount::product(hours, rate));
  } else {
    double amount = num(req.text("amount"));
    if (!(amount > 0)) return Status::error("Enter the amount in naira, such as 150000.");
    e.amount = amount;
    huge = tooLarge(Amount::of(amount));
  }
  if (huge) return Status::error(std::string(kTooLarge));
  return e;
}

}  // namespace dw
