#include "search/html_words.h"

#include <charconv>

#include "base/plain_text.h"
#include "base/text.h"
#include "search/extract.h"

namespace dw {

namespace {

// The element a tag names (its text after "<", as "/p" or "br/"), in lower
// case.
std::string tagName(std::string_view tag) {
  if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
  return lowerAscii(tag.substr(0, tag.find_first_of(" \t\n/>")));
}

// Whether a tag of the element ends a line of text.
bool endsLine(const std::string& name) {
  for (const char* block : {"p", "div", "br", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6",
                            "table", "ul", "ol", "blockquote", "section"})
    if (name == block) return true;
  return false;
}

// The character a reference at `at` ("&amp;") stands for and its length;
// none when it is not one.
size_t referenceAt(std::string_view s, size_t at, std::string& out) {
  size_t end = s.find(';', at);
  if (end == std::string_view::npos || end - at > 10) return 0;
  std::string_view name = s.substr(at + 1, end - at - 1);
  if (name.empty()) return 0;
  char32_t c = 0;
  if (name[0] == '#') {
    bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t v = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
    if (ec != std::errc() || p != digits.data() + digits.size() || v == 0 || v > 0x10FFFF) return 0;
    c = v;
  } else if (name == "amp") {
    c = '&';
  } else if (name == "lt") {
    c = '<';
  } else if (name == "gt") {
    c = '>';
  } else if (name == "quot") {
    c = '"';
  } else if (name == "apos") {
    c = '\'';
  } else if (name == "nbsp") {
    c = ' ';
  } else {
    return 0;
  }
  appendUtf8(out, c);
  return end - at + 1;
}

// Where the element `name` whose content is no text (a script, a style),
// opened by the tag ending before `tagEnd`, ends.
size_t skipRawElement(std::string_view s, size_t tagEnd, std::string_view name) {
  std::string close = "</" + std::string(name);
  std::string lower = lowerAscii(s.substr(tagEnd));
  size_t at = lower.find(close);
  if (at == std::string::npos) return s.size();
  size_t end = s.find('>', tagEnd + at);
  return end == std::string_view::npos ? s.size() : end + 1;
}

// "script" or "style" for a tag that opens one (their content is no text),
// else "".
std::string rawName(std::string_view tag) {
  if (!tag.empty() && tag[0] == '/') return "";
  std::string name = tagName(tag);
  return name == "script" || name == "style" ? name : "";
}

}  // namespace

std::string htmlText(std::string_view markup) {
  std::string out;
  for (size_t i = 0; i < markup.size();) {
    char c = markup[i];
    if (c == '<') {
      size_t end = markup.find('>', i);
      if (end == std::string_view::npos) break;
      std::string_view tag = markup.substr(i + 1, end - i - 1);
      if (std::string raw = rawName(tag); !raw.empty()) {
        i = skipRawElement(markup, end + 1, raw);
        continue;
      }
      std::string name = tagName(tag);
      if (endsLine(name)) {
        if (!out.empty() && out.back() != '\n') out += '\n';
      } else if (name == "td" || name == "th")
        out += ' ';
      i = end + 1;
      continue;
    }
    if (c == '&') {
      if (size_t n = referenceAt(markup, i, out)) {
        i += n;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

Html markHtml(const Html& markup, const SearchQuery& q) {
  std::string_view s = markup.str();
  std::string out;
  out.reserve(s.size() + 64);
  auto markRun = [&](std::string_view run) {
    // References stand apart from the words beside them, as in the text.
    std::string plain(run);
    for (size_t i = 0; i < plain.size(); ++i) {
      if (plain[i] != '&') continue;
      size_t end = plain.find(';', i);
      if (end == std::string::npos || end - i > 10) continue;
      for (size_t j = i; j <= end; ++j) plain[j] = ' ';
      i = end;
    }
    size_t at = 0;
    for (auto [start, end] : foundRanges(plain, q)) {
      out += run.substr(at, start - at);
      out += "<mark>";
      out += run.substr(start, end - start);
      out += "</mark>";
      at = end;
    }
    out += run.substr(at);
  };
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      size_t end = s.find('>', i);
      if (end == std::string_view::npos) end = s.size() - 1;
      std::string_view tag = s.substr(i + 1, end - i - 1);
      size_t after = end + 1;
      if (std::string raw = rawName(tag); !raw.empty()) after = skipRawElement(s, end + 1, raw);
      out += s.substr(i, after - i);
      i = after;
      continue;
    }
    size_t next = s.find('<', i);
    if (next == std::string_view::npos) next = s.size();
    markRun(s.substr(i, next - i));
    i = next;
  }
  return Html::trusted(std::move(out));
}

}  // namespace dw
