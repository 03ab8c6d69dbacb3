// The sample billing history a new practice starts with: fee arrangements,
// ledger entries, four invoices and four receipts on four sample cases, built
// through the ordinary ledger rules so numbering, VAT and rounding follow the
// same rules as live use.
#pragma once

#include "model/records.h"

namespace dw {

// `seedBilling`: applied once, right after the default settings are attached
// to a new sample practice. A missing sample case's block is skipped.
void seedBilling(PracticeData& data);

}  // namespace dw
