// XmlStream: XML read a piece at a time as it unpacks, for parts too large
// to hold as a tree (a worksheet's cells, its shared strings): it tells a
// Handler of each element's start and end and of the text between, and
// keeps only the token it is in the middle of. Names are seen without their
// namespace prefix; entities and character references are decoded and line
// ends made "\n"; CDATA is text; comments and processing instructions are
// skipped. A document type declaration, a mismatched end tag, nesting
// deeper than kMaxXmlDepth or a token longer than kMaxXmlToken fail as
// "<file> could not be read: …".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace dw {

// A cell holds at most 32,767 characters in Excel; with every one written
// as an entity that stays far below this.
inline constexpr size_t kMaxXmlToken = 4 << 20;

class XmlTag {
 public:
  std::string_view name() const { return name_; }
  // The decoded value of the attribute with that local name, "" when absent.
  std::string attr(std::string_view local) const;

 private:
  friend class XmlStream;
  std::string_view name_;   // local
  std::string_view attrs_;  // the raw text after the name
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // A failure stops the reading and becomes the stream's.
  virtual Status start(const XmlTag& tag) = 0;
  virtual Status end(std::string_view name) = 0;
  // Text within an element, possibly in several pieces.
  virtual void text(std::string_view text) = 0;
  // True once the handler needs no more of the document: the stream then
  // reads no further and takes the document as complete.
  virtual bool enough() const { return false; }
};

class XmlStream {
 public:
  XmlStream(std::string_view file, XmlHandler& handler) : file_(file), handler_(handler) {}

  Status feed(std::string_view bytes);
  // After the last piece: fails unless the document is complete.
  Status finish();
  bool enough() const { return handler_.enough(); }

 private:
  Status parse(bool last);
  // One markup token at `at`: its end, 0 when more bytes are needed.
  Result<size_t> markup(size_t at, bool last);
  Status startTag(std::string_view inner);
  Status endTag(std::string_view inner);
  Status damaged() const;

  std::string file_;
  XmlHandler& handler_;
  std::string pending_;            // bytes not yet read as whole tokens
  std::vector<std::string> open_;  // qualified names of the open elements
  bool rootSeen_ = false;
};

}  // namespace dw
