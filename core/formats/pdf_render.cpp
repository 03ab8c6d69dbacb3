#include "formats/pdf_render.h"

#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <splash/SplashBitmap.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/thread_guard.h"
#include "formats/jpeg_codec.h"
#include "formats/page_output.h"
#include "formats/pdf_reader.h"
#include "formats/read_limits.h"

namespace dw {

namespace {

// How many pages are drawn between two lettings go of the file's bytes.
constexpr int kPagesHeld = 32;

}  // namespace

// The file is opened twice over the same bytes: as a PdfDocument, which
// checks it (damage, password, page count) and keeps poppler's global
// settings alive, and as poppler's own PDFDoc, which a Splash renderer can
// keep across pages. Declared in the order they may be destroyed in reverse.
struct PageRenderer::Parts {
  explicit Parts(PdfDocument checked) : pdf(std::move(checked)) {}
  PdfDocument pdf;
  Bytes bytes;
  std::unique_ptr<PDFDoc> doc;
  PageOutput output;
  JpegEncoder encoder;
};

PageRenderer::PageRenderer(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
PageRenderer::PageRenderer(PageRenderer&&) noexcept = default;
PageRenderer& PageRenderer::operator=(PageRenderer&&) noexcept = default;
PageRenderer::~PageRenderer() = default;

Result<PageRenderer> PageRenderer::open(std::string_view file, Bytes bytes) {
  auto pdf = PdfDocument::open(file, bytes);
  if (!pdf) return pdf.status();
  auto parts = std::make_unique<Parts>(std::move(*pdf));
  parts->bytes = std::move(bytes);
  parts->doc = std::make_unique<PDFDoc>(new MemStream(
      parts->bytes.data(), 0, static_cast<Goffset>(parts->bytes.size()), Object(objNull)));
  if (!parts->doc->isOk()) return unreadable(file, "it is damaged or is not a valid PDF file");

  parts->output.startDoc(parts->doc.get());
  return PageRenderer(std::move(parts));
}

int PageRenderer::pageCount() const {
  return parts_->pdf.pageCount();
}

Result<PageImage> PageRenderer::render(int page) {
  const std::string which = "page " + std::to_string(page);
  Page* p = parts_->doc->getPage(page);
  if (!p || !p->isOk()) return Status::error(which + " is damaged");
  double scale = kPageScale;
  double pixels = p->getCropWidth() * p->getCropHeight() * scale * scale;
  if (pixels > kMaxPagePixels) scale *= std::sqrt(kMaxPagePixels / pixels);

  parts_->doc->displayPage(&parts_->output, page, 72 * scale, 72 * scale, 0,
                           /*useMediaBox=*/false, /*crop=*/true, /*printing=*/false);
  SplashBitmap* bitmap = parts_->output.getBitmap();
  if (!bitmap || !bitmap->getDataPtr() || bitmap->getMode() != splashModeRGB8)
    return Status::error(which + " could not be drawn");
  auto jpeg = parts_->encoder.encode(bitmap->getDataPtr(), bitmap->getWidth(), bitmap->getHeight(),
                                     bitmap->getRowSize(), kJpegQuality);
  if (!jpeg) return jpeg.status();
  return PageImage{bitmap->getWidth(), bitmap->getHeight(), std::move(*jpeg)};
}

namespace {

// The largest picture drawn by the page's content (directly or inside a
// form), in pixels; forms are followed two deep, which is as deep as a
// scanner or a PDF printer puts its page.
double largestPicture(Dict* resources, int depth) {
  if (!resources || depth > 2) return 0;
  Object xobjects = resources->lookup("XObject");
  if (!xobjects.isDict()) return 0;
  double largest = 0;
  for (int i = 0; i < xobjects.dictGetLength(); ++i) {
    Object x = xobjects.dictGetVal(i);
    if (!x.isStream()) continue;
    Dict* d = x.streamGetDict();
    Object subtype = d->lookup("Subtype");
    if (subtype.isName("Image")) {
      Object w = d->lookup("Width"), h = d->lookup("Height");
      if (w.isNum() && h.isNum()) largest = std::max(largest, w.getNum() * h.getNum());
    } else if (subtype.isName("Form")) {
      Object inner = d->lookup("Resources");
      if (inner.isDict()) largest = std::max(largest, largestPicture(inner.getDict(), depth + 1));
    }
  }
  return largest;
}

}  // namespace

bool PageRenderer::isScan(int page) {
  Page* p = parts_->doc->getPage(page);
  if (!p || !p->isOk()) return false;
  int letters = 0;
  for (const TextItem& item : parts_->pdf.textItems(page))
    for (unsigned char ch : item.text)
      if (std::isalnum(ch) || ch >= 0x80) ++letters;
  if (letters >= kScanTextChars) return false;
  const double inchesW = p->getCropWidth() / 72, inchesH = p->getCropHeight() / 72;
  return largestPicture(p->getResourceDict(), 0) >= (inchesW * 75) * (inchesH * 75);
}

Result<GreyImage> PageRenderer::drawGrey(int page, int& dpi) {
  const std::string which = "page " + std::to_string(page);
  Page* p = parts_->doc->getPage(page);
  if (!p || !p->isOk()) return Status::error(which + " is damaged");
  double pixels = p->getCropWidth() * p->getCropHeight() * dpi * dpi / (72.0 * 72.0);
  if (pixels > kMaxPagePixels) dpi = static_cast<int>(dpi * std::sqrt(kMaxPagePixels / pixels));
  parts_->doc->displayPage(&parts_->output, page, dpi, dpi, 0, /*useMediaBox=*/false,
                           /*crop=*/true, /*printing=*/false);
  SplashBitmap* bitmap = parts_->output.getBitmap();
  if (!bitmap || !bitmap->getDataPtr() || bitmap->getMode() != splashModeRGB8)
    return Status::error(which + " could not be drawn");
  GreyImage grey;
  grey.width = bitmap->getWidth();
  grey.height = bitmap->getHeight();
  grey.pixels.resize(static_cast<size_t>(grey.width) * grey.height);
  const unsigned char* data = bitmap->getDataPtr();
  for (int y = 0; y < grey.height; ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * bitmap->getRowSize();
    uint8_t* out = grey.pixels.data() + static_cast<size_t>(y) * grey.width;
    for (int x = 0; x < grey.width; ++x, row += 3)
      out[x] = static_cast<uint8_t>((row[0] * 77 + row[1] * 150 + row[2] * 29) >> 8);
  }
  return grey;
}

Status renderPages(std::string_view file, const Bytes& bytes, int threads,
                   const std::function<Status(int, PageImage)>& onPage) {
  auto first = PageRenderer::open(file, bytes);
  if (!first) return first.status();
  int count = first->pageCount();
  threads = std::clamp(threads, 1, count);
  // How far past the page being handed on the workers may draw: enough to
  // keep them busy, few enough that a slow `onPage` does not gather every
  // page of a long PDF in memory.
  const int ahead = 2 * threads;

  std::mutex mu;
  std::condition_variable changed;
  std::map<int, Result<PageImage>> done;  // rendered pages not yet handed on
  int next = 1;                           // the page to hand on next
  bool stop = false;

  // Worker k draws pages k+1, k+1+threads, ... with a renderer of its own.
  auto work = [&](int k, PageRenderer* renderer) {
    std::optional<PageRenderer> own;
    if (!renderer) {
      auto opened = PageRenderer::open(file, bytes);
      if (opened) own.emplace(std::move(*opened));
      renderer = own ? &*own : nullptr;
    }
    for (int page = k + 1; page <= count; page += threads) {
      {
        std::unique_lock lock(mu);
        changed.wait(lock, [&] { return stop || page < next + ahead; });
        if (stop) return;
      }
      Result<PageImage> image = Status::error("it could not be opened");
      if (renderer) {
        if (auto fault = guarded([&] { image = renderer->render(page); }))
          image = Status::error(*fault);
      }
      std::lock_guard lock(mu);
      if (stop) return;
      done.emplace(page, std::move(image));
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (int k = 0; k < threads; ++k) workers.emplace_back(work, k, k == 0 ? &*first : nullptr);

  Status status = Status::ok();
  for (int page = 1; page <= count; ++page) {
    std::unique_lock lock(mu);
    changed.wait(lock, [&] { return done.count(page) > 0; });
    Result<PageImage> image = std::move(done.at(page));
    done.erase(page);
    next = page + 1;
    changed.notify_all();
    lock.unlock();
    if (!image) {
      status = unreadable(file, image.message());
      break;
    }
    // Drawing every page reads the whole file; what was read so far leaves
    // memory now and then, so a long PDF is never resident all at once.
    if (page % kPagesHeld == 0) bytes.letGo();
    if (auto fault = guarded([&] { status = onPage(page, std::move(*image)); }))
      status = unreadable(file, *fault);
    if (!status) break;
  }
  {
    std::lock_guard lock(mu);
    stop = true;
    changed.notify_all();
  }
  for (auto& w : workers) w.join();
  return status;
}

}  // namespace dw
