// The frame of the working layout: the header with the module switch.
#pragma once

#include "ui/html.h"
#include "ui/view_state.h"

namespace dw {

// The header's content: mark, product block, module switch, sign-out.
Html renderHeader(const ViewState& state);

// The application's mark (an inline SVG).
Html mark();

}  // namespace dw
