/*
 * Builds viewer documents, escaping braces in their stamps so that the page fills in only its own
 * placeholders.
 */
#include "shell/print_doc.h"

namespace dw {

std::string stampText(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    // "{i}" comes out as "{{i}}".
    if (c == '{' || c == '}') out += c;
  }
  return out;
}

PrintDoc viewerDoc(std::string title, Html html, const std::string& firm) {
  PrintDoc d;
  d.single = {stampText(firm), "", stampText(title), "Generated with Dockwell"};
  d.many = {stampText(firm), "{i}", stampText(title), "Page {i} of {n}"};
  // Moved last, since both stamps read `title`.
  d.title = std::move(title);
  d.html = std::move(html);
  return d;
}

}  // namespace dw
