// The sample practice as a first start makes it, with firm settings and the
// billing history.
#pragma once

#include "billing/firm_settings.h"
#include "billing/sample_billing.h"
#include "store/sample_practice.h"

namespace dw {

inline PracticeData samplePractice() {
  PracticeData d = seed();
  settings(d);
  seedBilling(d);
  return d;
}

}  // namespace dw
