/*
 * Holds the starting billing settings and the lookups made on them. Settings are attached to the
 * practice on first use and handed out by reference, so a caller's change, such as advancing a
 * number sequence, lands in the practice's own data.
 */
#include "billing/firm_settings.h"

#include <cmath>

#include "base/decimal.h"
#include "billing/money.h"

namespace dw {

FirmSettings defaultSettings() {
  FirmSettings s;
  s.firm = "Kestrel & Co.";
  s.tagline = "Barristers & Solicitors";
  s.address = "21 Allen Avenue, Ikeja, Lagos";
  s.phone = "0803 000 0000";
  s.email = "accounts@kestrelandco.example";
  s.tin = "";
  s.bankName = "Lagoon Commercial Bank Plc";
  s.acctName = "Kestrel & Co.";
  s.acctNo = "0123456789";
  s.vat = true;
  s.vatRate = 7.5;
  s.terms = 14;
  s.invPrefix = "INV";
  s.rctPrefix = "RCT";
  s.invSeq = 0;
  s.rctSeq = 0;
  s.sample = true;
  s.earners = {
      {"A. O. Kestrel", "Principal Partner", 150000, {}},
      {"T. A. Bankole", "Senior Associate", 75000, {}},
      {"C. N. Eze", "Associate", 40000, {}},
  };
  return s;
}

FirmSettings& settings(PracticeData& data) {
  if (!data.settings) data.settings = defaultSettings();
  return *data.settings;
}

std::optional<int64_t> termsDays(std::string_view typed) {
  double days = roundHalfUp(num(typed));
  // Both checks must precede the cast: NaN fails every comparison and would slip past the limits,
  // and an infinite value has no int64_t form.
  if (std::isnan(days) || days < 0) return 0;
  if (days > kMaxTermsDays) return std::nullopt;
  return static_cast<int64_t>(days);
}

// The first earner with the role wins, and null means none has it. The pointer leads into
// `s.earners`, so it must not outlive a change to that list.
const FeeEarner* earnerByRole(const FirmSettings& s, std::string_view role) {
  for (auto& e : s.earners)
    if (e.role == role) return &e;
  return nullptr;
}

}  // namespace dw
