#include "modules/billing/settings_form.h"

#include <algorithm>
#include <cmath>

#include "base/plain_text.h"
#include "billing/firm_settings.h"
#include "billing/money.h"

namespace dw {

namespace {

// Rows beyond this are not read: no firm has more fee earners, and a forged
// count must not keep the core thread busy.
constexpr int kMaxEarnerRows = 1000;

std::string trimmed(const Request& req, const char* name) {
  return std::string(trim(req.text(name)));
}

double numOrZero(const std::string& typed) {
  double v = num(typed);
  return std::isnan(v) ? 0 : v;
}

}  // namespace

void collectSettings(FirmSettings& s, const Request& req) {
  s.firm = trimmed(req, "firm");
  s.tagline = trimmed(req, "tagline");
  s.address = trimmed(req, "address");
  s.phone = trimmed(req, "phone");
  s.email = trimmed(req, "email");
  s.tin = trimmed(req, "tin");
  s.bankName = trimmed(req, "bankName");
  s.acctNo = trimmed(req, "acctNo");
  s.acctName = trimmed(req, "acctName");
  s.vat = req.flag("vat");
  s.vatRate = numOrZero(req.text("vatRate"));
  // Terms too long to keep are refused by checkSettings; until then the
  // settings keep their own.
  if (auto days = termsDays(req.text("terms"))) s.terms = *days;
  s.invPrefix = trimmed(req, "invPrefix");
  s.rctPrefix = trimmed(req, "rctPrefix");
  int rows = std::clamp(req.integer("earners").value_or(0), 0, kMaxEarnerRows);
  s.earners.clear();
  for (int i = 0; i < rows; ++i) {
    std::string n = std::to_string(i);
    FeeEarner e;
    e.name = trimmed(req, ("earner-name-" + n).c_str());
    e.role = trimmed(req, ("earner-role-" + n).c_str());
    e.rate = numOrZero(req.text(("earner-rate-" + n).c_str()));
    s.earners.push_back(std::move(e));
  }
}

std::optional<std::string> checkSettings(FirmSettings& s, const Request& req) {
  std::erase_if(s.earners, [](const FeeEarner& e) { return e.name.empty(); });
  if (s.firm.empty()) return "Enter the firm name. It appears on every invoice.";
  if (s.earners.empty()) return "Add at least one fee earner so time can be logged.";
  if (!termsDays(req.text("terms"))) return kTermsTooLong;
  return std::nullopt;
}

}  // namespace dw
