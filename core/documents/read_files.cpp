/*
 * Turns uploaded files into case documents, one at a time. Each file's text is extracted, then
 * classified, dated and searched for case details, and the outcome is either a full result or a
 * message. The batch loop stores the bytes under the id made during reading, so reading comes
 * first, and a result joins the batch only once its bytes are stored.
 */
#include "documents/read_files.h"

#include <exception>

#include "base/clock.h"
#include "base/text.h"
#include "documents/caption_rules.h"
#include "documents/date_rules.h"
#include "documents/doc_types.h"
#include "documents/extract.h"
#include "documents/scan_words.h"

namespace dw {

namespace {

std::vector<std::string> ids(const std::vector<std::string_view>& items) {
  return {items.begin(), items.end()};
}

Result<ReadingResult> read(const UploadedFile& file, const ExtractOptions& options) {
  auto extracted = extractFile(file.name, file.bytes, options);
  if (!extracted) return extracted.status();
  const DocType& type = classify(extracted->text);

  ReadingResult r;
  r.doc.id = uid();
  r.doc.name = file.name;
  r.doc.kind = extracted->kind;
  r.doc.size = static_cast<int64_t>(file.bytes.size());
  r.doc.type = type.type;
  r.doc.section = type.section;
  r.doc.date = docDate(extracted->text);
  r.doc.include = true;
  if (extracted->pages) r.doc.pages = *extracted->pages;
  r.doc.added = nowMs();

  // Filled before the details are parsed because fromScan() looks at this list: while it is empty,
  // a scan's text would be parsed as typed.
  r.recognised = std::move(extracted->recognised);
  r.fields = parseDetails(extracted->text, r.fromScan() ? TextSource::scan : TextSource::typed);
  // A register value replaces the parsed one field by field; a field the register record lacks
  // keeps what the text gave.
  if (extracted->fields)
    for (Field f : FIELDS)
      if (const auto& v = (*extracted->fields)[f]) r.fields[f] = v;
  r.ticks = {ids(type.plaintiff), ids(type.defendant)};
  return r;
}

}  // namespace

Result<ReadingResult> readFile(const UploadedFile& file, const ExtractOptions& options) {
  // A reader that runs out of memory fails this file only.
  try {
    return read(file, options);
  } catch (const std::exception& e) {
    return Status::error(file.name + " could not be read: " + e.what() + ".");
  }
}

ReadingBatch readFiles(const std::vector<UploadedFile>& files, DocumentStore& store,
                       const Progress& progress) {
  ReadingBatch batch;
  for (const auto& file : files) {
    if (progress) progress("Reading " + file.name + "\u2026");
    ExtractOptions options;
    // The callback holds references to `file` and `progress`, which outlive `options`, made anew
    // for each file. Without `progress` it stays empty, and extraction tests it before calling.
    if (progress)
      options.scanning = [&](int nth, int of) {
        progress("Reading the scanned pages of " + file.name + " (page " + std::to_string(nth) +
                 " of " + std::to_string(of) + ")\u2026");
      };
    auto result = readFile(file, options);
    if (!result) {
      batch.errors.push_back(result.message());
      continue;
    }
    Status stored = file.file ? store.adopt(result->doc.id, file.file->path())
                              : store.put(result->doc.id, file.bytes);
    if (!stored) {
      batch.errors.push_back(stored.message());
      continue;
    }
    // The words of its scanned pages, kept for the pages read later, the
    // bundle and search; derived, so a failure to keep them loses nothing.
    if (result->doc.kind == "pdf")
      (void)keepFiledWords(store, result->doc.id, result->doc.pages.value_or(0),
                           result->recognised);
    // Moved last, since the steps above still use the result's id, page count and recognised
    // words.
    batch.results.push_back(std::move(*result));
  }
  return batch;
}

}  // namespace dw
