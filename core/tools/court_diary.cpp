#include "tools/court_diary.h"

#include <algorithm>

#include "store/dates.h"

namespace dw {

std::vector<const Case*> diaryCases(const PracticeData& data) {
  std::vector<std::pair<int, const Case*>> rows;
  for (auto& c : data.cases) {
    auto days = daysTo(c.next);
    if (days && *days >= -30 && *days <= 7) rows.push_back({*days, &c});
  }
  std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<const Case*> out;
  for (auto& r : rows) out.push_back(r.second);
  return out;
}

std::string diaryWhen(const std::string& date) {
  int days = daysTo(date).value_or(0);
  if (days < 0) return "Date passed";
  if (days == 0) return "Today";
  if (days == 1) return "Tomorrow";
  static const char* kWeekdays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  auto d = parseIsoDate(date);
  int64_t n = dayNumber(*d);
  return std::string(kWeekdays[((n % 7) + 7) % 7]) + " " + std::to_string(d->day) + " " +
         std::string(monthAbbrev(d->month));
}

Html renderDiary(const PracticeData& data) {
  auto cases = diaryCases(data);
  Html html = Html::literal(
      "<section class=\"diary\" aria-label=\"Court diary\"><div class=\"diary-head\">"
      "<span class=\"label\">Court diary \xC2\xB7 next 7 days</span></div>");
  if (cases.empty())
    html += Html::literal("<p class=\"empty\">No court dates in the next 7 days.</p>");
  for (size_t i = 0; i < cases.size() && i < 6; ++i) {
    const Case& c = *cases[i];
    int days = *daysTo(c.next);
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
  if (cases.size() > 6)
    html += h("<p class=\"src more\">{} more. Sort by next court date to see them.</p>",
              static_cast<int64_t>(cases.size() - 6));
  html += Html::literal("</section>");
  return html;
}

}  // namespace dw
