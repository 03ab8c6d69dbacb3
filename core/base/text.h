// Small shared text helpers: ids, escaping for HTML, file sizes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

// The em dash that stands in for a missing value.
inline constexpr std::string_view kDash = "\xE2\x80\x94";

// `uid`: a new random (version 4) UUID, 36 lower-case characters.
std::string uid();

// True for a UUID in the form `uid` makes; only such ids may name a file.
bool isUuid(std::string_view id);

// `esc`: the text with & < > " ' replaced by &amp; &lt; &gt; &quot; &#39;.
std::string esc(std::string_view text);
void appendEscaped(std::string& out, std::string_view text);

// `kb`: "" for 0 or absent; above 1048576 bytes "2.4 MB"; otherwise the
// kilobytes rounded half up, at least 1, as "350 KB".
std::string kb(std::optional<int64_t> bytes);

// Counted nouns: "1 document", "3 documents".
std::string plural(int64_t n, std::string_view one, std::string_view many);

// Appends the character `c` in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// A file's name as the user sent it, without the characters that could make
// it show as another (control characters, and the marks and overrides that
// change the direction of text, as in "fdp.exe" shown for "exe.pdf"), and
// without spaces at its ends; "file" when nothing is left.
std::string plainFileName(std::string_view name);

}  // namespace dw
