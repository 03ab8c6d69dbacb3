#include "documents/reading_json.h"

#include "store/json_text.h"

namespace dw {

namespace {

void appendKey(std::string& out, std::string_view key) {
  appendJsonString(out, key);
  out += ": ";
}

void appendIds(std::string& out, const std::vector<std::string>& ids) {
  out += '[';
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) out += ", ";
    appendJsonString(out, ids[i]);
  }
  out += ']';
}

}  // namespace

std::string readingJson(std::string_view file, const Result<ReadingResult>& result) {
  std::string out = "{";
  appendKey(out, "file");
  appendJsonString(out, sanitiseUtf8(file));
  if (!result) {
    out += ", ";
    appendKey(out, "error");
    appendJsonString(out, sanitiseUtf8(result.message()));
    return out + "}";
  }
  const CaseDocument& doc = result->doc;
  out += ", ";
  appendKey(out, "kind");
  appendJsonString(out, doc.kind);
  if (doc.pages) {
    out += ", ";
    appendKey(out, "pages");
    out += std::to_string(*doc.pages);
  }
  for (auto [key, value] : {std::pair<std::string_view, const std::string*>{"type", &doc.type},
                            {"section", &doc.section},
                            {"date", &doc.date}}) {
    out += ", ";
    appendKey(out, key);
    appendJsonString(out, *value);
  }
  out += ", ";
  appendKey(out, "fields");
  out += '{';
  bool first = true;
  for (Field f : FIELDS) {
    const auto& v = result->fields[f];
    if (!v) continue;
    if (!first) out += ", ";
    first = false;
    appendKey(out, fieldKey(f));
    appendJsonString(out, sanitiseUtf8(*v));
  }
  out += "}, ";
  appendKey(out, "ticks");
  out += '{';
  appendKey(out, "plaintiff");
  appendIds(out, result->ticks.plaintiff);
  out += ", ";
  appendKey(out, "defendant");
  appendIds(out, result->ticks.defendant);
  return out + "}}";
}

}  // namespace dw
