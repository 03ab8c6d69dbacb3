// Labels that name a case detail ("Suit No:", "Coram") and the rule that
// puts each detail's raw value into its saved form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/case_details.h"

namespace dw {

struct FieldLabels {
  Field field;
  std::vector<std::string_view> labels;  // lower-case
};

// `FIELD_LABELS`: tried in this order; the first row holding the label wins.
const std::vector<FieldLabels>& FIELD_LABELS();

// `labelOf`: the field a label names, compared in any letter case after
// trimming and dropping a final run of ":", "-" and "–"; "Suit No.:" names
// `suit`. Nothing for any other text.
std::optional<Field> labelOf(std::string_view label);

// `normaliseField`: the raw value in its saved form, "" when nothing is left:
//   next    the date rule ("" when no date is recognised)
//   judge   "Hon. Justice <Name>", a leading "Hon. Mr. Justice" (and the like)
//           and a final ", J." removed
//   court   title case, "Judicial" dropped, " Division" appended when missing
//           unless it names a court ("Court of Appeal" stays as it is)
//   side    "defendant" for def/resp, "plaintiff" for claim/plaint/petit/appl
//   suit    capitals, whitespace removed
//   name, client   title case
//   ref     trimmed
std::string normaliseField(Field field, std::string_view raw);

}  // namespace dw
