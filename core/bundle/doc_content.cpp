#include "bundle/doc_content.h"

#include "drafting/draft_markup.h"
#include "formats/docx_reader.h"
#include "formats/pdf_reader.h"
#include "formats/workbook.h"

namespace dw {

namespace {

DocContent flowOf(Html html) {
  DocContent out;
  out.form = DocContent::Form::flow;
  out.flow = std::move(html);
  return out;
}

Result<Html> sheetsHtml(const CaseDocument& d, const Bytes& bytes) {
  auto book = readWorkbook(d.name, bytes);
  if (!book) return book.status();
  Html html;
  for (const Sheet& sheet : book->sheets)
    if (!sheet.rows.empty()) html += h("<h3>{}</h3>{}", sheet.name, sheetHtml(sheet));
  return html;
}

Result<DocContent> scansOf(const CaseDocument& d, const Bytes& bytes, int threads,
                           const PageProgress& progress) {
  auto pdf = PdfDocument::open(d.name, bytes);
  if (!pdf) return pdf.status();
  const int count = pdf->pageCount();
  DocContent out;
  out.form = DocContent::Form::scans;
  out.scans.reserve(static_cast<size_t>(count));
  Status rendered = renderPages(d.name, bytes, threads, [&](int page, PageImage image) {
    progress(page, count);
    out.scans.push_back(std::move(image));
  });
  if (!rendered) return rendered;
  return out;
}

}  // namespace

Html docLabel(const CaseDocument& d) {
  return h("<div class=\"doc-title\">{}</div>", d.type);
}

Html missingFileHtml(const CaseDocument& d) {
  return h(
      "{}<p><b>{}</b></p><p>The file for this document is not stored on this device. Upload it "
      "again to include it in the bundle.</p>",
      docLabel(d), d.name);
}

Result<DocContent> docContent(const CaseDocument& d, DocumentStore& store, int threads,
                              const PageProgress& progress) {
  // Stored markup is cleaned again wherever it is shown: a restored backup
  // may hold any markup under the name of a draft.
  if (d.kind == "html") return flowOf(docLabel(d) + cleanDraft(d.html.value_or("")).html);
  if (d.kind != "docx" && d.kind != "xlsx" && d.kind != "pdf") return DocContent{};
  std::optional<Bytes> bytes = store.get(d.id);
  if (!bytes) return flowOf(missingFileHtml(d));
  if (d.kind == "pdf") return scansOf(d, *bytes, threads, progress);
  if (d.kind == "xlsx") {
    auto sheets = sheetsHtml(d, *bytes);
    if (!sheets) return sheets.status();
    return flowOf(docLabel(d) + *sheets);
  }
  auto docx = DocxDocument::open(d.name, *bytes);
  if (!docx) return docx.status();
  auto html = docx->html();
  if (!html) return html.status();
  return flowOf(docLabel(d) + *html);
}

}  // namespace dw
