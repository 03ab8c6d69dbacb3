/*
 * Draws the preparedness gauge as an SVG: a track, a coloured arc for the percentage, tick marks,
 * a needle and the figure. Positions on the ring come from one start angle and one span, so a
 * percentage turns into an angle the same way throughout. Later shapes paint over earlier ones.
 */
#include "modules/tracker/dial.h"

#include <cmath>
#include <numbers>
#include <string>

#include "base/decimal.h"
#include "tracker/readiness.h"

namespace dw {

namespace {

constexpr double kCx = 90, kCy = 90, kR = 70;
// SVG's y axis points down, so angles grow clockwise: from 144 degrees at the lower left, through
// 252 degrees, to the lower right.
constexpr double kA0 = 0.8 * std::numbers::pi, kSpan = 1.4 * std::numbers::pi;

std::string fixed1(double v) {
  return toFixedExact(v, 1);
}

// A path of one move and one elliptical arc from angle a to angle b.
Html arc(double a, double b, std::string_view colour, int width = 14) {
  // The large-arc flag is needed beyond 180 degrees. For the value arc that is from 72 percent
  // (181.4 degrees); 71 gives 178.9.
  int large = b - a > std::numbers::pi ? 1 : 0;
  return h(
      "<path d=\"M {} {} A 70 70 0 {} 1 {} {}\" fill=\"none\" style=\"stroke:var(--{})\" "
      "stroke-width=\"{}\" stroke-linecap=\"round\"/>",
      fixed1(kCx + kR * std::cos(a)), fixed1(kCy + kR * std::sin(a)), large,
      fixed1(kCx + kR * std::cos(b)), fixed1(kCy + kR * std::sin(b)), colour, width);
}

}  // namespace

Html dial(int p) {
  ReadinessBand b = band(p);
  Html svg =
      h("<svg class=\"dial\" viewBox=\"0 0 180 160\" width=\"180\" height=\"160\" "
        "role=\"img\" aria-label=\"Preparedness {} percent, {}\">",
        p, b.t);
  // The track is edged in the strong line colour: the sunk colour alone
  // hardly differs from the page behind it.
  svg += arc(kA0, kA0 + kSpan, "line-strong");
  svg += arc(kA0, kA0 + kSpan, "sunk", 11);
  // The floor of 0.5 leaves a visible dot at zero percent, where the arc would have no length.
  svg += arc(kA0, kA0 + kSpan * std::max(static_cast<double>(p), 0.5) / 100, b.c);
  for (int tick : {0, 25, 50, 80, 100}) {
    double a = kA0 + kSpan * tick / 100;
    svg +=
        h("<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" style=\"stroke:var(--muted)\" "
          "stroke-width=\"1.5\"/>",
          jsonNumber(kCx + (kR + 8) * std::cos(a)), jsonNumber(kCy + (kR + 8) * std::sin(a)),
          jsonNumber(kCx + (kR + 14) * std::cos(a)), jsonNumber(kCy + (kR + 14) * std::sin(a)));
  }
  // At 50 percent this is 270 degrees, straight up. There is no clamp, so `p` must lie within 0 to
  // 100.
  double needle = kA0 + kSpan * p / 100;
  svg +=
      h("<line x1=\"90\" y1=\"90\" x2=\"{}\" y2=\"{}\" style=\"stroke:var(--ink)\" "
        "stroke-width=\"3\" stroke-linecap=\"round\"/>",
        fixed1(kCx + 52 * std::cos(needle)), fixed1(kCy + 52 * std::sin(needle)));
  svg += Html::literal("<circle cx=\"90\" cy=\"90\" r=\"6\" style=\"fill:var(--ink)\"/>");
  svg +=
      h("<text x=\"90\" y=\"130\" text-anchor=\"middle\" font-family=\"IBM Plex Mono, "
        "monospace\" font-size=\"26\" font-weight=\"500\" style=\"fill:var(--ink)\">{}%</text>",
        p);
  svg += Html::literal("</svg>");
  return svg;
}

}  // namespace dw
