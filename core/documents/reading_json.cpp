/*
 * Writes one reading result as a single JSON object: the file name, then either an error alone or
 * the document's details, fields and ticks.
 */
#include "documents/reading_json.h"

#include "base/json_writer.h"

namespace dw {

std::string readingJson(std::string_view file, const Result<ReadingResult>& result) {
  std::string out;
  JsonWriter w(out, JsonWriter::Style::spaced);
  // This object stays open until the last end() of whichever branch returns. The file name, error
  // message and field values go through sanitiseUtf8 because they can carry text from the upload.
  w.object().key("file").value(sanitiseUtf8(file));
  if (!result) {
    w.key("error").value(sanitiseUtf8(result.message()));
    w.end();
    return out;
  }
  const CaseDocument& doc = result->doc;
  w.key("kind").value(doc.kind);
  if (doc.pages) w.key("pages").value(*doc.pages);
  w.key("type").value(doc.type).key("section").value(doc.section).key("date").value(doc.date);
  // The scanned pages whose words were recognised, when there were any: the
  // fields were then read from a scan.
  if (result->fromScan()) {
    w.key("recognised").array();
    for (const RecognisedPage& page : result->recognised) w.value(page.page);
    w.end();
  }
  w.key("fields").object();
  for (Field f : FIELDS)
    if (const auto& v = result->fields[f]) w.key(fieldKey(f)).value(sanitiseUtf8(*v));
  w.end();
  w.key("ticks").object();
  for (auto [side, ids] : {std::pair{"plaintiff", &result->ticks.plaintiff},
                           std::pair{"defendant", &result->ticks.defendant}}) {
    w.key(side).array();
    for (auto& id : *ids) w.value(id);
    w.end();
  }
  // The first end() closes "ticks", the second the outer object.
  w.end().end();
  return out;
}

}  // namespace dw
