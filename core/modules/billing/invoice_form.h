// The invoice form: bill chosen unbilled entries of a case.
#pragma once

#include <string>
#include <vector>

#include "base/html.h"
#include "base/status.h"
#include "model/records.h"
#include "shell/request.h"

namespace dw {

// `invoiceForm`: every unbilled entry ticked, dated `today`, due after the
// settings' terms, VAT ticked as the settings say. The case must have
// unbilled entries.
Html invoiceForm(const FirmSettings& s, const Case& c, const std::string& today);

// The four summary tiles for the entries ticked in the request.
Html invoiceTiles(const FirmSettings& s, const Case& c, const Request& req);

struct InvoiceOrder {
  std::vector<std::string> entryIds;
  std::string date;
  std::string due;
  bool vat = false;
};

// What "Create invoice" asks for, or the message of the first check it
// fails. Only entries unbilled now can be chosen.
Result<InvoiceOrder> readInvoice(const Case& c, const Request& req);

}  // namespace dw
