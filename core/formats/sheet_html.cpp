// sheetHtml: a sheet as one HTML table of the values it shows.
#include <optional>
#include <variant>
#include <vector>

#include "formats/number_format.h"
#include "formats/workbook.h"

namespace dw {

namespace {

// The row that heads the sheet's columns: the first of its first five rows
// holding at least two values, all of them text (a title above it holds one
// value; a row of data holds numbers or dates), with a row below it; nothing
// when there is none, or when a merged area runs from it into the rows
// below, which cannot then be split from it.
std::optional<size_t> headingRow(const Sheet& sheet) {
  for (size_t r = 0; r < sheet.rows.size() && r < 5; ++r) {
    size_t texts = 0;
    bool other = false;
    for (const CellValue& v : sheet.rows[r]) {
      if (std::holds_alternative<std::string>(v) && !std::get<std::string>(v).empty())
        ++texts;
      else if (!std::holds_alternative<std::monostate>(v))
        other = true;
    }
    if (texts < 2 || other) continue;
    if (r + 1 >= sheet.rows.size()) return std::nullopt;
    for (const auto& m : sheet.merges)
      if (m.row <= r && m.row + m.rows > r + 1) return std::nullopt;
    return r;
  }
  return std::nullopt;
}

}  // namespace

Html sheetHtml(const Sheet& sheet) {
  size_t height = sheet.rows.size(), width = height ? sheet.rows[0].size() : 0;
  // Cells hidden under a merged area, and the spans of each area's first cell.
  std::vector<std::vector<bool>> hidden(height, std::vector<bool>(width, false));
  std::vector<const Sheet::Merge*> spanAt(height * width, nullptr);
  for (const auto& m : sheet.merges) {
    for (size_t r = m.row; r < m.row + m.rows; ++r)
      for (size_t c = m.column; c < m.column + m.columns; ++c) hidden[r][c] = true;
    hidden[m.row][m.column] = false;
    spanAt[m.row * width + m.column] = &m;
  }
  // The heading row, and any title rows above it, head every page the table
  // is printed on.
  std::optional<size_t> heading = headingRow(sheet);
  Html out = heading ? Html::literal("<table><thead>") : Html::literal("<table>");
  for (size_t r = 0; r < height; ++r) {
    if (heading && r == *heading + 1) out += Html::literal("</thead><tbody>");
    out += Html::literal("<tr>");
    for (size_t c = 0; c < width; ++c) {
      if (hidden[r][c]) continue;
      std::string value = displayValue(sheet.rows[r][c], sheet.formatAt(r, c));
      if (const Sheet::Merge* m = spanAt[r * width + c])
        out += h("<td colspan=\"{}\" rowspan=\"{}\">{}</td>", m->columns, m->rows, value);
      else
        out += h("<td>{}</td>", value);
    }
    out += Html::literal("</tr>");
  }
  out += heading ? Html::literal("</tbody></table>") : Html::literal("</table>");
  return out;
}

}  // namespace dw
