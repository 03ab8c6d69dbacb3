// DocumentStore: the bytes of each uploaded document, one file per document
// as documents/<id>.bin. Ids must be UUIDs; nothing else ever names a file.
// Safe to use from worker threads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/file_layer.h"

namespace dw {

class DocumentStore {
 public:
  explicit DocumentStore(FileLayer& files) : files_(files) {}

  // Writes (or replaces) the document's bytes; the failure reaches the caller.
  Status put(std::string_view id, std::string_view bytes);
  // Makes the file `path`, in the same data folder, the document's bytes by
  // moving it, durably: nothing is copied.
  Status adopt(std::string_view id, const std::string& path);
  // The bytes, mapped from the file, or nothing when the file is missing or
  // cannot be read.
  std::optional<Bytes> get(std::string_view id);
  // Deletes the file and the document's recognised words; a failure leaves
  // an orphan that nothing reads.
  void del(std::string_view id);

  // The words recognised on a scanned document's pages, kept beside its bytes
  // as documents/<id>.words: derived from the bytes, so never backed up, and
  // recognised again when missing. Text the caller shapes, added to the end.
  Status appendWords(std::string_view id, std::string_view text);
  // Nothing when the document has none yet.
  std::optional<std::string> words(std::string_view id);
  // Whether the document's bytes are still stored (it was not removed).
  bool has(std::string_view id);

  static std::string docPath(std::string_view id);
  static std::string wordsPath(std::string_view id);
  // The data folder the documents lie in (a restore writes them aside first).
  FileLayer& files() { return files_; }

 private:
  // Fails for an id that is not a UUID, or when the folder cannot be made.
  Status makeFolder(std::string_view id);
  FileLayer& files_;
};

}  // namespace dw
