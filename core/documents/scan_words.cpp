/*
 * Writes and reads the line log of a document's recognised words, and carries on the recognition
 * from where that log ends. Filing appends the first batch through keepFiledWords; recogniseRest
 * parses what is kept, starts at the page after the highest one looked through, and appends one
 * line a page. Progress lives in the store alone, so an interrupted run can be taken up by a later
 * call.
 */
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
  // The page number must stay the first key, in compact style: scanPage finds the line by that
  // exact text.
  w.object().key("page").value(page.page).key("dpi").value(p.dpi);
  w.key("width").value(p.width).key("height").value(p.height).key("turned").value(p.turned);
  w.key("words").array();
  for (const OcrWord& word : p.words) {
    // The JSON parser rejects invalid UTF-8, so one bad byte in a word would lose the whole page's
    // line.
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

namespace {

// A page's line read, when it is one.
std::optional<RecognisedPage> pageOf(const nlohmann::json& line) {
  if (!line.contains("page") || !line["page"].is_number_integer() || !line["words"].is_array())
    return std::nullopt;
  RecognisedPage page;
  page.page = line["page"].get<int>();
  page.words.dpi = line.value("dpi", 0);
  page.words.width = line.value("width", 0);
  page.words.height = line.value("height", 0);
  page.words.turned = line.value("turned", 0);
  for (const auto& w : line["words"]) {
    // A malformed word is left out and the rest of the page kept.
    if (!w.is_array() || w.size() != 6 || !w[0].is_string()) continue;
    bool numbers = true;
    for (size_t i = 1; i < 6; ++i) numbers = numbers && w[i].is_number_integer();
    if (!numbers) continue;
    page.words.words.push_back({w[0].get<std::string>(), w[1].get<int>(), w[2].get<int>(),
                                w[3].get<int>(), w[4].get<int>(), w[5].get<int>() != 0});
  }
  return page;
}

// Each whole line, in order, until `visit` returns false.
template <class F>
void forEachLine(std::string_view lines, F visit) {
  for (size_t start = 0; start < lines.size();) {
    size_t end = lines.find('\n', start);
    if (end == std::string_view::npos) return;  // cut short
    if (!visit(lines.substr(start, end - start))) return;
    start = end + 1;
  }
}

}  // namespace

ScanWords parseScanWords(std::string_view lines) {
  ScanWords out;
  forEachLine(lines, [&](std::string_view text) {
    // With exceptions off, a damaged line parses to a discarded value, which is no object and is
    // skipped.
    auto line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object()) return true;
    if (line.value("done", false)) out.done = true;
    if (line.contains("through") && line["through"].is_number_integer())
      out.through = std::max(out.through, line["through"].get<int>());
    auto page = pageOf(line);
    if (!page) return true;
    out.through = std::max(out.through, page->page);
    // Page numbers strictly rise, so the first line for a page wins, as it does in scanPage.
    if (!out.pages.empty() && out.pages.back().page >= page->page) return true;  // said twice
    out.pages.push_back(std::move(*page));
    return true;
  });
  return out;
}

std::optional<RecognisedPage> scanPage(std::string_view lines, int page) {
  // Only the page's own line is read whole: a long scan's words run to
  // megabytes. pageLine writes the number first.
  const std::string lead = "{\"page\":" + std::to_string(page) + ",";
  // The comma ending the lead keeps page 1 from matching the line of page 12.
  std::optional<RecognisedPage> found;
  forEachLine(lines, [&](std::string_view text) {
    if (!text.starts_with(lead)) return true;
    auto line = nlohmann::json::parse(text, nullptr, false);
    if (line.is_object()) found = pageOf(line);
    return !found;
  });
  return found;
}

Status keepFiledWords(DocumentStore& store, const std::string& id, int pageCount,
                      const std::vector<RecognisedPage>& recognised) {
  std::string text;
  for (const RecognisedPage& page : recognised) text += pageLine(page);
  // A 3-page document, where kTextPages is at least 3, gets through 3 and the done line at once,
  // leaving recogniseRest nothing to do.
  const int through = std::min(kTextPages, pageCount);
  text += throughLine(through);
  if (through >= pageCount) text += doneLine();
  return store.appendWords(id, text);
}

void recogniseRest(DocumentStore& store, const std::string& id, const std::atomic<bool>& stop,
                   const ScanListener& listener) {
  auto kept = store.words(id);
  // Nothing kept gives through 0, so reading starts at page 1.
  ScanWords words = parseScanWords(kept ? *kept : "");
  if (words.done) return;
  auto bytes = store.get(id);
  if (!bytes) return;
  auto renderer = PageRenderer::open("the document", std::move(*bytes));
  auto done = [&] {
    // The listener hears only of what the store has accepted.
    if (store.appendWords(id, doneLine()) && listener.done) listener.done(id);
  };
  if (!renderer) {
    // Marking it done makes later calls return early instead of opening the same bytes again.
    done();  // nothing in it can be read
    return;
  }
  const int count = renderer->pageCount();
  for (int page = words.through + 1; page <= count; ++page) {
    // Checked between pages, so a page already begun is finished and kept first.
    if (stop) return;
    std::optional<RecognisedPage> read;
    if (renderer->isScan(page)) {
      int dpi = kWordsDpi;
      auto grey = renderer->drawGrey(page, dpi);
      auto words = grey ? recognise(*grey, dpi) : Result<OcrPage>(grey.status());
      if (words) read = RecognisedPage{page, std::move(*words)};
    }
    // Recognition takes time, so look again before writing words for a document that may have been
    // removed meanwhile.
    if (!store.has(id)) break;
    // A page without words still leaves a through line, or a later run would repeat it.
    if (store.appendWords(id, read ? pageLine(*read) : throughLine(page)) && read && listener.page)
      listener.page(id, *read);
  }
  if (!store.has(id)) {
    store.del(id);  // removed while being read: its words go too
    return;
  }
  // If stop came during the last page, the done line waits: the next call finds no page left and
  // writes it.
  if (!stop) done();
}

}  // namespace dw
