// sheetHtml: a sheet as one HTML table of the values it shows.
#include <vector>

#include "formats/number_format.h"
#include "formats/workbook.h"

namespace dw {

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
  Html out = Html::literal("<table>");
  for (size_t r = 0; r < height; ++r) {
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
  out += Html::literal("</table>");
  return out;
}

}  // namespace dw
