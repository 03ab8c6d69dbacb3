// Reading a batch of uploaded files into case documents: each file's text,
// type and tab, the date it bears, the case details it holds and the
// checklist items it suggests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/temporary_file.h"
#include "documents/case_details.h"
#include "documents/extract.h"
#include "model/records.h"
#include "store/document_store.h"

namespace dw {

struct UploadedFile {
  std::string name;  // the file's name, as "Statement of Claim.docx"
  Bytes bytes;       // its whole content; its size is the document's `size`
  // The file in the data folder that holds the bytes (an upload), which the
  // document store takes as it is rather than writing them again; none for
  // bytes made in memory.
  std::shared_ptr<TemporaryFile> file = {};
};

// Suggested checklist item ids by side.
struct Ticks {
  std::vector<std::string> plaintiff;
  std::vector<std::string> defendant;
  bool operator==(const Ticks&) const = default;
};

struct ReadingResult {
  CaseDocument doc;    // a new id; kind, size, type, section, date, pages; include true
  CaseDetails fields;  // parseDetails of the text, overlaid by the register record
  Ticks ticks;
  // The scanned pages among the first four, recognised; when there are any,
  // the fields were read (at least partly) from a scan and are shown so.
  std::vector<RecognisedPage> recognised = {};
  bool fromScan() const { return !recognised.empty(); }
};

struct ReadingBatch {
  std::vector<ReadingResult> results;  // the readable files, in the order given
  std::vector<std::string> errors;     // the others' messages, in the order given
};

// Reads one file: extractFile, classify, docDate, parseDetails, with a new
// document id and `added` the current time. Stores nothing; used by
// `dockwell inspect`.
Result<ReadingResult> readFile(const UploadedFile& file, const ExtractOptions& options = {});

// `readFiles`: the files one after another, in order. For each, `progress`
// (when given) first receives "Reading <name>…", then, before each of its
// scanned pages is recognised, "Reading the scanned pages of <name> (page i
// of n)…"; a readable file's bytes
// are then written to `store` under its new id before its result is kept.
// A file that cannot be read or stored yields its message and the batch
// goes on. The caller hides its busy overlay when this returns.
using Progress = std::function<void(const std::string& busyText)>;
ReadingBatch readFiles(const std::vector<UploadedFile>& files, DocumentStore& store,
                       const Progress& progress = {});

}  // namespace dw
