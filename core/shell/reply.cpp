/*
 * Writes a Reply as one JSON object, in which a key appears only when its part was set. `redraw`,
 * `download` and `unchanged` are not written, as they speak to App and not to the page. The two
 * event functions build one-key objects with the same "toast" and "busy" keys.
 */
#include "shell/reply.h"

#include "base/json_writer.h"

namespace dw {

std::string Reply::json() const {
  std::string out;
  JsonWriter w(out);
  w.object();
  // Tests that a value is present, not that it is true, so `false` still reaches the page;
  // `detail` works the same way.
  if (signedIn) w.key("signedIn").boolean(*signedIn);
  if (!set.empty()) {
    w.key("set").object();
    for (auto& [id, html] : set) w.key(id).value(html.str());
    w.end();
  }
  if (!text.empty()) {
    w.key("text").object();
    for (auto& [id, t] : text) w.key(id).value(t);
    w.end();
  }
  if (detail) w.key("detail").boolean(*detail);
  if (modal) w.key("modal").value(modal->str());
  if (closeModal) w.key("closeModal").boolean(true);
  if (doc) {
    auto stamps = [&](const char* name, const PageStamps& s) {
      w.key(name).object();
      w.key("headLeft").value(s.headLeft).key("headRight").value(s.headRight);
      w.key("footLeft").value(s.footLeft).key("footRight").value(s.footRight);
      w.end();
    };
    w.key("doc").object().key("title").value(doc->title).key("html").value(doc->html.str());
    stamps("single", doc->single);
    stamps("many", doc->many);
    if (doc->backAction) w.key("back").value(*doc->backAction);
    // Page numbers start at 1, so 0 means no page was chosen and the key is left out.
    if (doc->at) w.key("at").value(doc->at);
    if (!doc->pictures.empty()) {
      w.key("pictures").array();
      for (const PagePicture& p : doc->pictures) {
        w.object().key("src").value(p.src).key("width").value(p.width);
        w.key("height").value(p.height).key("marks").array();
        // Each mark becomes a bare array in the fixed order left, top, width, height.
        for (const PageMark& m : p.marks)
          w.array().value(m.left).value(m.top).value(m.width).value(m.height).end();
        // The first end closes `marks`, the second the picture's object.
        w.end().end();
      }
      w.end();
    }
    w.end();
  }
  if (!work.empty()) {
    w.key("work").object();
    // The text goes in as it stands, so it must already be valid JSON or the whole reply is
    // spoilt.
    for (auto& [engine, json] : work) w.key(engine).raw(json);
    w.end();
  }
  // An empty text is written too, since it is what takes the overlay away.
  if (busy) w.key("busy").value(*busy);
  if (!data.empty()) {
    w.key("data").object();
    for (auto& [key, value] : data) w.key(key).value(value);
    w.end();
  }
  if (toast) w.key("toast").value(*toast);
  if (error) w.key("error").value(*error);
  if (focus) w.key("focus").value(*focus);
  if (scroll) w.key("scroll").value(*scroll);
  w.end();
  return out;
}

std::string toastEvent(const std::string& text) {
  std::string out;
  JsonWriter(out).object().key("toast").value(text).end();
  return out;
}

std::string busyEvent(const std::string& text) {
  std::string out;
  JsonWriter(out).object().key("busy").value(text).end();
  return out;
}

}  // namespace dw
