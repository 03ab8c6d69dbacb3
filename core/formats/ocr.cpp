#include "formats/ocr.h"

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace dw {

namespace {

// Words Tesseract is less sure of than this (out of 100) are noise: the
// grain of a photograph, a smudge, a stamp's border.
constexpr float kLeastConfidence = 40;
// A page read with a mean confidence below this may be on its side: it is
// asked which way up it is and, if turned, read again.
constexpr float kUprightConfidence = 70;
// The longest one reading of a page may take. A typed page takes well under
// a second; what takes longer is no page of type (the grain of a
// photograph), and its words would be noise.
constexpr int kReadingDeadlineMs = 4000;
// A page of type is mostly paper: when more than this share of it is dark
// (by the threshold that best parts dark from light), it is a picture, and
// reading it would take a minute to find nothing.
constexpr double kMostInk = 0.3;

const char* const kNoOcr =
    "Scanned pages cannot be read on this computer: Tesseract's English data "
    "(tesseract-ocr-eng) is not installed.";

struct Engines {
  tesseract::TessBaseAPI words;
  std::optional<tesseract::TessBaseAPI> orientation;  // started when first needed
  bool ready = false;
  bool orientationReady = false;
};

// Tesseract's own threads (OpenMP) make a page many times slower on a
// machine that reads several pages side by side: each engine reads on the
// thread that calls it. The setting belongs to the thread that makes it, so
// each thread makes it before its engine starts.
void oneThreadPerEngine() {
  omp_set_max_active_levels(0);
}

Engines* engines() {
  thread_local std::unique_ptr<Engines> mine;
  if (!mine) {
    oneThreadPerEngine();
    mine = std::make_unique<Engines>();
    mine->ready = mine->words.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) == 0;
    if (mine->ready) {
      // One block of text: a court process is lines of type, and finding
      // columns breaks its dotted leaders and captions apart.
      mine->words.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
      mine->words.SetVariable("debug_file", "/dev/null");
    }
  }
  return mine->ready ? mine.get() : nullptr;
}

// Which way up the page reads, in degrees clockwise to turn it; 0 when
// Tesseract cannot tell.
int uprightTurn(Engines& e, const GreyImage& image, int dpi) {
  if (!e.orientation) {
    e.orientation.emplace();
    e.orientationReady = e.orientation->Init(nullptr, "osd", tesseract::OEM_TESSERACT_ONLY) == 0;
    if (e.orientationReady) {
      e.orientation->SetPageSegMode(tesseract::PSM_OSD_ONLY);
      e.orientation->SetVariable("debug_file", "/dev/null");
    }
  }
  if (!e.orientationReady) return 0;
  e.orientation->SetImage(image.pixels.data(), image.width, image.height, 1, image.width);
  e.orientation->SetSourceResolution(dpi);
  int degrees = 0;
  float confidence = 0;
  const char* script = nullptr;
  float scriptConfidence = 0;
  bool found =
      e.orientation->DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence);
  e.orientation->Clear();
  return found ? (degrees % 360 + 360) % 360 : 0;
}

struct Read {
  OcrPage page;
  float meanConfidence = 0;
};

// The share of the picture darker than the threshold that best parts its
// dark pixels from its light ones (Otsu's).
double inkShare(const GreyImage& image) {
  std::array<uint64_t, 256> counts{};
  for (uint8_t p : image.pixels) ++counts[p];
  const double total = static_cast<double>(image.pixels.size());
  double sumAll = 0;
  for (int v = 0; v < 256; ++v) sumAll += static_cast<double>(v) * counts[v];
  double below = 0, sumBelow = 0, best = -1;
  int threshold = 0;
  for (int v = 0; v < 256; ++v) {
    below += counts[v];
    sumBelow += static_cast<double>(v) * counts[v];
    if (below == 0 || below == total) continue;
    double meanBelow = sumBelow / below, meanAbove = (sumAll - sumBelow) / (total - below);
    double between = below * (total - below) * (meanBelow - meanAbove) * (meanBelow - meanAbove);
    if (between > best) best = between, threshold = v;
  }
  uint64_t dark = 0;
  for (int v = 0; v <= threshold; ++v) dark += counts[v];
  return static_cast<double>(dark) / total;
}

Read readWords(tesseract::TessBaseAPI& api, const GreyImage& image, int dpi) {
  Read out;
  out.page.width = image.width;
  out.page.height = image.height;
  out.page.dpi = dpi;
  api.SetImage(image.pixels.data(), image.width, image.height, 1, image.width);
  api.SetSourceResolution(dpi);
  tesseract::ETEXT_DESC monitor;
  monitor.set_deadline_msecs(kReadingDeadlineMs);
  if (api.Recognize(&monitor) != 0 || monitor.deadline_exceeded()) {
    api.Clear();
    return out;
  }
  out.meanConfidence = static_cast<float>(api.MeanTextConf());
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  bool newLine = true;
  if (it) {
    do {
      if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) newLine = true;
      std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
      if (!text || it->Confidence(tesseract::RIL_WORD) < kLeastConfidence) continue;
      OcrWord word;
      word.text = text.get();
      it->BoundingBox(tesseract::RIL_WORD, &word.left, &word.top, &word.right, &word.bottom);
      word.startsLine = newLine;
      newLine = false;
      out.page.words.push_back(std::move(word));
    } while (it->Next(tesseract::RIL_WORD));
  }
  api.Clear();
  return out;
}

}  // namespace

std::string OcrPage::text() const {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += words[i].startsLine ? '\n' : ' ';
    out += words[i].text;
  }
  if (!out.empty()) out += '\n';
  return out;
}

GreyImage turnedClockwise(const GreyImage& image, int degrees) {
  degrees = (degrees % 360 + 360) % 360;
  if (degrees == 0) return image;
  const int w = image.width, h = image.height;
  GreyImage out;
  out.width = degrees == 180 ? w : h;
  out.height = degrees == 180 ? h : w;
  out.pixels.resize(image.pixels.size());
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      int nx = degrees == 90 ? h - 1 - y : degrees == 180 ? w - 1 - x : y;
      int ny = degrees == 90 ? x : degrees == 180 ? h - 1 - y : w - 1 - x;
      out.pixels[static_cast<size_t>(ny) * out.width + nx] = row[x];
    }
  }
  return out;
}

Result<OcrPage> recognise(const GreyImage& image, int dpi) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return Status::error("the scanned picture could not be read");
  Engines* e = engines();
  if (!e) return Status::error(kNoOcr);
  if (inkShare(image) > kMostInk) {
    OcrPage none;
    none.width = image.width, none.height = image.height, none.dpi = dpi;
    return none;
  }
  Read best = readWords(e->words, image, dpi);
  if (best.meanConfidence >= kUprightConfidence || best.page.words.empty())
    return std::move(best.page);
  // Read poorly, and not blank: the page may be on its side or upside down.
  // The turn Tesseract's orientation check suggests is tried first (it is
  // often right, yet unsure on a page of few lines), then the others, until
  // one reads well.
  int suggested = uprightTurn(*e, image, dpi);
  std::vector<int> turns;
  if (suggested != 0) turns.push_back(suggested);
  for (int turn : {180, 90, 270})
    if (turn != suggested) turns.push_back(turn);
  for (int turn : turns) {
    Read read = readWords(e->words, turnedClockwise(image, turn), dpi);
    if (read.meanConfidence <= best.meanConfidence) continue;
    best = std::move(read);
    best.page.turned = turn;
    if (best.meanConfidence >= kUprightConfidence) break;
  }
  return std::move(best.page);
}

}  // namespace dw
