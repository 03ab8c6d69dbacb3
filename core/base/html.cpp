/*
 * Doubles go through appendJsonNumber, so markup and JSON write them alike.
 */
#include "base/html.h"

#include "base/decimal.h"

namespace dw::html_detail {

void put(std::string& out, double v) {
  appendJsonNumber(out, v);
}

}  // namespace dw::html_detail
