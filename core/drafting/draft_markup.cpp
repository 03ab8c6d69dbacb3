#include "drafting/draft_markup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "base/plain_text.h"

namespace dw {

namespace {

constexpr std::array<std::string_view, 25> kKept = {
    "p",  "b",  "strong", "i",  "em", "u",     "s",     "sub",   "sup",   "span", "div", "h1", "h2",
    "h3", "h4", "ul",     "ol", "li", "table", "thead", "tbody", "tfoot", "tr",   "td",  "th"};
constexpr std::array<std::string_view, 2> kVoid = {"br", "hr"};
// Elements whose content is not the user's text: dropped whole.
constexpr std::array<std::string_view, 15> kDroppedWhole = {
    "script", "style", "iframe", "object", "embed",   "template", "noscript", "textarea",
    "title",  "svg",   "math",   "select", "noembed", "noframes", "xmp"};
constexpr std::array<std::string_view, 9> kStyleProps = {
    "text-align",    "text-decoration", "text-decoration-line",
    "font-weight",   "font-style",      "margin-top",
    "margin-bottom", "padding",         "border-collapse"};

template <size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of an entity reference at `at` ("&amp;", "&#39;", "&#x2026;"),
// or 0 when the ampersand starts none.
size_t entityAt(std::string_view s, size_t at) {
  size_t i = at + 1;
  if (i < s.size() && s[i] == '#') {
    ++i;
    bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
    if (hex) ++i;
    size_t start = i;
    while (i < s.size() &&
           (isDigit(s[i]) || (hex && std::isxdigit(static_cast<unsigned char>(s[i])))))
      ++i;
    return i > start && i < s.size() && s[i] == ';' ? i + 1 - at : 0;
  }
  size_t start = i;
  while (i < s.size() && (isAlpha(s[i]) || isDigit(s[i]))) ++i;
  return i > start && i < s.size() && s[i] == ';' ? i + 1 - at : 0;
}

// Text between tags, entities kept and any other markup character escaped.
void appendText(std::string& out, std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '&') {
      size_t n = entityAt(s, i);
      if (n) {
        out.append(s.substr(i, n));
        i += n - 1;
      } else {
        out += "&amp;";
      }
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
}

struct Attribute {
  std::string name;
  std::string_view value;
};

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  std::vector<Attribute> attributes;
  size_t end = 0;  // just past the '>'
};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The tag starting at `at` (s[at] == '<' and a letter, or "/" and a
// letter, follows), or nothing when it never ends.
std::optional<Tag> readTag(std::string_view s, size_t at) {
  Tag tag;
  size_t i = at + 1;
  if (s[i] == '/') {
    tag.closing = true;
    ++i;
  }
  while (i < s.size() && (isAlpha(s[i]) || isDigit(s[i]) || s[i] == '-')) tag.name += s[i++];
  tag.name = lowerAscii(tag.name);
  while (i < s.size() && s[i] != '>') {
    if (isSpace(s[i]) || s[i] == '/') {
      ++i;
      continue;
    }
    Attribute a;
    while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/')
      a.name += s[i++];
    a.name = lowerAscii(a.name);
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i < s.size() && s[i] == '=') {
      ++i;
      while (i < s.size() && isSpace(s[i])) ++i;
      if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        size_t close = s.find(s[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        a.value = s.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        size_t start = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '>') ++i;
        a.value = s.substr(start, i - start);
      }
    }
    tag.attributes.push_back(std::move(a));
  }
  if (i >= s.size()) return std::nullopt;
  tag.end = i + 1;
  return tag;
}

// Only the classes the drafts themselves use.
std::string keptClasses(std::string_view value, bool& fill) {
  std::string out;
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && isSpace(value[i])) ++i;
    size_t start = i;
    while (i < value.size() && !isSpace(value[i])) ++i;
    std::string_view token = value.substr(start, i - start);
    if (token == "fill" || token == "parties-t") {
      if (token == "fill") fill = true;
      if (!out.empty()) out += ' ';
      out += token;
    }
  }
  return out;
}

// The declarations of alignment, emphasis and spacing, in plain words and
// numbers only: nothing that could load or run anything.
std::string keptStyle(std::string_view value) {
  std::string out;
  size_t i = 0;
  while (i <= value.size()) {
    size_t semi = value.find(';', i);
    if (semi == std::string_view::npos) semi = value.size();
    std::string_view decl = value.substr(i, semi - i);
    i = semi + 1;
    size_t colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    std::string prop = lowerAscii(trim(decl.substr(0, colon)));
    std::string val = lowerAscii(trim(decl.substr(colon + 1)));
    if (!among(kStyleProps, prop) || val.empty()) continue;
    bool plain = std::all_of(val.begin(), val.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || isDigit(c) || c == ' ' || c == '.' || c == '%' || c == '-';
    });
    if (!plain) continue;
    if (!out.empty()) out += ';';
    out += prop + ':' + val;
  }
  return out;
}

bool smallNumber(std::string_view v) {
  return !v.empty() && v.size() <= 2 && std::all_of(v.begin(), v.end(), isDigit);
}

// The tag as kept: its name and the allowed attributes.
void appendOpening(std::string& out, const Tag& tag, int& fills) {
  out += '<';
  out += tag.name;
  for (auto& a : tag.attributes) {
    std::string kept;
    if (a.value.find('&') != std::string_view::npos) continue;
    if (a.name == "class") {
      bool fill = false;
      kept = keptClasses(a.value, fill);
      if (fill) ++fills;
    } else if (a.name == "style") {
      kept = keptStyle(a.value);
    } else if ((a.name == "colspan" || a.name == "rowspan") && smallNumber(a.value)) {
      kept = std::string(a.value);
    }
    if (kept.empty()) continue;
    out += ' ';
    out += a.name;
    out += "=\"";
    appendEscaped(out, kept);
    out += '"';
  }
  out += '>';
}

// Just past the end of the element `name` whose content starts at `from`,
// or the end of the text when it is never closed.
size_t skipElement(std::string_view s, size_t from, std::string_view name) {
  for (size_t i = s.find("</", from); i != std::string_view::npos; i = s.find("</", i + 2)) {
    std::string_view rest = s.substr(i + 2);
    if (rest.size() < name.size() || lowerAscii(rest.substr(0, name.size())) != name) continue;
    size_t after = i + 2 + name.size();
    if (after < s.size() && (s[after] != '>' && !isSpace(s[after]) && s[after] != '/')) continue;
    size_t close = s.find('>', after);
    return close == std::string_view::npos ? s.size() : close + 1;
  }
  return s.size();
}

}  // namespace

CleanDraft cleanDraft(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::vector<std::string> open;
  int fills = 0;
  size_t i = 0;
  while (i < s.size()) {
    size_t lt = s.find('<', i);
    appendText(out, s.substr(i, lt == std::string_view::npos ? s.size() - i : lt - i));
    if (lt == std::string_view::npos) break;
    i = lt;
    std::string_view rest = s.substr(i);
    if (rest.starts_with("<!--")) {
      size_t end = s.find("-->", i + 4);
      i = end == std::string_view::npos ? s.size() : end + 3;
      continue;
    }
    bool tagStart = rest.size() > 1 &&
                    (isAlpha(rest[1]) || (rest[1] == '/' && rest.size() > 2 && isAlpha(rest[2])));
    if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
      size_t end = s.find('>', i);
      i = end == std::string_view::npos ? s.size() : end + 1;
      continue;
    }
    if (!tagStart) {
      out += "&lt;";
      ++i;
      continue;
    }
    std::optional<Tag> tag = readTag(s, i);
    if (!tag) break;  // a tag cut off at the end: nothing more to keep
    i = tag->end;
    if (!tag->closing && among(kDroppedWhole, tag->name)) {
      i = skipElement(s, i, tag->name);
      continue;
    }
    if (!among(kKept, tag->name) && !among(kVoid, tag->name)) continue;
    if (among(kVoid, tag->name)) {
      if (!tag->closing) appendOpening(out, *tag, fills);
      continue;
    }
    if (!tag->closing) {
      appendOpening(out, *tag, fills);
      open.push_back(tag->name);
      continue;
    }
    auto at = std::find(open.rbegin(), open.rend(), tag->name);
    if (at == open.rend()) continue;  // closes nothing that is open here
    size_t keep = static_cast<size_t>(open.rend() - at) - 1;
    while (open.size() > keep) {
      out += "</" + open.back() + ">";
      open.pop_back();
    }
  }
  while (!open.empty()) {
    out += "</" + open.back() + ">";
    open.pop_back();
  }
  return {Html::trusted(std::move(out)), fills};
}

}  // namespace dw
