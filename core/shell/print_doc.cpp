#include "shell/print_doc.h"

namespace dw {

PrintDoc viewerDoc(std::string title, Html html, const std::string& firm) {
  PrintDoc d;
  d.single = {firm, "", title, "Generated with Dockwell"};
  d.many = {firm, "{i}", title, "Page {i} of {n}"};
  d.title = std::move(title);
  d.html = std::move(html);
  return d;
}

}  // namespace dw
