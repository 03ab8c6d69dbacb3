// Html: markup that our own code built. Text from records, files or the user
// can only enter it escaped, so it cannot reach the page as markup.
//
//   Html row = h("<td class=\"name\">{}</td><td>{}</td>", c.name, dial(pct));
//
// Templates are string literals; each {} takes the next argument: an Html is
// placed as is, text is escaped, numbers are written in full. A template whose
// {} count differs from its arguments is refused at compile time.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/text.h"

namespace dw {

class Html {
 public:
  Html() = default;

  // Markup from a literal in our code.
  template <size_t N>
  static Html literal(const char (&markup)[N]) {
    return Html(std::string(markup, N - 1));
  }
  // Markup trusted as it is: a document's HTML cleaned by its reader, a
  // draft's markup cleaned on the way in. Markup of our own code is made by
  // `literal`, `h` and `when`.
  static Html trusted(std::string markup) { return Html(std::move(markup)); }
  static Html text(std::string_view t) { return Html(esc(t)); }

  Html& operator+=(const Html& other) {
    s_ += other.s_;
    return *this;
  }
  Html& operator+=(std::string_view t) {
    appendEscaped(s_, t);
    return *this;
  }
  friend Html operator+(Html a, const Html& b) { return a += b; }

  const std::string& str() const { return s_; }
  std::string release() { return std::move(s_); }
  bool empty() const { return s_.empty(); }
  bool operator==(const Html&) const = default;

 private:
  explicit Html(std::string s) : s_(std::move(s)) {}
  std::string s_;
};

// A literal piece of markup, or nothing: an attribute or class that is there
// only when `on` ("<input{}>" with when(done, " checked")).
template <size_t N>
Html when(bool on, const char (&markup)[N]) {
  return on ? Html::literal(markup) : Html();
}

namespace html_detail {
inline void put(std::string& out, const Html& v) {
  out += v.str();
}
inline void put(std::string& out, std::string_view v) {
  appendEscaped(out, v);
}
inline void put(std::string& out, const std::string& v) {
  appendEscaped(out, v);
}
inline void put(std::string& out, const char* v) {
  appendEscaped(out, v);
}
template <class T>
requires std::integral<T>
void put(std::string& out, T v) {
  out += std::to_string(v);
}
void put(std::string& out, double v);

inline void format(std::string& out, std::string_view tmpl) {
  out += tmpl;
}
template <class A, class... Rest>
void format(std::string& out, std::string_view tmpl, const A& a, const Rest&... rest) {
  size_t at = tmpl.find("{}");
  out += tmpl.substr(0, at);
  put(out, a);
  format(out, tmpl.substr(at + 2), rest...);
}

consteval size_t placeholders(std::string_view t) {
  size_t n = 0;
  for (size_t at = t.find("{}"); at != std::string_view::npos; at = t.find("{}", at + 2)) ++n;
  return n;
}

// Never defined: a template whose {} count differs from its arguments calls
// it while being checked at compile time, and the build stops here.
void templatePlaceholdersDoNotMatchArguments();

// A template literal checked at compile time against the arguments given.
template <class... Args>
struct Template {
  std::string_view text;
  template <size_t N>
  consteval Template(const char (&literal)[N]) : text(literal, N - 1) {  // NOLINT: implicit
    if (placeholders(text) != sizeof...(Args)) templatePlaceholdersDoNotMatchArguments();
  }
};
}  // namespace html_detail

// Markup from a template literal: each {} takes the next argument. An Html
// is placed as is, text is escaped, numbers are written in full. A template
// whose {} count differs from its arguments does not compile.
template <class... Args>
Html h(html_detail::Template<std::type_identity_t<Args>...> tmpl, const Args&... args) {
  std::string out;
  out.reserve(tmpl.text.size() + 32 * sizeof...(args));
  html_detail::format(out, tmpl.text, args...);
  return Html::trusted(std::move(out));
}

}  // namespace dw
