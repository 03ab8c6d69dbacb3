// What an uploaded file is. Its first bytes decide when they are those of a
// PDF, of an Office zip package or of an Office compound file, so a workbook
// saved under the wrong extension is still read as the workbook it is; text
// files (CSV) and files that start otherwise go by their extension, after
// the last "." in any letter case.
#pragma once

#include <string_view>

namespace dw {

enum class FileFormat {
  pdf,
  docx,
  xlsx,
  xls,
  csv,
  doc,        // an old binary Word file, not read
  encrypted,  // a password-protected .docx or .xlsx
  unknown,
};

// By content: "%PDF-" in the first 1024 bytes is a PDF; a zip whose main
// part lies in word/ or xl/ is a .docx or an .xlsx; a compound file holding
// a "Workbook" or "Book" stream is an .xls, one holding "WordDocument" a
// .doc, one holding "EncryptedPackage" a password-protected Office file. A
// zip or compound file that is none of these goes by its extension unless
// that names a text file: a container is never read as CSV text.
FileFormat fileFormat(std::string_view name, std::string_view bytes);

}  // namespace dw
