// ZipPackage: the parts of a .docx or .xlsx file (an Office Open XML zip),
// read within the limits of read_limits.h. Every failure names the file.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "base/status.h"

struct zip;

namespace dw {

// A parsed XML part; its nodes point into `text`, so the two live together.
struct XmlPart {
  std::string text;
  pugi::xml_document doc;
  pugi::xml_node root() const { return doc.document_element(); }
};

struct Relationship {
  std::string type;    // the last segment of the type URI: "image", "hyperlink", ...
  std::string target;  // a part name from the package root, or the URI of an external target
  bool external = false;
};

// Elements and attributes are found by local name, so any namespace prefix a
// producer chose will do.
// The name without its namespace prefix: "w:p" -> "p".
std::string_view localName(pugi::xml_node n);
// The attribute with that local name ("val" finds w:val), or an empty one.
pugi::xml_attribute attrOf(pugi::xml_node n, std::string_view local);
// The first child with that local name.
pugi::xml_node childOf(pugi::xml_node n, std::string_view local);

// What a package is expected to be, for the words of its messages: "Word
// (.docx)" or "Excel (.xlsx)"; past the size limits a Word file "is longer
// than Dockwell can read", an Excel file "has more rows than Dockwell can
// read".
enum class OfficeKind { word, excel };

class ZipPackage {
 public:
  // A file that is an encrypted Office document fails as password-protected.
  // `bytes` are not copied: they must outlive the package.
  static Result<ZipPackage> open(std::string_view file, std::string_view bytes, OfficeKind kind);
  ZipPackage(ZipPackage&&) noexcept;
  ~ZipPackage();

  bool has(std::string_view part) const;
  // The bytes of a part, refused when it unpacks beyond the limits.
  Result<std::string> read(std::string_view part);
  // The bytes of a part given to `sink` a piece at a time as they unpack,
  // for a part too large to hold at once (a worksheet): within the limit on
  // the whole file's unpacked size and the zip-bomb ratio, not the limit on
  // one part. `sink` says whether it wants more; a failure it returns stops
  // the stream and becomes its own.
  Status stream(std::string_view part, const std::function<Result<bool>(std::string_view)>& sink);
  // A part parsed as XML, refused when damaged, nested beyond the limit or
  // when its tree would take more memory than kMaxTreeBytes leaves.
  Result<std::unique_ptr<XmlPart>> xml(std::string_view part);
  // The relationships of `part` by id ("rId1"), from its _rels part; none
  // when it has no such part.
  Result<std::map<std::string, Relationship>> relationships(std::string_view part);
  // The main part (word/document.xml, xl/workbook.xml) as the package's own
  // relationships name it, else `usual`.
  std::string mainPart(std::string_view usual);

 private:
  ZipPackage(std::string file, zip* archive, OfficeKind kind)
      : file_(std::move(file)), zip_(archive), kind_(kind) {}
  struct OpenPart;
  Result<OpenPart> openPart(std::string_view part, int64_t partLimit);
  Status tooLarge(int64_t limit) const;
  Status tooLarge(const std::string& why) const;
  std::string file_;
  zip* zip_;
  OfficeKind kind_;
  int64_t unpacked_ = 0;
};

}  // namespace dw
