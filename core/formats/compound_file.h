// The directory of an OLE compound file, the container of the old binary
// Office formats: an .xls holds a "Workbook" (or, before Excel 97, "Book")
// stream, a .doc a "WordDocument" stream, and a password-protected .docx or
// .xlsx an "EncryptedPackage" stream.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dw {

// The names of the streams and storages at the root of the compound file
// `bytes` (non-ASCII characters as "?"); none when `bytes` are no compound
// file or its directory cannot be followed. Reads the header, the sector
// table and the directory only, each step checked against the file's size.
std::vector<std::string> compoundRootNames(std::string_view bytes);

}  // namespace dw
