// The court diary strip at the top of the case list.
#pragma once

#include "base/html.h"
#include "model/records.h"

namespace dw {

// `renderDiary`: at most six rows, earliest first, and a line for the rest.
Html renderDiary(const PracticeData& data);

}  // namespace dw
