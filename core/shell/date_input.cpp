/*
 * Builds a date field as a plain text input, with dateFieldText turning the given date into its
 * value.
 */
#include "shell/date_input.h"

#include "base/typed_date.h"

namespace dw {

Html dateInput(const Html& attrs, std::string_view date) {
  return h(
      "<input type=\"text\" class=\"date-in\" autocomplete=\"off\" spellcheck=\"false\" "
      "placeholder=\"DD/MM/YYYY\" {} value=\"{}\">",
      attrs, dateFieldText(date));
}

}  // namespace dw
