// The readiness dial of the case workspace: an SVG gauge from the lower left
// over the top to the lower right, with ticks at the band edges.
#pragma once

#include "base/html.h"

namespace dw {

// `dial`: the SVG for a percentage (0 to 100).
Html dial(int pct);

}  // namespace dw
