// The bounds every reader keeps, so a damaged or hostile file costs a clear
// message instead of the machine's memory or time, and the wording of that
// message: "<file> could not be read: <why>."
#pragma once

#include <cstdint>
#include <string_view>

#include "base/status.h"

namespace dw {

// Any uploaded file.
inline constexpr int64_t kMaxFileBytes = 512ll << 20;
// One part of a .docx or .xlsx, unpacked, and the whole of what one file
// unpacks to. Genuine documents are far smaller; zip bombs are not.
inline constexpr int64_t kMaxPartBytes = 64ll << 20;
inline constexpr int64_t kMaxUnpackedBytes = 256ll << 20;
// Office XML packs 5-30 times; a part over 1 MB unpacking more than 200
// times its stored size is a zip bomb, not a document (deflate tops out at
// about 1030).
inline constexpr int64_t kMaxPackingRatio = 200;
inline constexpr int64_t kRatioFreeBytes = 1ll << 20;
// The memory the parsed trees of a .docx or .xlsx part may take, all parts
// being read at once taken together: a part of many tiny elements within
// kMaxPartBytes would otherwise take ten times its size as a tree.
inline constexpr int64_t kMaxTreeBytes = 160ll << 20;
// Nesting of XML elements; Word tables inside tables stay far below.
inline constexpr int kMaxXmlDepth = 256;
inline constexpr int kMaxPdfPages = 10000;
// Cells in a sheet's used range (rows x columns): 40 times a 5,000-row
// register of ten columns.
inline constexpr int64_t kMaxSheetCells = 2'000'000;
// A page that would render larger than this at scale 1.6 (six times an A4
// page; a 32 MB bitmap) is drawn at a smaller scale: the bundle shows every
// page on A4 anyway.
inline constexpr int64_t kMaxPagePixels = 8'000'000;

// "<file> could not be read: <why>."
Status unreadable(std::string_view file, std::string_view why);

// "<file> has more rows than Dockwell can read: <why>." for a spreadsheet,
// "<file> is longer than Dockwell can read: <why>." for a document, past
// the limits above.
Status tooManyRows(std::string_view file, std::string_view why);
Status tooLong(std::string_view file, std::string_view why);

// "<file> is password-protected. Remove the password, save it and upload it
// again."
Status passwordProtected(std::string_view file);

}  // namespace dw
