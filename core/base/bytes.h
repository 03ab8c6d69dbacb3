// Bytes: the content of a file as the readers see it, held in memory or
// mapped from the file on disk. A mapped file costs memory only for the
// parts a reader touches, so a reader that looks at the head of a 450 MB
// PDF holds the head, not the file. Copies share the content.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace dw {

class Bytes {
 public:
  // The content a source holds for as long as any Bytes refers to it.
  class Source {
   public:
    virtual ~Source() = default;
    virtual std::string_view view() const = 0;
    virtual void letGo() const {}
  };

  Bytes() : Bytes(std::string()) {}
  Bytes(std::string text);  // NOLINT(google-explicit-constructor): held in memory
  Bytes(const char* text) : Bytes(std::string(text)) {}  // NOLINT(google-explicit-constructor)
  explicit Bytes(std::shared_ptr<const Source> source) : source_(std::move(source)) {}

  std::string_view view() const { return source_->view(); }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  const char* data() const { return view().data(); }
  size_t size() const { return view().size(); }
  bool empty() const { return view().empty(); }
  friend bool operator==(const Bytes& a, std::string_view b) { return a.view() == b; }
  // A reader that goes through the whole of a large file says it has done
  // with what it read so far: a mapped file's pages leave memory and are
  // read from disk again if touched again. The content does not change.
  void letGo() const { source_->letGo(); }

 private:
  std::shared_ptr<const Source> source_;
};

}  // namespace dw
