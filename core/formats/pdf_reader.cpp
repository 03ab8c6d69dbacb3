/*
 * Opens a PDF with poppler and reads its text, word boxes and page sizes. open() hands out a
 * document only once its checks have passed, so the other methods use doc_ without testing it.
 * Callers count pages from 1 and poppler from 0, hence the page - 1; a page poppler cannot make
 * gives an empty answer, not an error. text() is built on pageText(), and that on textItems().
 */
#include "formats/pdf_reader.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>

#include "formats/read_limits.h"

namespace dw {

namespace {

// poppler reports every oddity of a damaged file on stderr; the reader's
// own message says what the user needs to know.
void quietPoppler() {
  // A static local is initialised once even when threads race, so the process-wide handler is set
  // by the first open alone.
  static const bool quiet = [] {
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    return true;
  }();
  (void)quiet;
}

}  // namespace

// Defaulted here, not in the header, because deleting doc_ needs the complete poppler::document.
PdfDocument::PdfDocument(PdfDocument&&) noexcept = default;
PdfDocument& PdfDocument::operator=(PdfDocument&&) noexcept = default;
PdfDocument::~PdfDocument() = default;

Result<PdfDocument> PdfDocument::open(std::string_view file, Bytes bytes) {
  quietPoppler();
  // poppler takes the length as an int; a larger size would be mangled by the cast below.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return unreadable(file, "it is too large");
  PdfDocument pdf;
  // Stored before loading: poppler keeps pointing into this buffer, so it must live as long as
  // doc_.
  pdf.bytes_ = std::move(bytes);
  pdf.doc_.reset(poppler::document::load_from_raw_data(pdf.bytes_.data(),
                                                       static_cast<int>(pdf.bytes_.size())));
  if (!pdf.doc_) return unreadable(file, "it is damaged or is not a valid PDF file");
  if (pdf.doc_->is_locked())
    return Status::error(
        std::string(file) +
        " is password-protected. Remove the password, save it and upload it again.");
  int pages = pdf.doc_->pages();
  if (pages < 1) return unreadable(file, "it has no pages");
  if (pages > kMaxPdfPages)
    return unreadable(file, "it has " + std::to_string(pages) + " pages; PDF files of up to " +
                                std::to_string(kMaxPdfPages) + " pages can be read");
  return pdf;
}

int PdfDocument::pageCount() const {
  return doc_->pages();
}

std::vector<TextItem> PdfDocument::textItems(int page) const {
  std::vector<TextItem> items;
  std::unique_ptr<poppler::page> p(doc_->create_page(page - 1));
  if (!p) return items;
  poppler::byte_array utf8 =
      p->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
  std::string_view all(utf8.data(), utf8.size());
  // Blank lines yield no item and a closing form feed is cut off: "Total\n\n5\f" gives "Total" and
  // "5".
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    if (!line.empty() && line.back() == '\f') line.remove_suffix(1);
    if (!line.empty()) items.push_back({std::string(line), true});
    start = end + 1;
  }
  return items;
}

std::string PdfDocument::pageText(int page) const {
  std::string out;
  for (const auto& item : textItems(page)) {
    out += item.text;
    out += item.endOfLine ? '\n' : ' ';
  }
  out += '\n';
  return out;
}

PageSize PdfDocument::pageSize(int page) const {
  std::unique_ptr<poppler::page> p(doc_->create_page(page - 1));
  if (!p) return {};
  poppler::rectf box = p->page_rect();
  // page_rect() ignores the page's rotation, so a 595 x 842 page turned to landscape is returned
  // as 842 x 595.
  bool sideways =
      p->orientation() == poppler::page::landscape || p->orientation() == poppler::page::seascape;
  return sideways ? PageSize{box.height(), box.width()} : PageSize{box.width(), box.height()};
}

std::vector<WordBox> PdfDocument::wordBoxes(int page) const {
  std::vector<WordBox> out;
  std::unique_ptr<poppler::page> p(doc_->create_page(page - 1));
  if (!p) return out;
  for (const poppler::text_box& word : p->text_list()) {
    poppler::rectf b = word.bbox();
    poppler::byte_array utf8 = word.text().to_utf8();
    out.push_back(
        {std::string(utf8.data(), utf8.size()), b.left(), b.top(), b.right(), b.bottom()});
  }
  return out;
}

std::string PdfDocument::text(int pages) const {
  std::string out;
  // Asking for more pages than there are gives the whole document.
  for (int i = 1; i <= pages && i <= pageCount(); ++i) out += pageText(i);
  return out;
}

}  // namespace dw
