#include "store/document_store.h"

#include "store/text.h"

namespace dw {

std::string DocumentStore::docPath(std::string_view id) {
  return "documents/" + std::string(id) + ".bin";
}

Status DocumentStore::put(std::string_view id, std::string_view bytes) {
  if (!isUuid(id)) return Status::error("A document id must be a UUID.");
  std::string path = docPath(id), temp = path + ".saving";
  if (!files_.exists("documents"))
    if (auto s = files_.makeDirs("documents"); !s) return s;
  // Written aside and moved into place, so a document is whole or absent.
  if (auto s = files_.write(temp, bytes); !s) return s;
  if (auto s = files_.flush(temp); !s) return s;
  return files_.rename(temp, path);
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
