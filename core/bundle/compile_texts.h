// The texts the compile writes to the Bundle Builder's status line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dw {

inline constexpr std::string_view kNothingIncluded = "Tick at least one document to include.";
inline constexpr std::string_view kChangesMade =
    "Changes made. Compile again to update the bundle.";
inline constexpr std::string_view kCompiledReady = "Bundle compiled and ready to print.";

// "Preparing <name>…"
std::string preparingText(std::string_view name);
// "Rendering <name>: page <i> of <N>"
std::string renderingText(std::string_view name, int page, int pages);
// "Compiled <k> document(s) into <n> numbered pages[ plus cover]."
std::string compiledText(int documents, int numbered, bool cover);
// A bundle page where a document's content ran past the bottom edge.
struct CutPage {
  std::string document;
  int page = 0;  // as numbered in the bundle
  bool operator==(const CutPage&) const = default;
};
// " Content too tall for a page was cut off on page <n> (<document>)[, page
// …]: check it in the preview.", or "" when nothing was cut.
std::string cutText(const std::vector<CutPage>& cut);

// "The bundle could not be compiled: <reason>"
std::string failedText(std::string_view reason);

}  // namespace dw
