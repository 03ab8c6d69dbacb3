// The frame of the working layout: the header with the module switch.
#pragma once

#include "base/html.h"
#include "shell/module.h"
#include "shell/shell_state.h"

namespace dw {

// The header's content: mark, product block, a button for each registered
// module (the current one pressed), the timer chip, sign-out.
Html renderHeader(const Modules& modules, const ShellState& state, const PracticeData& data);

// The application's mark (an inline SVG).
Html mark();

}  // namespace dw
