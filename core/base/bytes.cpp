/*
 * Puts a string behind the Source interface, so Bytes reads it like any other content; letGo stays
 * the inherited no-op.
 */
#include "base/bytes.h"

namespace dw {

namespace {

class InMemory : public Bytes::Source {
 public:
  explicit InMemory(std::string text) : text_(std::move(text)) {}
  std::string_view view() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace

Bytes::Bytes(std::string text) : source_(std::make_shared<InMemory>(std::move(text))) {}

}  // namespace dw
