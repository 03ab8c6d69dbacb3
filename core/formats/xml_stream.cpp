/*
 * Cuts XML that arrives in pieces into tokens and passes them to the handler. feed adds bytes to
 * pending_ and parse takes whole tokens off its front, leaving a cut one for the next call; markup
 * finds where a tag ends, and startTag and endTag check its nesting against open_. finish must
 * follow the last piece, as it is what notices a document cut short. Names and text given to the
 * handler may point into pending_, so it has to copy what it keeps.
 */
#include "formats/xml_stream.h"

#include <charconv>

#include "base/text.h"
#include "formats/read_limits.h"

namespace dw {

namespace {

// The character an entity or character reference ("amp", "#38", "#x26")
// stands for; false for any other, which is then kept as written.
bool appendEntity(std::string& out, std::string_view name) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (auto [n, c] : kNamed)
    if (name == n) {
      out += c;
      return true;
    }
  if (name.size() < 2 || name[0] != '#') return false;
  bool hex = name[1] == 'x';
  std::string_view digits = name.substr(hex ? 2 : 1);
  uint32_t c = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
  // Zero is refused along with the surrogates and values past 0x10FFFF, which valid UTF-8 cannot
  // hold.
  if (ec != std::errc() || end != digits.data() + digits.size() || c == 0 || c > 0x10FFFF ||
      (c >= 0xD800 && c < 0xE000))
    return false;
  appendUtf8(out, c);
  return true;
}

// Text with its references decoded and CRLF or CR made LF.
std::string decode(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '&') {
      size_t semi = raw.find(';', i + 1);
      // In "&amp;" at 0 the ";" is at 4, so the name is the 3 characters between. Going on after
      // the ";" decodes once: "&amp;lt;" becomes "&lt;", not "<".
      if (semi != std::string_view::npos && semi - i <= 10 &&
          appendEntity(out, raw.substr(i + 1, semi - i - 1))) {
        i = semi;
        continue;
      }
    }
    if (c == '\r') {
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      c = '\n';
    }
    out += c;
  }
  return out;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view localOf(std::string_view name) {
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

std::string XmlTag::attr(std::string_view local) const {
  std::string_view s = attrs_;
  for (size_t i = 0; i < s.size();) {
    while (i < s.size() && isSpace(s[i])) ++i;
    size_t eq = s.find('=', i);
    if (eq == std::string_view::npos) break;
    std::string_view name = s.substr(i, eq - i);
    while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
    size_t open = eq + 1;
    while (open < s.size() && isSpace(s[open])) ++open;
    if (open >= s.size() || (s[open] != '"' && s[open] != '\'')) break;
    // The value ends at the quote that opened it, so the other kind may stand inside.
    size_t close = s.find(s[open], open + 1);
    if (close == std::string_view::npos) break;
    if (localOf(name) == local) return decode(s.substr(open + 1, close - open - 1));
    i = close + 1;
  }
  return "";
}

Status XmlStream::damaged() const {
  return unreadable(file_, "it is damaged");
}

Status XmlStream::feed(std::string_view bytes) {
  if (enough()) return Status::ok();
  pending_.append(bytes);
  return parse(false);
}

Status XmlStream::finish() {
  // A handler that has enough may leave elements open, so the checks for a complete document are
  // skipped.
  if (auto s = parse(true); !s || enough()) return s;
  if (!rootSeen_ || !open_.empty()) return damaged();
  return Status::ok();
}

Status XmlStream::parse(bool last) {
  size_t at = 0;
  if (!rootSeen_ && pending_.starts_with("\xEF\xBB\xBF")) at = 3;  // a UTF-8 byte-order mark
  while (at < pending_.size()) {
    if (enough()) {
      pending_.clear();
      return Status::ok();
    }
    if (pending_[at] != '<') {
      size_t lt = pending_.find('<', at);
      // Text waits for the next "<", so a reference or a CRLF split between two pieces is decoded
      // whole.
      if (lt == std::string::npos && !last) break;
      if (lt == std::string::npos) lt = pending_.size();
      std::string_view raw = std::string_view(pending_).substr(at, lt - at);
      if (open_.empty()) {
        for (char c : raw)
          if (!isSpace(c)) return damaged();  // text outside the root element
      } else if (raw.find_first_of("&\r") == std::string_view::npos) {
        handler_.text(raw);
      } else {
        handler_.text(decode(raw));
      }
      at = lt;
      continue;
    }
    auto end = markup(at, last);
    if (!end) return end.status();
    // 0 stands for an incomplete token; a real end lies past at and so cannot be 0.
    if (!*end) break;
    at = *end;
  }
  // Erased once for all the tokens read, as an erase moves what is left. The limit below is on
  // that rest: the unfinished token.
  pending_.erase(0, at);
  if (pending_.size() > kMaxXmlToken || (last && !pending_.empty())) return damaged();
  return Status::ok();
}

Result<size_t> XmlStream::markup(size_t at, bool last) {
  std::string_view rest = std::string_view(pending_).substr(at);
  // Gives the offset in pending_ just past the closing mark, or 0 if it has not come yet.
  // Searching from past the opening mark keeps "<!-->" from closing itself.
  auto through = [&](std::string_view close, size_t from) -> size_t {
    size_t end = rest.find(close, from);
    return end == std::string_view::npos ? 0 : at + end + close.size();
  };
  // Too short to tell "<!--" or "<![CDATA[" from a start tag yet.
  if (rest.size() < 9 && !last && rest.find('>') == std::string_view::npos) return size_t{0};
  if (rest.starts_with("<?")) return through("?>", 2);
  if (rest.starts_with("<!--")) return through("-->", 4);
  if (rest.starts_with("<![CDATA[")) {
    size_t end = through("]]>", 9);
    if (!end) return size_t{0};
    if (open_.empty()) return damaged();
    // The 12 is the 9 characters of "<![CDATA[" and the 3 of "]]>": with "ab" between, 14 - 12
    // leaves 2. The text goes out undecoded.
    handler_.text(rest.substr(9, end - at - 12));
    return end;
  }
  if (rest.starts_with("<!")) return damaged();  // a document type declaration
  // A tag ends at the first ">" outside quoted attribute values.
  char quote = 0;
  size_t gt = 1;
  for (; gt < rest.size(); ++gt) {
    char c = rest[gt];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      break;
    }
  }
  if (gt == rest.size()) return size_t{0};
  std::string_view inner = rest.substr(1, gt - 1);
  Status s = inner.starts_with('/') ? endTag(inner.substr(1)) : startTag(inner);
  if (!s) return s;
  return at + gt + 1;
}

Status XmlStream::startTag(std::string_view inner) {
  bool empty = inner.ends_with('/');
  if (empty) inner.remove_suffix(1);
  size_t nameEnd = 0;
  while (nameEnd < inner.size() && !isSpace(inner[nameEnd])) ++nameEnd;
  std::string_view name = inner.substr(0, nameEnd);
  // Once the root has closed, a second element at the top is refused.
  if (name.empty() || (open_.empty() && rootSeen_)) return damaged();
  if (open_.size() >= static_cast<size_t>(kMaxXmlDepth))
    return unreadable(file_, "it nests more than " + std::to_string(kMaxXmlDepth) + " levels deep");
  rootSeen_ = true;
  XmlTag tag;
  tag.name_ = localOf(name);
  tag.attrs_ = inner.substr(nameEnd);
  if (auto s = handler_.start(tag); !s) return s;
  // An empty element gets its end at once and is not put on open_, so a handler sees a start and
  // an end for it as for others.
  if (empty) return handler_.end(tag.name_);
  // Kept with its prefix, because endTag compares the names as written.
  open_.emplace_back(name);
  return Status::ok();
}

Status XmlStream::endTag(std::string_view inner) {
  while (!inner.empty() && isSpace(inner.back())) inner.remove_suffix(1);
  if (open_.empty() || open_.back() != inner) return damaged();
  open_.pop_back();
  return handler_.end(localOf(inner));
}

}  // namespace dw
