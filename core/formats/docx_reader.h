// DocxDocument: a Word .docx file opened for reading its body as text or as
// HTML. Opening reads the body, the styles (for headings and list styles),
// the list numbering and the body's relationships (for pictures).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/html.h"
#include "base/status.h"
#include "formats/zip_package.h"

namespace dw {

class DocxDocument {
 public:
  // `bytes` must outlive the document. Fails, naming `file`, when it is not a
  // readable .docx (damaged, password-protected, over the limits).
  static Result<DocxDocument> open(std::string_view file, std::string_view bytes);

  // Each paragraph's text followed by a blank line ("\n\n"); tabs as tabs,
  // line breaks as line feeds. Tables give their cells' paragraphs in order.
  // Paragraphs stop once the text holds `enough` bytes.
  std::string rawText(size_t enough = std::string::npos) const;

  // The body as HTML: paragraphs; headings h1-h6 from the outline level or
  // the "Heading N"/"Title" style; <strong>, <em>, <u>, <s>, <sup>, <sub>;
  // <br> for line breaks; <ul>/<ol> nested by level from the list
  // numbering; tables with colspan and rowspan for merged cells and <thead>
  // for repeated header rows; hyperlinks as their text; PNG, JPEG, GIF, BMP
  // and WebP pictures as data URLs (other picture formats are left out).
  // Every text from the file is escaped. Fails when a picture's part is over
  // the limits. The body follows `lead`, written into the same string (a long
  // document's HTML is tens of MB: it is not copied to be put after it).
  Result<Html> html(Html lead = {});

 private:
  struct ListLevel {
    bool bullet = false;
  };
  struct Style {
    int heading = 0;  // 1..6, 0 for none
    std::string numId;
    int listLevel = 0;
  };

  explicit DocxDocument(ZipPackage package) : package_(std::move(package)) {}
  Status readStyles();
  Status readNumbering();

  friend class DocxHtml;
  ZipPackage package_;
  std::unique_ptr<XmlPart> body_;
  std::string bodyPart_;
  std::map<std::string, Style> styles_;                        // by style id
  std::map<std::string, std::map<int, ListLevel>> numbering_;  // by numId, then level
  std::map<std::string, Relationship> rels_;                   // of the body part
};

}  // namespace dw
