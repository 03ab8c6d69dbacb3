/*
 * Turns a filed document into something the viewer can show and, when a search led there, marks
 * the matching words. documentView sends a PDF to pdfView, which lists one picture address for
 * each page without drawing it; other kinds go through docContent and come back as HTML.
 * documentPagePicture answers such an address later, drawing the one page asked for from the
 * stored bytes. What ties the two together is the form of the address, document id, slash, page
 * number and .jpg, so a change on one side must be made on the other.
 */
#include "modules/tracker/cases/document_viewer.h"

#include <charconv>

#include "base/text.h"
#include "bundle/doc_content.h"
#include "documents/scan_words.h"
#include "formats/pdf_reader.h"
#include "formats/pdf_render.h"
#include "search/html_words.h"
#include "search/search_tokens.h"

namespace dw {

namespace {

// Whether a word of a page's text holds a token the query asks for.
bool asked(std::string_view word, const SearchQuery& q) {
  bool found = false;
  forEachToken(word, [&](std::string_view folded, size_t, size_t) {
    // Returning false ends the walk at the first match, so a later token of the same word cannot
    // set found back to false.
    found = q.matches(folded);
    return !found;
  });
  return found;
}

// The boxes of the words found on a typed page, in fractions of the page.
std::vector<PageMark> typedMarks(const PdfDocument& pdf, int page, const SearchQuery& q) {
  std::vector<PageMark> out;
  PageSize size = pdf.pageSize(page);
  if (size.width <= 0 || size.height <= 0) return out;
  for (const WordBox& w : pdf.wordBoxes(page))
    if (asked(w.text, q))
      out.push_back({w.left / size.width, w.top / size.height, (w.right - w.left) / size.width,
                     (w.bottom - w.top) / size.height});
  return out;
}

// The boxes of the words found on a scanned page. The words were read from
// the picture turned upright; the page is shown as it was scanned, so each
// box is turned back.
std::vector<PageMark> scannedMarks(const RecognisedPage& scan, const SearchQuery& q) {
  std::vector<PageMark> out;
  const OcrPage& p = scan.words;
  if (p.width <= 0 || p.height <= 0) return out;
  for (const OcrWord& w : p.words) {
    if (!asked(w.text, q)) continue;
    double x0 = double(w.left) / p.width, x1 = double(w.right) / p.width;
    double y0 = double(w.top) / p.height, y1 = double(w.bottom) / p.height;
    PageMark m;
    switch (p.turned) {
      case 90:
        // Width and height swap on a quarter turn. A word at x 0.1 to 0.3 and y 0.1 to 0.2 of the
        // upright picture lands here at left 0.1, top 0.7, 0.1 wide and 0.2 high; under 270 it
        // lands at left 0.8, top 0.1.
        m = {y0, 1 - x1, y1 - y0, x1 - x0};
        break;
      case 180:
        m = {1 - x1, 1 - y1, x1 - x0, y1 - y0};
        break;
      case 270:
        m = {1 - y1, x0, y1 - y0, x1 - x0};
        break;
      default:
        m = {x0, y0, x1 - x0, y1 - y0};
    }
    out.push_back(m);
  }
  return out;
}

Result<PrintDoc> pdfView(const CaseDocument& d, DocumentStore& store,
                         const std::optional<SearchQuery>& q, int part) {
  auto bytes = store.get(d.id);
  if (!bytes) return Status::error(d.name + " is no longer stored in the data folder.");
  auto pdf = PdfDocument::open(d.name, *bytes);
  if (!pdf) return pdf.status();
  PrintDoc doc;
  // Part 0 opens page 1, and part 99 of a 12-page file opens page 12, which keeps the index into
  // pictures below within range.
  doc.at = std::clamp(part, 1, pdf->pageCount());
  for (int page = 1; page <= pdf->pageCount(); ++page) {
    PageSize size = pdf->pageSize(page);
    doc.pictures.push_back({"/doc/tracker/" + d.id + "/" + std::to_string(page) + ".jpg",
                            size.width,
                            size.height,
                            {}});
  }
  if (q) {
    auto& marks = doc.pictures[static_cast<size_t>(doc.at - 1)].marks;
    // Words recognised on a scan of this page are preferred; the PDF's own text is searched only
    // when there are none.
    if (auto scan = scanPage(store.words(d.id).value_or(""), doc.at))
      marks = scannedMarks(*scan, *q);
    else
      marks = typedMarks(*pdf, doc.at, *q);
  }
  return doc;
}

}  // namespace

Result<PrintDoc> documentView(const CaseDocument& d, DocumentStore& store,
                              const std::optional<SearchQuery>& q, int part) {
  Result<PrintDoc> made = PrintDoc{};
  if (d.kind == "pdf") {
    made = pdfView(d, store, q, part);
  } else {
    auto content = docContent(d, store, 1, {});
    if (!content) return content.status();
    made->html = q ? markHtml(content->flow, *q) : content->flow;
  }
  if (!made) return made;
  made->title = d.name;
  made->single = {"", "", stampText(d.name), ""};
  made->many = {"", "{i}", stampText(d.name), "Page {i} of {n}"};
  return made;
}

std::optional<DocFile> documentPagePicture(std::string_view path, DocumentStore& store) {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos || !path.ends_with(".jpg")) return std::nullopt;
  std::string id(path.substr(0, slash));
  // The 5 is the slash and ".jpg": in "abc/12.jpg" the size is 10 and the slash at 3, which leaves
  // 2 digits.
  std::string_view digits = path.substr(slash + 1, path.size() - slash - 5);
  int page = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), page);
  // The number must fill the whole name, so "12x" is refused, as is an empty one; "-1" parses and
  // is caught by the page range check below.
  if (!isUuid(id) || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  auto bytes = store.get(id);
  if (!bytes) return std::nullopt;
  auto renderer = PageRenderer::open("the document", std::move(*bytes));
  if (!renderer || page < 1 || page > renderer->pageCount()) return std::nullopt;
  auto image = renderer->render(page);
  if (!image) return std::nullopt;
  return DocFile{"image/jpeg", std::move(image->jpeg)};
}

}  // namespace dw
