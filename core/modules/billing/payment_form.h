// The payment form: record money received on a case, against an invoice or
// on account, and issue its receipt.
#pragma once

#include <string>
#include <vector>

#include "base/html.h"
#include "base/status.h"
#include "model/records.h"
#include "shell/request.h"

namespace dw {

// The case's invoices with more than 0.50 outstanding, in creation order.
std::vector<const Invoice*> openInvoices(const Case& c);

// `paymentForm`: "Payment for" preselects `invoiceId` when it is open, else
// the first choice; the amount holds that choice's outstanding.
Html paymentForm(const Case& c, const std::string& invoiceId, const std::string& today);

// The amount field refilled for the request's "Payment for" choice.
Html paymentAmountField(const Case& c, const Request& req);

// The payment the form describes (amounts rounded to the kobo, no number
// or id yet), or the message of the first check it fails.
Result<Payment> readPayment(const Case& c, const Request& req);

}  // namespace dw
