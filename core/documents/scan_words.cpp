#include "documents/scan_words.h"

#include <nlohmann/json.hpp>

#include "base/json_writer.h"
#include "formats/pdf_render.h"

namespace dw {

namespace {

// The dpi scans are recognised at (as filing reads them).
constexpr int kWordsDpi = 200;

}  // namespace

std::string pageLine(const RecognisedPage& page) {
  std::string out;
  JsonWriter w(out, JsonWriter::Style::compact);
  const OcrPage& p = page.words;
  w.object().key("page").value(page.page).key("dpi").value(p.dpi);
  w.key("width").value(p.width).key("height").value(p.height).key("turned").value(p.turned);
  w.key("words").array();
  for (const OcrWord& word : p.words) {
    w.array().value(sanitiseUtf8(word.text)).value(word.left).value(word.top).value(word.right);
    w.value(word.bottom).value(word.startsLine ? 1 : 0).end();
  }
  w.end().end();
  return out + "\n";
}

std::string throughLine(int page) {
  return "{\"through\":" + std::to_string(page) + "}\n";
}

std::string doneLine() {
  return "{\"done\":true}\n";
}

ScanWords parseScanWords(std::string_view lines) {
  ScanWords out;
  for (size_t start = 0; start < lines.size();) {
    size_t end = lines.find('\n', start);
    if (end == std::string_view::npos) break;  // cut short
    auto line = nlohmann::json::parse(lines.substr(start, end - start), nullptr, false);
    start = end + 1;
    if (!line.is_object()) continue;
    if (line.value("done", false)) out.done = true;
    if (line.contains("through") && line["through"].is_number_integer())
      out.through = std::max(out.through, line["through"].get<int>());
    if (!line.contains("page") || !line["page"].is_number_integer() || !line["words"].is_array())
      continue;
    RecognisedPage page;
    page.page = line["page"].get<int>();
    page.words.dpi = line.value("dpi", 0);
    page.words.width = line.value("width", 0);
    page.words.height = line.value("height", 0);
    page.words.turned = line.value("turned", 0);
    for (const auto& w : line["words"]) {
      if (!w.is_array() || w.size() != 6 || !w[0].is_string()) continue;
      bool numbers = true;
      for (size_t i = 1; i < 6; ++i) numbers = numbers && w[i].is_number_integer();
      if (!numbers) continue;
      page.words.words.push_back({w[0].get<std::string>(), w[1].get<int>(), w[2].get<int>(),
                                  w[3].get<int>(), w[4].get<int>(), w[5].get<int>() != 0});
    }
    out.through = std::max(out.through, page.page);
    if (!out.pages.empty() && out.pages.back().page >= page.page) continue;  // said twice
    out.pages.push_back(std::move(page));
  }
  return out;
}

Status keepFiledWords(DocumentStore& store, const std::string& id, int pageCount,
                      const std::vector<RecognisedPage>& recognised) {
  std::string text;
  for (const RecognisedPage& page : recognised) text += pageLine(page);
  const int through = std::min(kTextPages, pageCount);
  text += throughLine(through);
  if (through >= pageCount) text += doneLine();
  return store.appendWords(id, text);
}

void recogniseRest(DocumentStore& store, const std::string& id, const std::atomic<bool>& stop) {
  auto kept = store.words(id);
  ScanWords words = parseScanWords(kept ? *kept : "");
  if (words.done) return;
  auto bytes = store.get(id);
  if (!bytes) return;
  auto renderer = PageRenderer::open("the document", std::move(*bytes));
  if (!renderer) {
    (void)store.appendWords(id, doneLine());  // nothing in it can be read
    return;
  }
  const int count = renderer->pageCount();
  for (int page = words.through + 1; page <= count; ++page) {
    if (stop) return;
    std::string line = throughLine(page);
    if (renderer->isScan(page)) {
      int dpi = kWordsDpi;
      auto grey = renderer->drawGrey(page, dpi);
      auto read = grey ? recognise(*grey, dpi) : Result<OcrPage>(grey.status());
      if (read) line = pageLine({page, std::move(*read)});
    }
    if (!store.has(id)) break;
    (void)store.appendWords(id, line);
  }
  if (!store.has(id)) {
    store.del(id);  // removed while being read: its words go too
    return;
  }
  if (!stop) (void)store.appendWords(id, doneLine());
}

}  // namespace dw
