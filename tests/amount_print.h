// Amounts in test failures, written with every decimal they hold.
#pragma once

#include <ostream>

#include "billing/amount.h"
#include "billing/money.h"

namespace dw {

inline void PrintTo(const Amount& a, std::ostream* os) {
  *os << fmtN(a) << " (" << a.toDouble() << ")";
}

}  // namespace dw
