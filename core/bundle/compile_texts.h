// The texts the compile writes to the Bundle Builder's status line.
#pragma once

#include <string>
#include <string_view>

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
// "The bundle could not be compiled: <reason>"
std::string failedText(std::string_view reason);

}  // namespace dw
