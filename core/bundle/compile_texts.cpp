/*
 * Words the progress, result and failure messages of a compile, each joined from its arguments
 * alone.
 */
#include "bundle/compile_texts.h"

#include "base/text.h"

namespace dw {

std::string preparingText(std::string_view name) {
  return "Preparing " + std::string(name) + "\xE2\x80\xA6";
}

// `page` is written as passed, so a count from 0 would read "page 0 of 3".
std::string renderingText(std::string_view name, int page, int pages) {
  return "Rendering " + std::string(name) + ": page " + std::to_string(page) + " of " +
         std::to_string(pages);
}

std::string compiledText(int documents, int numbered, bool cover) {
  return "Compiled " + plural(documents, "document", "documents") + " into " +
         plural(numbered, "numbered page", "numbered pages") + (cover ? " plus cover." : ".");
}

// Empty when nothing was cut, otherwise led by a space so it can follow another sentence. Cuts on
// 4 and 9 read "page 4 (A), page 9 (B)".
std::string cutText(const std::vector<CutPage>& cut) {
  if (cut.empty()) return "";
  std::string pages;
  for (const CutPage& c : cut) {
    if (!pages.empty()) pages += ", page ";
    pages += std::to_string(c.page) + " (" + c.document + ")";
  }
  return " Content too tall for a page was cut off on page " + pages + ": check it in the preview.";
}

std::string failedText(std::string_view reason) {
  return "The bundle could not be compiled: " + std::string(reason);
}

}  // namespace dw
