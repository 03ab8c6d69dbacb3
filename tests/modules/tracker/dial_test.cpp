/*
 * Draws the preparedness dial as SVG and checks its geometry to one decimal. The drawing is a
 * track stroked twice, a value arc on top, a needle, ticks and a hub, all about the centre (90,
 * 90). Paths are pulled out in document order, so their position in the list tells track from
 * value.
 */
#include "modules/tracker/dial.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

namespace dw {
namespace {

using ::testing::HasSubstr;

// The iterator keeps referring to both svg and re, so both must outlive the loop. The pattern also
// matches the end of an id attribute, so adding one to the SVG would change the count of three
// expected below.
std::vector<std::string> paths(const std::string& svg) {
  std::vector<std::string> out;
  std::regex re("d=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it)
    out.push_back((*it)[1]);
  return out;
}

TEST(Dial, FrameAndLabel) {
  std::string svg = dial(68).str();
  EXPECT_THAT(svg, HasSubstr("viewBox=\"0 0 180 160\" width=\"180\" height=\"160\" role=\"img\" "
                             "aria-label=\"Preparedness 68 percent, On track\""));
  EXPECT_THAT(svg, HasSubstr(">68%</text>"));
  EXPECT_THAT(
      svg,
      HasSubstr("font-family=\"IBM Plex Mono, monospace\" font-size=\"26\" font-weight=\"500\""));
}

TEST(Dial, ArcsTakeTheLargeFormPast71Percent) {
  struct Row {
    int pct;
    const char* value;
    const char* needle;
    const char* colour;
  };
  // The track runs from (33.4, 131.1) at 0.8π over the top to (146.6, 131.1) at 2.2π;
  // 0 % still shows a dot of 0.5 %.
  for (auto row : {
           // The needle is 52 long and points to the true 0 %, not to the 0.5 % where the dot
           // ends.
           Row{0, "M 33.4 131.1 A 70 70 0 0 1 32.5 129.9", "x2=\"47.9\" y2=\"120.6\"", "bad"},
           Row{71, "M 33.4 131.1 A 70 70 0 0 1 145.8 47.8", "x2=\"131.5\" y2=\"58.6\"", "warn"},
           Row{72, "M 33.4 131.1 A 70 70 0 1 1 147.6 50.3", "x2=\"132.8\" y2=\"60.5\"", "warn"},
           Row{100, "M 33.4 131.1 A 70 70 0 1 1 146.6 131.1", "x2=\"132.1\" y2=\"120.6\"", "ok"},
       }) {
    std::string svg = dial(row.pct).str();
    auto d = paths(svg);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0], "M 33.4 131.1 A 70 70 0 1 1 146.6 131.1") << row.pct;
    // The edge and the fill of the track share one path and differ only in stroke.
    EXPECT_EQ(d[1], d[0]) << row.pct;
    EXPECT_EQ(d[2], row.value) << row.pct;
    EXPECT_THAT(svg, HasSubstr(row.needle)) << row.pct;
    EXPECT_THAT(svg,
                HasSubstr(std::string("stroke:var(--") + row.colour + ")\" stroke-width=\"14\""));
  }
}

TEST(Dial, TrackIsEdgedSoItShowsOnEitherPalette) {
  std::string svg = dial(10).str();
  EXPECT_THAT(svg, HasSubstr("style=\"stroke:var(--line-strong)\" stroke-width=\"14\""));
  EXPECT_THAT(svg, HasSubstr("style=\"stroke:var(--sunk)\" stroke-width=\"11\""));
  // SVG paints later elements over earlier ones, so the wide edge must come first. The 11 wide
  // fill then leaves 1.5 of it showing on each side.
  EXPECT_LT(svg.find("--line-strong"), svg.find("--sunk"));
}

TEST(Dial, FiveTicksAtTheBandEdges) {
  std::string svg = dial(50).str();
  size_t ticks = 0;
  // Ticks are recognised by their stroke width alone. The ++at steps past the match just found;
  // without it the search would find the same one for ever.
  for (size_t at = 0; (at = svg.find("stroke-width=\"1.5\"", at)) != std::string::npos; ++at)
    ++ticks;
  EXPECT_EQ(ticks, 5u);
  EXPECT_THAT(svg, HasSubstr("<circle cx=\"90\" cy=\"90\" r=\"6\""));
}

}  // namespace
}  // namespace dw
