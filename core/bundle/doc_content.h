// What one document brings to the bundle before it is laid out: HTML to
// pour onto pages, led by the document's label, or the images of a PDF's
// pages, one bundle page each, kept on disk (a 10,000-page PDF's are
// hundreds of MB). Reading stored files, converting Word and spreadsheet
// files and rendering PDF pages is slow: run it off the core thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/html.h"
#include "base/status.h"
#include "base/temporary_file.h"
#include "formats/pdf_render.h"
#include "model/records.h"
#include "store/document_store.h"

namespace dw {

// A rendered PDF page: where its JPEG lies in its document's pages file, and
// its size in pixels.
struct ScanPage {
  uint64_t offset = 0;
  size_t bytes = 0;
  int width = 0;
  int height = 0;
  // A landscape page (wider than tall) is turned a quarter, its top to the
  // binding edge, so that it fills the portrait body at the largest scale.
  bool turned() const { return width > height; }
};

struct DocContent {
  enum class Form {
    flow,   // `flow` poured onto as many pages as it needs
    scans,  // `scans`, one page each
    none,   // a kind the bundle cannot show: no pages
  };
  Form form = Form::none;
  Html flow;
  // The JPEGs of `scans` lie one after another in `pagesFile`, in the data
  // folder's temporary area, removed with the last content holding it.
  std::vector<ScanPage> scans;
  std::shared_ptr<TemporaryFile> pagesFile;

  // The JPEG of scan `i` (from 0), read from disk.
  Result<std::string> scanJpeg(size_t i) const;
};

// The document's label: its type in a small box.
Html docLabel(const CaseDocument& d);

// The pages of a document whose stored file is gone: its label, its name
// and how to bring it back.
Html missingFileHtml(const CaseDocument& d);

// Told each PDF page as it is rendered: page i of N.
using PageProgress = std::function<void(int page, int pages)>;

// By `kind`: "html" its own HTML; "docx" the Word file as HTML; "xlsx"
// (also .xls and .csv files) a heading and a table per sheet that holds
// values; "pdf" each page drawn at scale 1.6 as a JPEG on `threads`
// threads, written to a pages file in the store's "tmp" folder, `progress`
// told of each in order. A missing stored file gives missingFileHtml. A file
// that cannot be read fails with the reader's message; pages the disk cannot
// take fail the document.
Result<DocContent> docContent(const CaseDocument& d, DocumentStore& store, int threads,
                              const PageProgress& progress);

}  // namespace dw
