// A generated practice of the size the targets speak of: 2,000 cases with
// checklist marks and notes, documents, ledger entries, invoices and
// payments, about 12 MB of JSON.
#pragma once

#include "model/records.h"

namespace dw {

PracticeData largePractice(int cases = 2000);

}  // namespace dw
