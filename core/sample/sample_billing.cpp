/*
 * Fills the sample cases with ledger entries, invoices and payments, driven by a fixed table. The
 * work runs in three passes: entries are written case by case while invoices are only planned,
 * then all invoices are made in date order, then all payments are added in date order. Payments
 * have to come last because most amounts and references are taken from the finished invoices.
 * Dates are day offsets given to dPlus, so the sample keeps its spacing whenever it is seeded.
 */
#include "sample/sample_billing.h"

#include <algorithm>
#include <optional>

#include "base/dates.h"
#include "base/text.h"
#include "billing/firm_settings.h"
#include "billing/ledger_rules.h"

namespace dw {

namespace {

// Time entries give hours and a rate and leave the amount at 0; fees and disbursements give an
// amount and leave hours and rate at 0.
struct SampleEntry {
  int day;
  const char* kind;
  const char* desc;
  const char* role;  // fee earner's role; "" for disbursements
  double hours, rate, amount;
  int invoice;  // 1-4, or 0 while unbilled
};

// How a planned invoice is settled, from the invoice's own figures.
enum class Settle { kLessWht, kInFull, kPart400k, kUnpaid };

// Holds ids instead of pointers, because invoices of different cases are collected first and made
// later in one sorted run.
struct PlannedInvoice {
  std::string caseId;
  int day;
  std::vector<std::string> entryIds;
  Settle settle;
};

// The day repeats the payment's own date as a number to sort by, so the two must be given the same
// offset.
struct PlannedPayment {
  std::string caseId;
  int day;
  Payment payment;
};

// The number only links the invoice to the entries that carry it. An entry whose number has no
// matching invoice in its block would stay unbilled.
struct BlockInvoice {
  int number;  // as SampleEntry::invoice
  int day;
  Settle settle;
};

struct Block {
  const char* ref;
  const char* arrangement;
  std::vector<SampleEntry> entries;
  std::vector<BlockInvoice> invoices;
};

const std::vector<Block>& blocks() {
  static const std::vector<Block> kBlocks = {
      {"DW/2026/0001",
       "Hourly rates, plus \xE2\x82\xA6"
       "150,000 per court appearance",
       {
           {-230, "time", "Initial conference with client; review of construction agreement",
            "Principal Partner", 2, 150000, 0, 1},
           {-228, "time", "Research on breach of contract and special damages", "Associate", 4,
            40000, 0, 1},
           {-225, "disb", "Courier delivery of letter of demand", "", 0, 0, 15000, 1},
           {-200, "time", "Drafting writ, statement of claim and witness statement on oath",
            "Senior Associate", 8, 75000, 0, 1},
           {-198, "disb", "Filing fees, High Court Registry, Ikeja", "", 0, 0, 185000, 1},
           {-196, "disb", "Service of originating processes", "", 0, 0, 40000, 1},
           {-150, "time", "Review of statement of defence; written advice to client",
            "Principal Partner", 1.5, 150000, 0, 3},
           {-148, "time", "Drafting reply to statement of defence", "Senior Associate", 5, 75000, 0,
            3},
           {-120, "fee", "Court appearance: mention", "Principal Partner", 0, 0, 150000, 3},
           {-40, "time", "Preparing notice for discovery and inspection", "Associate", 3, 40000, 0,
            0},
           {-20, "fee", "Court appearance: hearing", "Principal Partner", 0, 0, 150000, 0},
           {-12, "disb", "Certified true copies of payment records", "", 0, 0, 25000, 0},
           {-5, "time", "Preparing trial bundle; witness conference", "Senior Associate", 4, 75000,
            0, 0},
       },
       {{1, -195, Settle::kLessWht}, {3, -110, Settle::kPart400k}}},
      {"DW/2025/0041",
       "Fixed fee per stage, plus disbursements",
       {
           {-175, "fee", "Fixed fee: pleadings and filing stage", "Principal Partner", 0, 0,
            1200000, 2},
           {-174, "disb", "Filing fees and service", "", 0, 0, 210000, 2},
       },
       {{2, -170, Settle::kInFull}}},
      {"DW/2026/0002",
       "Hourly rates (bank panel rates)",
       {
           {-60, "time", "Review of writ and statement of claim", "Principal Partner", 2, 150000, 0,
            4},
           {-58, "time", "Drafting memorandum of appearance and preliminary objection",
            "Senior Associate", 6, 75000, 0, 4},
           {-57, "disb", "Filing fees", "", 0, 0, 45000, 4},
           {-10, "fee", "Court appearance: hearing of preliminary objection", "Principal Partner",
            0, 0, 150000, 0},
       },
       {{4, -50, Settle::kUnpaid}}},
      {"DW/2026/0005",
       "Retainer of \xE2\x82\xA6"
       "500,000, then hourly rates",
       {
           {-65, "time", "Client conference; review of claim", "Principal Partner", 3, 150000, 0,
            0},
           {-30, "time", "Drafting statement of defence and witness statements", "Senior Associate",
            7, 75000, 0, 0},
           {-28, "disb", "Filing fees", "", 0, 0, 60000, 0},
       },
       {}},
  };
  return kBlocks;
}

Case* byRef(PracticeData& data, std::string_view ref) {
  for (auto& c : data.cases)
    if (c.ref == ref) return &c;
  return nullptr;
}

// Both sums are rounded to two decimal places before they are stored. Without an invoice id the
// payment stands on its own, as a deposit does.
Payment payment(int day, Amount amount, Amount wht, std::string method, std::string ref,
                std::optional<std::string> invoiceId) {
  Payment p;
  p.date = dPlus(day);
  p.amount = amount.roundedHalfUp(2).toDouble();
  p.wht = wht.roundedHalfUp(2).toDouble();
  p.method = std::move(method);
  p.ref = std::move(ref);
  p.invoiceId = std::move(invoiceId);
  return p;
}

}  // namespace

void seedBilling(PracticeData& data) {
  FirmSettings& s = settings(data);
  std::vector<PlannedInvoice> invoices;
  std::vector<PlannedPayment> payments;

  for (auto& block : blocks()) {
    Case* c = byRef(data, block.ref);
    // A sample case missing from the data is skipped with its entries, invoices and payments; the
    // others are still filled.
    if (!c) continue;
    CaseBilling& b = bill(*c);
    b.arrangement = block.arrangement;
    // Entry ids by invoice number. The five slots allow for numbers 1 to 4, slot 0 staying empty,
    // so a fifth invoice in the table needs a larger size here.
    std::vector<std::vector<std::string>> billedBy(5);
    for (auto& e : block.entries) {
      LedgerEntry entry;
      entry.id = uid();
      entry.date = dPlus(e.day);
      entry.kind = e.kind;
      entry.desc = e.desc;
      // Disbursements have an empty role and get no earner. A role nobody in the firm's settings
      // holds leaves the name empty too.
      const FeeEarner* earner = *e.role ? earnerByRole(s, e.role) : nullptr;
      entry.earner = earner ? earner->name : "";
      entry.hours = e.hours;
      entry.rate = e.rate;
      entry.amount = e.amount;
      // The id must be noted before the entry is moved into the ledger on the next line.
      if (e.invoice) billedBy[e.invoice].push_back(entry.id);
      b.entries.push_back(std::move(entry));
    }
    // Invoice 3 of the first case, for instance, takes the three entries marked 3, dated -150,
    // -148 and -120.
    for (auto& inv : block.invoices)
      invoices.push_back({c->id, inv.day, billedBy[inv.number], inv.settle});
    // The retainer belongs to no invoice. It is paid on day -70, before that case's first entry on
    // day -65.
    if (std::string_view(block.ref) == "DW/2026/0005")
      payments.push_back({c->id, -70,
                          payment(-70, Amount::of(500000), {}, "Bank transfer", "Retainer deposit",
                                  std::nullopt)});
  }

  // The table lists the invoices as 1, 3, 2, 4 because it goes by case. Sorted by day (-195, -170,
  // -110, -50) they are made as 1, 2, 3, 4.
  std::stable_sort(invoices.begin(), invoices.end(),
                   [](auto& a, auto& b) { return a.day < b.day; });
  for (auto& plan : invoices) {
    Case* c = data.find(plan.caseId);
    // The due date is the invoice day plus the firm's terms: with terms of 30, an invoice of day
    // -195 falls due on day -165.
    const Invoice& inv =
        makeInvoice(data, *c, plan.entryIds, dPlus(plan.day), dPlus(plan.day + int(s.terms)), true);
    switch (plan.settle) {
      case Settle::kLessWht: {
        // The wht is 5% of the fees alone, not of the total. Fees of 1,060,000 would give 53,000,
        // and the client pays the total less that, so the two parts add up to the invoice.
        Amount wht = Amount::product(inv.fees, 0.05);
        payments.push_back({c->id, -180,
                            payment(-180, Amount::of(inv.total) - wht, wht, "Bank transfer",
                                    "TRF/26/0418", inv.id)});
        break;
      }
      case Settle::kInFull:
        payments.push_back(
            {c->id, -150,
             payment(-150, Amount::of(inv.total), {}, "Cheque", "CHQ 004512", inv.id)});
        break;
      case Settle::kPart400k:
        // A flat sum whatever the total. The entries on this invoice come to 750,000 (225,000 +
        // 375,000 + 150,000), so 400,000 covers only part of it.
        payments.push_back(
            {c->id, -90,
             payment(-90, Amount::of(400000), {}, "Bank transfer", "TRF/26/0712", inv.id)});
        break;
      case Settle::kUnpaid:
        break;
    }
  }

  // The retainer was planned first but is dated last, so sorting turns -70, -180, -150, -90 into
  // -180, -150, -90, -70.
  std::stable_sort(payments.begin(), payments.end(),
                   [](auto& a, auto& b) { return a.day < b.day; });
  // The lookup can be dereferenced directly, since each id was taken from a case in this same data
  // and no case is removed in between.
  for (auto& plan : payments) addPayment(data, *data.find(plan.caseId), plan.payment);
}

}  // namespace dw
