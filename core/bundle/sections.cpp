#include "bundle/sections.h"

namespace dw {

bool isTab(std::string_view letter) {
  return !tabTitle(letter).empty();
}

std::string_view tabOf(const CaseDocument& d) {
  return isTab(d.section) ? std::string_view(d.section) : SECTIONS.back().letter;
}

std::string_view tabTitle(std::string_view letter) {
  for (auto& s : SECTIONS)
    if (s.letter == letter) return s.title;
  return "";
}

}  // namespace dw
