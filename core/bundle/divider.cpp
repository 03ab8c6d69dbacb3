#include "bundle/divider.h"

#include "bundle/sections.h"

namespace dw {

Html dividerHtml(std::string_view letter) {
  return h(
      "<div class=\"divider\"><div class=\"dv-letter\">{}</div><div class=\"dv-title\">{}</div>"
      "</div>",
      letter, tabTitle(letter));
}

}  // namespace dw
