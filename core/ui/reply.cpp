/*
 * Builds the JSON text by hand in one string: `key` writes the comma, name and colon, and the
 * caller appends the value straight after it. Members that are unset or empty are left out, so a
 * default Reply gives `{}`.
 */
#include "ui/reply.h"

#include "store/json_text.h"

namespace dw {

namespace {

// `first` belongs to one brace level: while true no comma is written, and the first call clears
// it.
void key(std::string& out, bool& first, const char* name) {
  out += first ? "" : ",";
  first = false;
  appendJsonString(out, name);
  out += ':';
}

template <class V, class Write>
void object(std::string& out, bool& first, const char* name, const std::map<std::string, V>& m,
            Write write) {
  if (m.empty()) return;
  key(out, first, name);
  out += '{';
  // The nested object needs its own flag: `first` is already false here, which would put a comma
  // right after the brace.
  bool inner = true;
  for (auto& [id, value] : m) {
    key(out, inner, id.c_str());
    write(value);
  }
  out += '}';
}

}  // namespace

std::string Reply::json() const {
  std::string out = "{";
  bool first = true;
  auto flag = [&](const char* name, bool v) {
    key(out, first, name);
    out += v ? "true" : "false";
  };
  auto text = [&](const char* name, const std::string& v) {
    key(out, first, name);
    appendJsonString(out, v);
  };
  if (signedIn) flag("signedIn", *signedIn);
  object(out, first, "set", set, [&](const Html& h) { appendJsonString(out, h.str()); });
  object(out, first, "text", this->text, [&](const std::string& s) { appendJsonString(out, s); });
  if (detail) flag("detail", *detail);
  if (modal) text("modal", modal->str());
  if (closeModal) flag("closeModal", true);
  if (toast) text("toast", *toast);
  if (focus) text("focus", *focus);
  if (scroll) text("scroll", *scroll);
  out += '}';
  return out;
}

std::string toastEvent(const std::string& text) {
  std::string out = "{\"toast\":";
  appendJsonString(out, text);
  out += '}';
  return out;
}

}  // namespace dw
