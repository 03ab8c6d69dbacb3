/*
 * Draws the strip from the cases diaryCases returns, keeping their order. Each row opens its case,
 * and the button in the head exports the dates.
 */
#include "shell/diary_strip.h"

#include "base/dates.h"
#include "tools/court_diary.h"

namespace dw {

Html renderDiary(const PracticeData& data) {
  auto cases = diaryCases(data);
  Html html = Html::literal(
      "<section class=\"diary\" aria-label=\"Court diary\"><div class=\"diary-head\">"
      "<span class=\"label\">Court diary \xC2\xB7 next 7 days</span><button type=\"button\" "
      "class=\"linkbtn ac\" data-act=\"exportDiary\">Add all to calendar</button></div>");
  if (cases.empty())
    html += Html::literal("<p class=\"empty\">No court dates in the next 7 days.</p>");
  for (size_t i = 0; i < cases.size() && i < 6; ++i) {
    const Case& c = *cases[i];
    // Read without a check, so this relies on diaryCases returning only cases whose next date
    // daysTo can read.
    int days = *daysTo(c.next);
    // -1 gives past, 0 and 1 give soon, 2 gives later. A past date also swaps the court for a
    // request to update it.
    const char* tone = days < 0 ? "past" : days <= 1 ? "soon" : "later";
    std::string sub = days < 0          ? "Update the next date"
                      : c.court.empty() ? "Court not set"
                                        : c.court;
    html +=
        h("<button type=\"button\" class=\"diary-row\" data-act=\"open\" data-id=\"{}\">"
          "<span class=\"when {}\">{}</span><span class=\"diary-case\"><span class=\"dname\">{}"
          "</span><span class=\"src\">{}</span></span></button>",
          c.id, tone, diaryWhen(c.next), c.name, sub);
  }
  // With 9 cases, six rows are drawn and this line says 3 more.
  if (cases.size() > 6)
    html += h("<p class=\"src more\">{} more. Sort by next court date to see them.</p>",
              static_cast<int64_t>(cases.size() - 6));
  html += Html::literal("</section>");
  return html;
}

}  // namespace dw
