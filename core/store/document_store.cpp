#include "store/document_store.h"

#include "base/atomic_write.h"
#include "base/text.h"

namespace dw {

std::string DocumentStore::docPath(std::string_view id) {
  return "documents/" + std::string(id) + ".bin";
}

Status DocumentStore::put(std::string_view id, std::string_view bytes) {
  if (!isUuid(id)) return Status::error("A document id must be a UUID.");
  if (!files_.exists("documents"))
    if (auto s = files_.makeDirs("documents"); !s) return s;
  return writeAtomically(files_, docPath(id), bytes);
}

std::optional<std::string> DocumentStore::get(std::string_view id) {
  if (!isUuid(id)) return std::nullopt;
  auto bytes = files_.read(docPath(id));
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

void DocumentStore::del(std::string_view id) {
  if (isUuid(id)) (void)files_.remove(docPath(id));
}

}  // namespace dw
