// The drafting templates: court processes and letters for the High Court of
// Lagos State, each filled from a TemplateContext. A saved draft takes the
// template's document type and bundle tab.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/html.h"
#include "drafting/template_context.h"

namespace dw {

struct DraftTemplate {
  std::string_view id;
  std::string_view title;    // the picker, the editor, the viewer, the file names
  std::string_view group;    // one of TPL_GROUPS
  std::string_view forSide;  // "plaintiff", "defendant" or "both"
  std::string_view type;     // the document type of a saved draft
  std::string_view section;  // its bundle tab, "A" to "G"
  std::string_view desc;     // one line on the picker
  Html (*build)(const TemplateContext&);
  // A letter to the client: privileged, so a saved draft is filed left out
  // of the trial bundle (the user may include it).
  bool toClient = false;
};

// `TPL_GROUPS`: the picker's groups in display order.
inline constexpr std::array<std::string_view, 6> TPL_GROUPS = {
    "Before filing", "Starting the action",     "Defending the action", "Applications",
    "Trial",         "Correspondence and admin"};

// `TEMPLATES`: every template in catalogue order.
const std::vector<DraftTemplate>& TEMPLATES();

// The template with this id, or nullptr.
const DraftTemplate* findTemplate(std::string_view id);

// Who a template is for, as the picker says it: "Claimant", "Defendant" or
// "Either side".
std::string_view forLabel(const DraftTemplate& t);

}  // namespace dw
