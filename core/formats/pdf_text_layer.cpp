/*
 * Writes recognised words as invisible PDF text. hiddenText() encodes each word with winAnsi(),
 * carries three corners of its box from picture pixels into the page's user space, and makes of
 * them a text matrix that stretches the word over its box.
 */
#include "formats/pdf_text_layer.h"

#include <cmath>
#include <cstdio>

namespace dw {

namespace {

struct Point {
  double x = 0, y = 0;
};

// Windows-1252's letters between 0x80 and 0x9F, by code point.
char windowsLetter(uint32_t cp) {
  switch (cp) {
    case 0x20AC:
      return '\x80';
    case 0x2026:
      return '\x85';
    case 0x2018:
      return '\x91';
    case 0x2019:
      return '\x92';
    case 0x201C:
      return '\x93';
    case 0x201D:
      return '\x94';
    case 0x2022:
      return '\x95';
    case 0x2013:
      return '\x96';
    case 0x2014:
      return '\x97';
    default:
      return '?';
  }
}

// Fixed notation, as PDF numbers have no exponent form; values that would round to zero are
// written as plain 0.000, never -0.000.
std::string number(double v) {
  char buf[32];
  snprintf(buf, sizeof buf, "%.3f", std::abs(v) < 0.0005 ? 0.0 : v);
  return buf;
}

}  // namespace

std::string winAnsi(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = 0;
    // The lead byte gives the sequence's length, 0 for a stray continuation byte. A sequence cut
    // short by the end of the text costs one "?" per byte left.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > utf8.size()) {
      out += '?';
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits, then adds six per following byte: E2 82 AC becomes 0x2,
    // 0x82, 0x20AC. Each character ends as one output byte, which lets hiddenText() take the size
    // as the letter count.
    cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    if (cp < 0x20)
      out += ' ';
    else if (cp < 0x7F || (cp >= 0xA0 && cp <= 0xFF))
      out += static_cast<char>(cp);
    else
      out += windowsLetter(cp);
  }
  return out;
}

std::string hiddenText(const OcrPage& page, const PdfRect& crop, int rotate,
                       std::string_view font) {
  if (page.dpi <= 0 || page.words.empty()) return "";
  // Brings negative angles into 0 to 359: -90 becomes 270.
  rotate = (rotate % 360 + 360) % 360;
  // The picture recognised was the drawn page turned `turned` clockwise:
  // its size as drawn.
  const bool sideways = page.turned % 180 != 0;
  const double drawnW = sideways ? page.height : page.width;
  const double drawnH = sideways ? page.width : page.height;
  const double toPoints = 72.0 / page.dpi;
  // A point of the upright picture, in the page's user space.
  auto user = [&](double X, double Y) {
    double x = X, y = Y;  // in the picture as drawn
    // Undoes the turn made for recognition; at 90 the upright picture's top left corner was the
    // drawn page's bottom left.
    switch (page.turned) {
      case 90:
        x = Y, y = drawnH - X;
        break;
      case 180:
        x = drawnW - X, y = drawnH - Y;
        break;
      case 270:
        x = drawnW - Y, y = X;
        break;
      default:
        break;
    }
    const double dx = x * toPoints, dy = y * toPoints;  // on the page as shown
    // Undoes /Rotate and flips y, which grows upwards in user space. Unrotated at 300 dpi, a y of
    // 600 pixels is 144 points, so 698 under a crop top of 842.
    switch (rotate) {
      case 90:
        return Point{crop.left + dy, crop.bottom + dx};
      case 180:
        return Point{crop.right - dx, crop.bottom + dy};
      case 270:
        return Point{crop.right - dy, crop.top - dx};
      default:
        return Point{crop.left + dx, crop.top - dy};
    }
  };
  // The font size is 1, so each word's matrix alone sets its size.
  std::string out = "BT\n3 Tr\n/" + std::string(font) + " 1 Tf\n";
  for (const OcrWord& w : page.words) {
    std::string text = winAnsi(w.text);
    if (text.empty()) continue;
    Point start = user(w.left, w.bottom), end = user(w.right, w.bottom), top = user(w.left, w.top);
    double ex = end.x - start.x, ey = end.y - start.y, ux = top.x - start.x, uy = top.y - start.y;
    double width = std::hypot(ex, ey), height = std::hypot(ux, uy);
    // An empty box would mean dividing by zero below.
    if (width <= 0 || height <= 0) continue;
    // Along the word: its width over the letters' natural width at size 1;
    // across: its height.
    double along = width / (0.6 * static_cast<double>(text.size()));
    std::string escaped;
    for (char c : text) {
      // Unescaped, these would end or alter the PDF string. The added backslashes come after the
      // width is worked out, so they don't count as letters.
      if (c == '(' || c == ')' || c == '\\') escaped += '\\';
      escaped += c;
    }
    // Five letters on an upright box 60 wide and 12 high give along = 60 / (0.6 * 5) = 20 and the
    // matrix 20 0 0 12: each letter advances 12 points, together 60.
    out += number(ex / width * along) + ' ' + number(ey / width * along) + ' ' + number(ux) + ' ' +
           number(uy) + ' ' + number(start.x) + ' ' + number(start.y) + " Tm (" + escaped +
           ") Tj\n";
  }
  out += "ET\n";
  return out;
}

}  // namespace dw
