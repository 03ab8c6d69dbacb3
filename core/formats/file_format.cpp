/*
 * Decides a file's format from its bytes first and its name second. Signatures pick out PDFs and
 * two kinds of container, and a container is opened to see which Office document it holds. The
 * name decides when no signature matches, or when a container's content stays unknown.
 */
#include "formats/file_format.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/plain_text.h"
#include "formats/compound_file.h"
#include "formats/zip_package.h"

namespace dw {

namespace {

FileFormat byExtension(std::string_view name) {
  // A name without a dot gives an empty extension, hence unknown.
  size_t dot = name.rfind('.');
  std::string ext = dot == std::string_view::npos ? "" : lowerAscii(name.substr(dot + 1));
  if (ext == "pdf") return FileFormat::pdf;
  if (ext == "docx") return FileFormat::docx;
  if (ext == "xlsx") return FileFormat::xlsx;
  if (ext == "xls") return FileFormat::xls;
  if (ext == "csv") return FileFormat::csv;
  if (ext == "doc") return FileFormat::doc;
  return FileFormat::unknown;
}

FileFormat zipFormat(std::string_view bytes) {
  // A zip that cannot be opened is unknown here, not an error, so the name can still decide.
  auto package = ZipPackage::open("", bytes, OfficeKind::word);
  if (!package) return FileFormat::unknown;
  // The relationships name the main part; without them it has its usual name.
  std::string main = package->mainPart("");
  auto holds = [&](std::string_view folder, std::string_view usual) {
    return main.empty() ? package->has(usual) : main.starts_with(folder);
  };
  if (holds("word/", "word/document.xml")) return FileFormat::docx;
  if (holds("xl/", "xl/workbook.xml")) return FileFormat::xlsx;
  return FileFormat::unknown;
}

FileFormat compoundFormat(std::string_view bytes) {
  auto names = compoundRootNames(bytes);
  auto has = [&](std::string_view n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  if (has("Workbook") || has("Book")) return FileFormat::xls;
  if (has("WordDocument")) return FileFormat::doc;
  if (has("EncryptedPackage")) return FileFormat::encrypted;
  return FileFormat::unknown;
}

// The format the first bytes show; unknown for a container of another kind,
// none when they show no container at all.
std::optional<FileFormat> byContent(std::string_view bytes) {
  // Input shorter than 1024 bytes needs no check, as substr stops at the end; empty input matches
  // none of the tests.
  if (bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos) return FileFormat::pdf;
  if (bytes.starts_with("PK\x03\x04")) return zipFormat(bytes);
  if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return compoundFormat(bytes);
  return std::nullopt;
}

}  // namespace

FileFormat fileFormat(std::string_view name, std::string_view bytes) {
  FileFormat named = byExtension(name);
  auto found = byContent(bytes);
  if (!found) return named;
  if (*found != FileFormat::unknown) return *found;
  // A zip called "a.csv" stays unknown, but one called "a.xlsx" whose content was not recognised
  // is taken as xlsx.
  return named == FileFormat::csv ? FileFormat::unknown : named;
}

}  // namespace dw
