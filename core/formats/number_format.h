// Spreadsheet number formats ("#,##0.00", "dd/mm/yyyy", "0%"), enough of
// them to show a cell as the spreadsheet shows it: sections for positive,
// negative, zero and text; digits, grouping, decimals, percent and
// exponent; day, month, year, hour, minute, second and AM/PM; quoted and
// escaped literals, currency tags such as [$₦-46A]; colours and padding
// are dropped.
#pragma once

#include <string>
#include <string_view>

#include "formats/cell_value.h"

namespace dw {

// The code of a built-in format id. Formats Excel leaves to the computer's
// settings take the day-first British forms ("dd/mm/yyyy" for id 14).
std::string_view builtinFormat(int id);

// True when the format shows a date or a time.
bool isDateFormat(std::string_view code);

// The cell as its format shows it. Dates without a date format show as
// "dd/mm/yyyy" (with " hh:mm" when they carry a time); truth values as
// "TRUE" and "FALSE".
std::string displayValue(const CellValue& value, std::string_view code);

}  // namespace dw
