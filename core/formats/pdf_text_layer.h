// The words recognised on a scanned page laid over its picture as invisible
// text (render mode 3), each at its place and stretched to its width, so the
// page can be searched, selected and copied while it looks exactly as
// scanned.
#pragma once

#include <string>
#include <string_view>

#include "formats/ocr.h"
#include "formats/pdf_assembly.h"

namespace dw {

// Content-stream operators, in the user space of the page the words were
// recognised on (its crop box `crop` and its /Rotate `rotate`, as the page
// was drawn for recognition), in the font resource `font`: a Courier with
// WinAnsi encoding, whose every letter is 0.6 em wide. A character WinAnsi
// lacks is written "?".
std::string hiddenText(const OcrPage& words, const PdfRect& crop, int rotate,
                       std::string_view font);

// `winAnsi`: UTF-8 text in WinAnsi (Windows-1252) bytes.
std::string winAnsi(std::string_view utf8);

}  // namespace dw
