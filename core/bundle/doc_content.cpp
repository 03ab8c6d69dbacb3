#include "bundle/doc_content.h"

#include "base/text.h"
#include "drafting/draft_markup.h"
#include "formats/docx_reader.h"
#include "formats/pdf_reader.h"
#include "formats/workbook.h"

namespace dw {

namespace {

Status notOnDisk(const CaseDocument& d, const Status& why) {
  return Status::error("The pages of " + d.name + " could not be written to the disk (" +
                       why.message() + ").");
}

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

Result<DocContent> scansOf(const CaseDocument& d, const Bytes& bytes, FileLayer& files, int threads,
                           const PageProgress& progress) {
  auto pdf = PdfDocument::open(d.name, bytes);
  if (!pdf) return pdf.status();
  const int count = pdf->pageCount();
  DocContent out;
  out.form = DocContent::Form::scans;
  out.scans.reserve(static_cast<size_t>(count));
  if (!files.exists("tmp"))
    if (auto made = files.makeDirs("tmp"); !made) return notOnDisk(d, made);
  out.pagesFile = std::make_shared<TemporaryFile>(files, "tmp/pages-" + uid() + ".part");
  uint64_t end = 0;
  Status rendered = renderPages(d.name, bytes, threads, [&](int page, PageImage image) {
    if (auto written = files.append(out.pagesFile->path(), image.jpeg); !written)
      return notOnDisk(d, written);
    out.scans.push_back({end, image.jpeg.size(), image.width, image.height});
    end += image.jpeg.size();
    progress(page, count);
    return Status::ok();
  });
  if (!rendered) return rendered;
  return out;
}

}  // namespace

Result<std::string> DocContent::scanJpeg(size_t i) const {
  const ScanPage& page = scans.at(i);
  auto jpeg = pagesFile->files().readAt(pagesFile->path(), page.offset, page.bytes);
  if (jpeg && jpeg->size() != page.bytes) return Status::error("the page is cut short");
  return jpeg;
}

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
  if (d.kind == "pdf") return scansOf(d, *bytes, store.files(), threads, progress);
  if (d.kind == "xlsx") {
    auto sheets = sheetsHtml(d, *bytes);
    if (!sheets) return sheets.status();
    return flowOf(docLabel(d) + *sheets);
  }
  auto docx = DocxDocument::open(d.name, *bytes);
  if (!docx) return docx.status();
  auto html = docx->html(docLabel(d));
  if (!html) return html.status();
  return flowOf(std::move(*html));
}

}  // namespace dw
