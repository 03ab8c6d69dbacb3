// Letters: the demand before action, the letter of engagement and the
// client's case update.
#include "base/dates.h"
#include "base/decimal.h"
#include "base/text_case.h"
#include "drafting/blocks.h"
#include "drafting/catalogue_builds.h"
#include "tracker/readiness.h"

namespace dw::drafts {

namespace {

// The addressee (the client) and the greeting.
Html clientBlock(const TemplateContext& t) {
  // The name comes from the context, while the address and greeting are left as blanks because the
  // context holds neither. The engagement letter and the case update both open with this block;
  // the demand writes its own, since it goes to the other party.
  return h("<p>{}<br>{}</p><p>Dear {},</p>", V(t.client, "client's name"), FILL("client's address"),
           FILL("Sir/Madam"));
}

// A rate as people write it: 7.5, 10.
std::string rateText(double rate) {
  // Trailing zeros are cut only when the text has a decimal point. Without that test "10" would
  // lose its own zero and read "1". With a point, "7.50" becomes "7.5", and "10.00" is cut to
  // "10." and then to "10". The loop stops at the point, so it cannot run off the front of the
  // string.
  std::string s = toFixedShortest(rate, 2);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// The unfinished checklist items, critical first and in checklist order
// within a priority; at most `limit`.
std::vector<const ChecklistItem*> outstanding(const Case& c, size_t limit) {
  // The pointers lead into the stage lists that stagesFor gives, so they must not be used after
  // those lists are gone.
  std::vector<const ChecklistItem*> items;
  // Each priority gets a full pass over the stages, which gives the order without a sort. With a
  // limit of 5, two open items at priority 3 and four at priority 2, the result is both of the
  // first and the first three of the second. An item whose priority is outside 1 to 3 is not
  // listed.
  for (int prio = 3; prio >= 1; --prio)
    for (auto& stage : stagesFor(c.side))
      for (auto& item : stage.items)
        if (item.prio == prio && !c.checks.isDone(item.id) && items.size() < limit)
          items.push_back(&item);
  return items;
}

}  // namespace

Html demand(const TemplateContext& t) {
  // The letter is built from top to bottom, so the order of the appends is the order on the page.
  // It draws on the party names in the context and does not read the case record itself.
  Html html = letterHead(t);
  html += h("<p>{}<br>{}</p><p>Dear Sir/Madam,</p>", V(t.theirs, "recipient's name"),
            FILL("recipient's address"));
  // An empty party name is tested here because upper-casing it would leave nothing after the
  // colon; "OUR CLIENT" stands in for it.
  html += h("<p><b>RE: DEMAND FOR {}: {}</b></p>",
            FILL("PAYMENT OF \xE2\x82\xA6\xE2\x80\xA6 / PERFORMANCE OF \xE2\x80\xA6"),
            t.ours.empty() ? std::string("OUR CLIENT") : upperText(t.ours));
  html +=
      h("<p>We act for {} (\xE2\x80\x9Cour client\xE2\x80\x9D), on whose instructions we write to "
        "you.</p>",
        V(t.ours, "client's name"));
  html += h("<p>Our client informs us that {}.</p>",
            FILL("summarise the facts giving rise to the claim, with dates and amounts"));
  // The special characters are written as UTF-8 bytes. A hex escape in C++ takes in every hex
  // digit that follows it, so text starting with a digit or a letter from a to f must go in a
  // separate string literal after such a byte.
  html += h("<p>We hereby demand that within {} days of receipt of this letter you {}.</p>",
            FILL("fourteen (14)"),
            FILL("pay the sum of \xE2\x82\xA6\xE2\x80\xA6 / do or stop doing "
                 "\xE2\x80\xA6"));
  html += Html::literal(
      "<p>Take notice that if you fail to do so, we have our client's firm instructions to "
      "commence legal proceedings against you without further notice, claiming the sum due, "
      "interest and the costs of the action.</p>");
  return html + letterClose(t);
}

Html engage(const TemplateContext& t) {
  const Case& c = t.c;
  const FirmSettings& s = t.S;
  Html html = letterHead(t) + clientBlock(t);
  html += h("<p><b>LETTER OF ENGAGEMENT: {}</b></p>", TITLE(c.name, "CASE NAME"));
  html += Html::literal(
      "<p>Thank you for instructing us. This letter sets out the terms on which we will act for "
      "you.</p>");

  // Before a suit number exists the sentence speaks of "the proposed suit", so the letter reads
  // properly for a matter not yet filed.
  std::string suit = c.suit.empty() ? "the proposed suit" : "Suit No " + c.suit;
  // The comma travels with the court's name, so an empty court leaves no stray comma. A court of
  // "Ikeja" gives "Lagos State, Ikeja," and an empty one gives "Lagos State,".
  std::string court = c.court.empty() ? "" : ", " + c.court;
  html += h(
      "<p><b>1. Scope of work.</b> We will represent you as the {} in {} before the High Court of "
      "Lagos State{}, {}.</p>",
      t.us, suit, court, FILL("including \xE2\x80\xA6 / excluding any appeal"));

  // A case may have no billing record, and that counts as an empty arrangement. The empty case is
  // settled first below because back() may not be called on an empty string.
  std::string arrangement = c.billing ? c.billing->arrangement : "";
  // An arrangement typed with its own full stop does not get a second one.
  Html fees = arrangement.empty()
                  ? FILL(
                        "state the fee arrangement: hourly rates, fixed fees per stage or "
                        "appearance, retainer")
                  : Html::text(arrangement.back() == '.' ? arrangement : arrangement + ".");
  html +=
      h("<p><b>2. Fees.</b> {} Our fees are subject to VAT at {}%. Disbursements such as filing "
        "fees, service and certified true copies are charged at cost.</p>",
        fees, rateText(s.vatRate));
  // The payment period and bank details come from the firm settings, so they are the same for each
  // client; only the billing interval is left to the drafter. The clause numbers are typed into
  // the text, so adding or removing a clause means renumbering those after it.
  html += h(
      "<p><b>3. Billing.</b> We will send invoices {}, payable within {} days to {}, account name "
      "{}, account number {}.</p>",
      FILL("monthly / at the end of each stage"), s.terms, V(s.bankName, "bank"),
      V(s.acctName, "account name"), V(s.acctNo, "account number"));
  html += Html::literal(
      "<p><b>4. Your responsibilities.</b> You agree to give us complete and accurate "
      "instructions and documents promptly, and to tell us of any change in your "
      "circumstances.</p>");
  // The letter says there is no conflict only when the check found none.
  html += h("<p><b>5. Conflict of interest.</b> {}</p>",
            t.conflictFree
                ? Html::literal("We have checked our records and found no conflict of interest in "
                                "acting for you.")
                : FILL("state the position on conflicts of interest: the related cases our "
                       "records show, and your informed consent"));
  html += Html::literal(
      "<p><b>6. Confidentiality.</b> We will keep "
      "your information confidential, subject to our professional and legal obligations.</p><p>"
      "<b>7. Ending the engagement.</b> Either of us may end this engagement in writing. You will "
      "pay for the work done and the disbursements incurred up to that date.</p><p>Please sign "
      "and return a copy of this letter to confirm that you accept these terms.</p>");
  html += letterClose(t);
  // The client's acceptance goes below the firm's own close, which is why letterClose is appended
  // before this and not in the return as in the other letters.
  html +=
      h("<p style=\"margin-top:8mm\">I accept these terms.<br>Signed: ______________________ Name: "
        "{} Date: ______________</p>",
        V(t.client, "client"));
  return html;
}

Html update(const TemplateContext& t) {
  const Case& c = t.c;
  Html html = letterHead(t) + clientBlock(t);
  // The leading space belongs to the bracketed suit number, so without a number the heading runs
  // straight from the case name to the colon.
  std::string suit = c.suit.empty() ? "" : " (SUIT NO " + c.suit + ")";
  html += h("<p><b>RE: {}{}: CASE UPDATE</b></p>", TITLE(c.name, "CASE NAME"), suit);
  html += Html::literal("<p>We write to update you on the above matter.</p>");
  html += h("<p><b>Current position.</b> {}</p>",
            FILL("what happened at the last hearing or since our last update"));
  // The date is formatted only when there is one; otherwise date and purpose become a single
  // blank.
  html += c.next.empty()
              ? h("<p><b>Next date.</b> {}</p>", FILL("next date and purpose"))
              : h("<p><b>Next date.</b> The matter is next before the Court on {} for {}.</p>",
                  fmtDate(c.next), FILL("purpose, e.g. hearing / mention / adoption of addresses"));

  // The counts come from score and the list from outstanding, which stops at five. The list can
  // therefore be shorter than the counts suggest: 12 of 20 done leaves eight steps, of which at
  // most five are named.
  Readiness r = score(c);
  auto steps = outstanding(c, 5);
  // The lead-in to the list depends on the same test as the list below. Keep the two together, or
  // the letter may announce steps and then name none.
  html += h(
      "<p><b>Preparation.</b> We have completed {} of {} preparation steps for this "
      "matter.{}</p>",
      r.done, r.total, steps.empty() ? Html() : Html::literal(" The main steps outstanding are:"));
  if (!steps.empty()) {
    Html list;
    for (const ChecklistItem* item : steps) list += h("<li>{}</li>", item->text);
    html += h("<ul>{}</ul>", list);
  }
  html += h("<p><b>What we need from you.</b> {}</p><p><b>Our advice.</b> {}</p>",
            FILL("documents, witnesses or instructions required, and by when"),
            FILL("advice, including settlement prospects"));
  html += Html::literal("<p>Please contact us if you have any questions.</p>");
  return html + letterClose(t);
}

}  // namespace dw::drafts
