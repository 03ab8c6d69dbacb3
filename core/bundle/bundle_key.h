// What a compiled bundle depends on, as one number: the case's facts, its
// bundle settings and its included documents in bundle order with what the
// bundle shows of each. A compiled bundle is current for a case exactly
// while the case's key is the one it was compiled from, whoever changed the
// case (the Bundle Builder, an upload, a removal, a saved draft).
#pragma once

#include <cstddef>

#include "model/records.h"

namespace dw {

size_t bundleKey(const Case& c);

}  // namespace dw
