// The sample practice a new data folder starts with: six cases in different
// states of preparation, with notes, court dates near today, and the sample
// pleadings and exhibits on the first case.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"

namespace dw {

// `seed`: a new sample practice, `seq` 7, with new ids and dates from today.
PracticeData seed();

// What a first start begins with: `seed` with the sample firm's settings and
// its billing history.
PracticeData samplePractice();

// `range`: the n item ids prefix-0 .. prefix-(n-1).
std::vector<std::string> range(const std::string& prefix, int n);

}  // namespace dw
