/*
 * Builds the six sample cases, then adds settings and billing to them. seed gives one literal per
 * case and mk turns each into a Case, with range and join supplying the lists of finished
 * checklist items. samplePractice keeps the order seed, settings, seedBilling, because the billing
 * history is built on cases and settings that must already be there.
 */
#include "sample/sample_practice.h"

#include "base/clock.h"
#include "base/dates.h"
#include "base/text.h"
#include "billing/firm_settings.h"
#include "sample/sample_billing.h"
#include "sample/sample_docs.h"

namespace dw {

// range("pre", 3) gives pre-0, pre-1 and pre-2. With n of 0 or less the loop does not run and the
// list is empty.
std::vector<std::string> range(const std::string& prefix, int n) {
  std::vector<std::string> ids;
  for (int i = 0; i < n; ++i) ids.push_back(prefix + "-" + std::to_string(i));
  return ids;
}

namespace {

struct Note {
  std::string id;
  std::string text;
};

// Filled by position in seed. The first seven fields are all strings, so two values given in the
// wrong order would still compile.
struct SampleCase {
  std::string ref, suit, name, side, court, judge, client;
  int nextOffset;
  std::vector<std::string> done;
  std::vector<Note> notes;
  std::vector<CaseDocument> docs;
};

// `mk`: one sample case.
Case mk(SampleCase s) {
  Case c;
  c.id = uid();
  c.ref = s.ref;
  c.suit = s.suit;
  c.name = s.name;
  c.side = s.side;
  c.court = s.court;
  c.judge = s.judge;
  c.client = s.client;
  // Counted from today, so the court dates stay near the day the sample is created. The -2 of the
  // last case gives a date already past.
  c.next = dPlus(s.nextOffset);
  for (auto& id : s.done) c.checks.mark(id).done = true;
  // Notes are set apart from the done marks, so an item can have one without the other: def-3 in
  // the first case has a note but is not in its done list.
  for (auto& n : s.notes) c.checks.mark(n.id).note = n.text;
  // `s` is mk's own copy, so its documents can be moved out instead of copied.
  c.docs = std::move(s.docs);
  c.sample = true;
  c.created = nowMs();
  c.bundle = BundleSettings{};
  return c;
}

// Keeps the order of the parts and does not remove duplicates. It lets a case mix whole ranges
// with single items: range("rec", 5) and three single ids give eight.
std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

PracticeData seed() {
  PracticeData p;
  // One above the highest 2026 reference used below, DW/2026/0006.
  p.seq = 7;
  // The suit number and parties must match the caption in sample_docs.cpp, whose documents this
  // case carries. Its done list has 8 + 6 + 5 = 19 items.
  p.cases.push_back(mk(
      {"DW/2026/0001",
       "LD/2741/GCM/2026",
       "Greenfield Properties Ltd v. Coastline Builders Ltd",
       "plaintiff",
       "Ikeja Division",
       "Hon. Justice A. O. Adebayo-Williams",
       "Greenfield Properties Ltd",
       9,
       join({range("pre", 8), range("com", 6), {"def-0", "def-1", "both-0", "both-1", "both-3"}}),
       {{"def-3", "Notice for discovery drafted, awaiting partner review"}},
       sampleDocs()}));
  p.cases.push_back(mk({"DW/2026/0002",
                        "ID/1188/GCM/2026",
                        "Doe v. First Meridian Bank Plc",
                        "defendant",
                        "Lagos Island Division",
                        "Hon. Justice F. B. Okonkwo",
                        "First Meridian Bank Plc",
                        3,
                        join({range("rec", 5), {"prelim-0", "prelim-1", "both-0"}}),
                        {{"dfnc-3",
                          "Two witness statements outstanding: branch manager, compliance "
                          "officer"}},
                        {}}));
  p.cases.push_back(mk({"DW/2026/0003",
                        "LD/905/CMD/2026",
                        "Northgate & Sons v. Lagos Freight Services",
                        "plaintiff",
                        "Commercial Division, Lagos Island",
                        "Hon. Justice K. A. Ogunleye",
                        "Northgate & Sons Nig. Ltd",
                        21,
                        {"pre-0", "pre-1", "pre-2", "pre-4", "pre-5", "both-1"},
                        {},
                        {}}));
  // The case with the most work done: 8 + 6 + 5 + 2 + 5 = 26 items, with trial-1 left open between
  // trial-0 and trial-2.
  p.cases.push_back(mk({"DW/2025/0041",
                        "ID/3320/GCM/2025",
                        "Estate of Late Chief Nokes v. Eko Homes Ltd",
                        "plaintiff",
                        "Ikeja Division",
                        "Hon. Justice O. T. Bello",
                        "Administrators, Estate of Chief Nokes",
                        45,
                        join({range("pre", 8),
                              range("com", 6),
                              range("def", 5),
                              {"trial-0", "trial-2"},
                              range("both", 5)}),
                        {},
                        {}}));
  p.cases.push_back(mk({"DW/2026/0005",
                        "LD/4410/GCM/2026",
                        "Roe v. Sterling Logistics Ltd & Anor",
                        "defendant",
                        "Lagos Island Division",
                        "Hon. Justice R. I. Danjuma",
                        "Sterling Logistics Ltd",
                        14,
                        join({range("rec", 5),
                              range("prelim", 4),
                              {"dfnc-0", "dfnc-1", "dfnc-3", "both-0", "both-2", "both-3"}}),
                        {},
                        {}}));
  p.cases.push_back(mk({"DW/2026/0006",
                        "IKD/220/GCM/2026",
                        "Stiles v. Harbourview Estates Ltd",
                        "defendant",
                        "Ikorodu Division",
                        "Hon. Justice S. M. Fashola",
                        "Harbourview Estates Ltd",
                        -2,
                        {"rec-0", "rec-2"},
                        {},
                        {}}));
  return p;
}

PracticeData samplePractice() {
  PracticeData d = seed();
  settings(d);
  seedBilling(d);
  return d;
}

}  // namespace dw
