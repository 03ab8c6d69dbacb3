// A filed document in the viewer, opened from a place a search found: a PDF
// as the pictures of its pages (fetched from /doc/tracker/<id>/<page>.jpg),
// the words found marked on the page it opens at; a Word file, a workbook or
// a document kept as HTML poured into pages with the words found marked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "model/records.h"
#include "search/search_query.h"
#include "shell/module.h"
#include "shell/print_doc.h"
#include "store/document_store.h"

namespace dw {

// Reads the stored file: run it off the core thread. `part`: the page (or
// part) the search found, 0 for the first.
Result<PrintDoc> documentView(const CaseDocument& d, DocumentStore& store,
                              const std::optional<SearchQuery>& q, int part);

// The picture of a PDF page for the viewer: "<document id>/<page>.jpg".
// Any thread.
std::optional<DocFile> documentPagePicture(std::string_view path, DocumentStore& store);

}  // namespace dw
