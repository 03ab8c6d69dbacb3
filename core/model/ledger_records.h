// The saved billing records of a case and the firm's billing settings.
// Amounts are naira held as doubles with the kobo as the fraction; they are
// rounded only where the ledger rules say so. `extra` keeps fields this
// version does not know (or could not read) so they are written back as they
// were.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/extra.h"

namespace dw {

struct LedgerEntry {
  std::string id;
  std::string date;
  std::string kind;  // "time", "fee" or "disb"
  std::string desc;
  std::string earner;
  double hours = 0;
  double rate = 0;
  double amount = 0;
  std::optional<std::string> invoiceId;  // null while unbilled
  Extra extra;
  bool operator==(const LedgerEntry&) const = default;
};

struct InvoiceLine {
  std::string date;
  std::string kind;
  std::string desc;
  std::string earner;
  double hours = 0;
  double rate = 0;
  double amount = 0;
  Extra extra;
  bool operator==(const InvoiceLine&) const = default;
};

struct Invoice {
  std::string id;
  std::string no;
  std::string date;
  std::string due;
  double fees = 0;
  double disb = 0;
  double vat = 0;
  double vatRate = 0;
  double total = 0;
  std::vector<InvoiceLine> lines;
  Extra extra;
  StrayEntries strays;
  bool operator==(const Invoice&) const = default;
};

struct Payment {
  std::string id;
  std::string date;
  double amount = 0;
  double wht = 0;
  std::string method;
  std::string ref;
  std::optional<std::string> invoiceId;  // null for a deposit on account
  std::string receiptNo;
  Extra extra;
  bool operator==(const Payment&) const = default;
};

struct CaseBilling {
  std::vector<LedgerEntry> entries;
  std::vector<Invoice> invoices;
  std::vector<Payment> payments;
  std::string arrangement;
  Extra extra;
  StrayEntries strays;
  bool operator==(const CaseBilling&) const = default;
};

struct FeeEarner {
  std::string name;
  std::string role;
  double rate = 0;
  Extra extra;
  bool operator==(const FeeEarner&) const = default;
};

struct FirmSettings {
  std::string firm;
  std::string tagline;
  std::string address;
  std::string phone;
  std::string email;
  std::string tin;
  std::string bankName;
  std::string acctName;
  std::string acctNo;
  bool vat = false;
  double vatRate = 0;
  int64_t terms = 0;
  std::string invPrefix;
  std::string rctPrefix;
  int64_t invSeq = 0;
  int64_t rctSeq = 0;
  bool sample = false;
  std::vector<FeeEarner> earners;
  Extra extra;
  StrayEntries strays;
  bool operator==(const FirmSettings&) const = default;
};

}  // namespace dw
