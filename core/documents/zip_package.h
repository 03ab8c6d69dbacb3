// ZipPackage: the parts of a .docx or .xlsx file (an Office Open XML zip),
// read within the limits of read_limits.h. Every failure names the file.
#pragma once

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

class ZipPackage {
 public:
  // `format` names the expected kind in messages, as "Word (.docx)". A file
  // that is an encrypted Office document fails as password-protected.
  // `bytes` are not copied: they must outlive the package.
  static Result<ZipPackage> open(std::string_view file, std::string_view bytes,
                                 std::string_view format);
  ZipPackage(ZipPackage&&) noexcept;
  ~ZipPackage();

  bool has(std::string_view part) const;
  // The bytes of a part, refused when it unpacks beyond the limits.
  Result<std::string> read(std::string_view part);
  // A part parsed as XML, refused when damaged or nested beyond the limit.
  Result<std::unique_ptr<XmlPart>> xml(std::string_view part);
  // The relationships of `part` by id ("rId1"), from its _rels part; none
  // when it has no such part.
  Result<std::map<std::string, Relationship>> relationships(std::string_view part);
  // The main part (word/document.xml, xl/workbook.xml) as the package's own
  // relationships name it, else `usual`.
  std::string mainPart(std::string_view usual);

 private:
  ZipPackage(std::string file, zip* archive) : file_(std::move(file)), zip_(archive) {}
  std::string file_;
  zip* zip_;
  int64_t unpacked_ = 0;
};

}  // namespace dw
