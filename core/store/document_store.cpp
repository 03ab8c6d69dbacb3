/*
 * Keeps a document as files under documents/ named by its id: the bytes, and beside them any
 * recognised words. Since the id becomes part of a path, each operation on a document checks that
 * it is a UUID before touching the disk; docPath and wordsPath only join text and check nothing.
 */
#include "store/document_store.h"

#include "base/atomic_write.h"
#include "base/text.h"

namespace dw {

std::string DocumentStore::docPath(std::string_view id) {
  return "documents/" + std::string(id) + ".bin";
}

Status DocumentStore::makeFolder(std::string_view id) {
  if (!isUuid(id)) return Status::error("A document id must be a UUID.");
  return files_.exists("documents") ? Status::ok() : files_.makeDirs("documents");
}

Status DocumentStore::put(std::string_view id, std::string_view bytes) {
  if (auto s = makeFolder(id); !s) return s;
  return writeAtomically(files_, docPath(id), bytes);
}

// The order makes the move durable: the contents are flushed before the rename, so the final name
// never stands for bytes not yet on disk, and the folder is flushed last so the rename itself
// survives a crash. If only that last flush fails, the caller gets an error although the file has
// already moved.
Status DocumentStore::adopt(std::string_view id, const std::string& path) {
  if (auto s = makeFolder(id); !s) return s;
  if (auto s = files_.flush(path); !s) return s;
  if (auto s = files_.rename(path, docPath(id)); !s) return s;
  return files_.flush("documents");
}

std::optional<Bytes> DocumentStore::get(std::string_view id) {
  if (!isUuid(id)) return std::nullopt;
  auto bytes = files_.map(docPath(id));
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

void DocumentStore::del(std::string_view id) {
  if (!isUuid(id)) return;
  (void)files_.remove(docPath(id));
  // Many documents have no words file, so its absence is not treated as a failed removal.
  if (files_.exists(wordsPath(id))) (void)files_.remove(wordsPath(id));
}

std::string DocumentStore::wordsPath(std::string_view id) {
  return "documents/" + std::string(id) + ".words";
}

// Does not look whether the document's bytes are still stored; has() answers that.
Status DocumentStore::appendWords(std::string_view id, std::string_view text) {
  if (auto s = makeFolder(id); !s) return s;
  return files_.append(wordsPath(id), text);
}

std::optional<std::string> DocumentStore::words(std::string_view id) {
  if (!isUuid(id) || !files_.exists(wordsPath(id))) return std::nullopt;
  auto text = files_.read(wordsPath(id));
  if (!text) return std::nullopt;
  return std::move(*text);
}

bool DocumentStore::has(std::string_view id) {
  return isUuid(id) && files_.exists(docPath(id));
}

}  // namespace dw
