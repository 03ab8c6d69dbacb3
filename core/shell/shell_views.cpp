/*
 * Builds the header's HTML afresh on each call from the registered modules, the session's
 * ShellState and the practice, keeping nothing between calls. Its buttons carry the action's name
 * in data-act, and a module button adds the module's id as data-value, which the "mod" action
 * looks up among the same modules.
 */
#include "shell/shell_views.h"

#include "shell/find_view.h"
#include "shell/timer_views.h"

namespace dw {

// The colours are CSS variables, so the mark follows the page's theme; it is hidden from screen
// readers, and the header spells the product name beside it.
Html mark() {
  return Html::literal(
      "<svg class=\"mark\" viewBox=\"0 0 32 32\" width=\"30\" height=\"30\" aria-hidden=\"true\">"
      "<rect x=\"1\" y=\"1\" width=\"30\" height=\"30\" rx=\"8\" fill=\"var(--accent)\"/>"
      "<path d=\"M9 8h7.5a8 8 0 0 1 0 16H9z\" fill=\"none\" stroke=\"var(--accent-ink)\" "
      "stroke-width=\"2.6\" stroke-linejoin=\"round\"/><path d=\"M13.5 16.2l2.4 2.4 4.6-5\" "
      "fill=\"none\" stroke=\"var(--accent-ink)\" stroke-width=\"2.4\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\"/></svg>");
}

Html renderHeader(const Modules& registered, const ShellState& state, const PracticeData& data) {
  Html modules;
  for (auto& m : registered)
    modules +=
        h("<button type=\"button\" data-act=\"mod\" data-value=\"{}\" aria-pressed=\"{}\">{}"
          "</button>",
          m->id(), state.mod == m->id() ? "true" : "false", m->label());
  // The four placeholders are filled in argument order: mark, module buttons, search field, timer
  // chip.
  return h(
      "<div class=\"brand\">{}<span class=\"vrule\"></span><div class=\"product\"><span "
      "class=\"product-name\">Dockwell</span><span class=\"product-line\">For individual "
      "practitioners or legal teams</span></div></div><nav class=\"modules\" "
      "aria-label=\"Modules\">{}</nav>{}<div class=\"head-actions\">{}<button type=\"button\" "
      "class=\"btn primary\" data-act=\"newCase\">+ New case</button><button type=\"button\" "
      "class=\"btn\" data-act=\"dataPanel\">Data and backup</button><button type=\"button\" "
      "class=\"btn\" data-act=\"signout\">Sign out</button></div>",
      mark(), modules, findField(state.find), timerChip(data));
}

}  // namespace dw
