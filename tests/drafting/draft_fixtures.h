// Small records for the drafting tests.
#pragma once

#include <string>

#include "model/records.h"

namespace dw {

inline FeeEarner earner(std::string name) {
  FeeEarner e;
  e.name = std::move(name);
  return e;
}

inline CaseBilling billingWith(std::string arrangement) {
  CaseBilling b;
  b.arrangement = std::move(arrangement);
  return b;
}

}  // namespace dw
