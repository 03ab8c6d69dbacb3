/*
 * Builds a PracticeData in one pass over the case numbers, taking the values that vary from
 * remainders of the number, while ids come from uid() and dates from dPlus(). Each case is filled
 * in a fixed order: checklist marks, five documents, ten ledger entries, two invoices, one
 * payment. The order matters, since the invoices name ledger entries by id and the payment takes
 * its amount and id from an invoice already made.
 */
#include "practice_fixture.h"

#include "base/dates.h"
#include "base/text.h"
#include "billing/firm_settings.h"
#include "billing/ledger_rules.h"
#include "tracker/checklist.h"

namespace dw {

PracticeData largePractice(int count) {
  PracticeData p;
  p.seq = count + 1;
  settings(p);
  for (int i = 0; i < count; ++i) {
    Case& c = p.cases.emplace_back();
    c.id = uid();
    c.ref = "DW/2026/" + std::to_string(1000 + i);
    c.suit = "LD/" + std::to_string(100 + i) + "/GCM/2026";
    c.name = "Claimant Number " + std::to_string(i) + " Holdings Ltd v. Defendant Estates Plc";
    c.side = i % 3 ? "plaintiff" : "defendant";
    c.court = "Ikeja Division";
    c.judge = "Hon. Justice A. O. Adebayo-Williams";
    c.client = "Client " + std::to_string(i) + " Nigeria Ltd";
    // Cases 0, 7, 14 and so on have no next date; the others get offsets from -20 to 69.
    c.next = i % 7 ? dPlus(i % 90 - 20) : "";
    int k = 0;
    for (auto& stage : stagesFor(c.side))
      for (auto& item : stage.items) {
        // k counts items across the stages and moves on even when an item is skipped. Case 0 skips
        // item 0, then marks item 1 with k already at 2: done, and without a note.
        if ((i + k++) % 3 == 0) continue;
        CheckMark& m = c.checks.mark(item.id);
        m.done = (i + k) % 2 == 0;
        if (k % 4 == 0) m.note = "Filed 14 Oct; CTC requested from the registry, follow up Friday";
      }
    for (int d = 0; d < 5; ++d) {
      CaseDocument& doc = c.docs.emplace_back();
      doc.id = uid();
      doc.name = "Exhibit " + std::to_string(d) + " - correspondence with the other side.pdf";
      doc.kind = "pdf";
      doc.size = 245760 + d;
      doc.type = "Exhibit / document";
      doc.section = "C";
      doc.date = "2026-03-02";
      doc.include = true;
      doc.pages = 12;
      doc.added = 1767225600000 + d;
      doc.order = d;
    }
    c.created = 1767225600000;
    c.bundle = BundleSettings{};
    CaseBilling& b = bill(c);
    b.arrangement = "Hourly rates, plus a fixed fee per court appearance";
    for (int e = 0; e < 10; ++e) {
      LedgerEntry& entry = b.entries.emplace_back();
      entry.id = uid();
      entry.date = dPlus(-200 + e * 10);
      entry.kind = e % 4 == 3 ? "disb" : "time";
      entry.desc = "Drafting and settling the statement of claim and witness statements on oath";
      entry.earner = entry.kind == "time" ? "T. A. Bankole" : "";
      entry.hours = entry.kind == "time" ? 1.5 + e % 3 : 0;
      entry.rate = entry.kind == "time" ? 75000 : 0;
      entry.amount = entry.kind == "time" ? 0 : 25000;
    }
    std::vector<std::string> first, second;
    for (int e = 0; e < 5; ++e) first.push_back(b.entries[e].id);
    // Entries 7 to 9 go on neither invoice, so each case keeps some unbilled work.
    for (int e = 5; e < 7; ++e) second.push_back(b.entries[e].id);
    makeInvoice(p, c, first, dPlus(-140), dPlus(-126), true);
    makeInvoice(p, c, second, dPlus(-60), dPlus(-46), true);
    Payment pay;
    pay.date = dPlus(-120);
    // Pays the invoice's whole total, read from the invoice itself.
    pay.amount = c.billing->invoices[0].total;
    pay.method = "Bank transfer";
    pay.ref = "TRF/26/" + std::to_string(i);
    pay.invoiceId = c.billing->invoices[0].id;
    addPayment(p, c, pay);
  }
  return p;
}

}  // namespace dw
