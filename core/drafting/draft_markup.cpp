#include "drafting/draft_markup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "base/plain_text.h"
#include "drafting/draft_style.h"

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
// Block elements that are not kept become a <div>, so that the paragraph
// breaks they made stay.
constexpr std::array<std::string_view, 22> kBlocks = {
    "blockquote", "address", "article",    "aside",    "section", "header", "footer", "main",
    "nav",        "figure",  "figcaption", "center",   "dl",      "dt",     "dd",     "pre",
    "h5",         "h6",      "form",       "fieldset", "caption", "details"};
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

bool number(std::string_view v, size_t maxDigits) {
  return !v.empty() && v.size() <= maxDigits && std::all_of(v.begin(), v.end(), isDigit);
}

// An attribute's value as kept on element `name`, or "" when it is dropped.
std::string keptAttribute(std::string_view name, const Attribute& a) {
  if (a.name == "style") return keptStyle(a.value);
  if (a.value.find('&') != std::string_view::npos) return "";
  if ((a.name == "colspan" || a.name == "rowspan") && number(a.value, 2))
    return std::string(a.value);
  // A list that continues its numbering, or counts in letters or numerals.
  if (name == "ol" && a.name == "start" && number(a.value, 4)) return std::string(a.value);
  if (name == "ol" && a.name == "type" && a.value.size() == 1 &&
      std::string_view("1aAiI").find(a.value[0]) != std::string_view::npos)
    return std::string(a.value);
  if (name == "li" && a.name == "value" && number(a.value, 4)) return std::string(a.value);
  return "";
}

// An element open in the output. A placeholder (class "fill") stays one
// only while it holds its bracketed label or nothing: once the user has
// typed over it, it is ordinary text.
struct OpenElement {
  std::string name;                    // as written: "div" for a block that is not kept
  std::string original;                // as the markup named it
  size_t contentAt = 0;                // where its content starts in the output
  size_t classAt = std::string::npos;  // where its class attribute starts
  size_t classLength = 0;
  std::string classes;  // the kept classes, "fill" among them
};

// The tag as kept: its name and the allowed attributes.
void appendOpening(std::string& out, const Tag& tag, std::string_view name, OpenElement* el) {
  out += '<';
  out += name;
  for (auto& a : tag.attributes) {
    std::string kept;
    bool fill = false;
    if (a.name == "class") {
      if (a.value.find('&') == std::string_view::npos) kept = keptClasses(a.value, fill);
    } else {
      kept = keptAttribute(name, a);
    }
    if (kept.empty()) continue;
    size_t at = out.size();
    out += ' ';
    out += a.name;
    out += "=\"";
    appendEscaped(out, kept);
    out += '"';
    if (fill && el) {
      el->classAt = at;
      el->classLength = out.size() - at;
      el->classes = kept;
    }
  }
  out += '>';
  if (el) el->contentAt = out.size();
}

// The text of markup written by this cleaner: its tags left out, its
// no-break spaces read as spaces.
std::string textOf(std::string_view html) {
  std::string text;
  for (size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      size_t end = html.find('>', i);
      if (end == std::string_view::npos) break;
      i = end;
    } else if (html.substr(i).starts_with("&nbsp;")) {
      text += ' ';
      i += 5;
    } else {
      text += html[i];
    }
  }
  return text;
}

// True when a placeholder still holds its label ("[day]") or nothing.
bool stillPlaceholder(std::string_view html) {
  std::string text = textOf(html);
  std::string_view t = trim(text);
  return t.empty() || (t.front() == '[' && t.back() == ']');
}

// Writes the closing tag of the innermost open element. A placeholder the
// user typed over loses its "fill" class; one that did not is counted.
void closeElement(std::string& out, std::vector<OpenElement>& open, int& fills) {
  OpenElement el = std::move(open.back());
  open.pop_back();
  if (el.classAt != std::string::npos) {
    if (stillPlaceholder(std::string_view(out).substr(el.contentAt))) {
      ++fills;
    } else {
      // "parties-t" is the only other class kept.
      bool parties = el.classes.find("parties-t") != std::string::npos;
      std::string others = parties ? " class=\"parties-t\"" : "";
      out.replace(el.classAt, el.classLength, others);
    }
  }
  out += "</" + el.name + ">";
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
  std::vector<OpenElement> open;
  int fills = 0;
  size_t i = 0;
  auto inPre = [&] {
    return std::any_of(open.begin(), open.end(), [](auto& e) { return e.original == "pre"; });
  };
  while (i < s.size()) {
    size_t lt = s.find('<', i);
    std::string_view text = s.substr(i, lt == std::string_view::npos ? s.size() - i : lt - i);
    if (inPre()) {
      // Preformatted text keeps its line breaks inside the <div> it becomes.
      for (size_t nl; (nl = text.find('\n')) != std::string_view::npos;
           text.remove_prefix(nl + 1)) {
        appendText(out, text.substr(0, nl));
        out += "<br>";
      }
    }
    appendText(out, text);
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
    if (among(kVoid, tag->name)) {
      if (!tag->closing) appendOpening(out, *tag, tag->name, nullptr);
      continue;
    }
    bool kept = among(kKept, tag->name);
    if (!kept && !among(kBlocks, tag->name)) continue;
    if (!tag->closing) {
      OpenElement el;
      el.name = kept ? tag->name : "div";
      el.original = tag->name;
      appendOpening(out, *tag, el.name, &el);
      open.push_back(std::move(el));
      continue;
    }
    auto at =
        std::find_if(open.rbegin(), open.rend(), [&](auto& e) { return e.original == tag->name; });
    if (at == open.rend()) continue;  // closes nothing that is open here
    size_t keep = static_cast<size_t>(open.rend() - at) - 1;
    while (open.size() > keep) closeElement(out, open, fills);
  }
  while (!open.empty()) closeElement(out, open, fills);
  return {Html::trusted(std::move(out)), fills};
}

}  // namespace dw
