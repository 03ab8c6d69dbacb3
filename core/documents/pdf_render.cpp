/*
 * Draws PDF pages with poppler and encodes them as JPEG. renderPages shares a file's pages among
 * worker threads, which leave finished pages in a map under a mutex; the calling thread takes them
 * out in page order and passes them to onPage. The first page in that order to fail ends the run,
 * and its error is returned.
 */
#include "documents/pdf_render.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "documents/read_limits.h"

namespace dw {

namespace {

// One compressor per thread, made once: TurboJPEG's first use is slow.
tjhandle compressor() {
  struct Handle {
    tjhandle h = tjInitCompress();
    ~Handle() { tjDestroy(h); }
  };
  // Being thread_local, the handle needs no lock and is destroyed when its thread ends.
  thread_local Handle handle;
  return handle.h;
}

Result<std::string> encodeJpeg(const poppler::image& image) {
  // With a null buffer and no flags TurboJPEG allocates the output itself, so both ways out of
  // this function must call tjFree.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  int rc = tjCompress2(compressor(), reinterpret_cast<const unsigned char*>(image.const_data()),
                       image.width(), image.bytes_per_row(), image.height(), TJPF_RGB, &out, &size,
                       TJSAMP_420, kJpegQuality, 0);
  if (rc != 0) {
    tjFree(out);
    return Status::error(std::string("JPEG encoding failed: ") + tjGetErrorStr2(compressor()));
  }
  std::string jpeg(reinterpret_cast<char*>(out), size);
  tjFree(out);
  return jpeg;
}

}  // namespace

Result<PageImage> renderPage(const PdfDocument& pdf, int page) {
  // Poppler counts pages from 0, callers from 1.
  std::unique_ptr<poppler::page> p(pdf.native().create_page(page - 1));
  if (!p) return Status::error("page " + std::to_string(page) + " is damaged");
  poppler::rectf box = p->page_rect();
  double scale = kPageScale;
  double pixels = box.width() * box.height() * scale * scale;
  // Pixels grow with the square of the scale, hence the root: a page at four times the limit is
  // drawn at half the scale.
  if (pixels > kMaxPagePixels) scale *= std::sqrt(kMaxPagePixels / pixels);

  poppler::page_renderer renderer;
  renderer.set_render_hints(poppler::page_renderer::antialiasing |
                            poppler::page_renderer::text_antialiasing);
  renderer.set_paper_color(0xFFFFFFFF);
  // Drawn without an alpha channel: the page is opaque on white anyway, and
  // poppler then skips compositing the page over its background (a quarter
  // of the time of a text page). The pixels are R, G, B in memory.
  renderer.set_image_format(poppler::image::format_rgb24);
  // At 72 dpi one point is one pixel, so `scale` is pixels per point.
  poppler::image image = renderer.render_page(p.get(), 72 * scale, 72 * scale);
  if (!image.is_valid())
    return Status::error("page " + std::to_string(page) + " could not be drawn");
  auto jpeg = encodeJpeg(image);
  if (!jpeg) return jpeg.status();
  return PageImage{image.width(), image.height(), std::move(*jpeg)};
}

Status renderPages(std::string_view file, const std::string& bytes, int threads,
                   const std::function<void(int, PageImage)>& onPage) {
  // The bytes are copied once, and every document opened below reads that one copy.
  auto shared = std::make_shared<const std::string>(bytes);
  // Opened before any thread starts: a bad file fails at once, and the page count is needed to
  // share out the work. Worker 0 then draws from this document.
  auto first = PdfDocument::open(file, shared);
  if (!first) return first.status();
  int count = first->pageCount();
  threads = std::clamp(threads, 1, count);

  std::mutex mu;
  std::condition_variable ready;
  std::map<int, Result<PageImage>> done;  // rendered pages not yet handed on
  bool stop = false;

  // Worker k draws pages k+1, k+1+threads, ... with a document of its own.
  auto work = [&](int k, PdfDocument* pdf) {
    std::optional<PdfDocument> own;
    if (!pdf) {
      auto opened = PdfDocument::open(file, shared);
      if (opened) own.emplace(std::move(*opened));
      pdf = own ? &*own : nullptr;
    }
    for (int page = k + 1; page <= count; page += threads) {
      // A worker whose document did not open still files an error for each of its pages; otherwise
      // the calling thread would wait for them forever.
      Result<PageImage> image =
          pdf ? renderPage(*pdf, page) : Result<PageImage>(Status::error("it could not be opened"));
      std::lock_guard lock(mu);
      // Checked only after drawing, so a worker told to stop first finishes the page in hand and
      // then drops it.
      if (stop) return;
      done.emplace(page, std::move(image));
      ready.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (int k = 0; k < threads; ++k) workers.emplace_back(work, k, k == 0 ? &*first : nullptr);

  Status status = Status::ok();
  for (int page = 1; page <= count && status; ++page) {
    std::unique_lock lock(mu);
    // Waits for this very page; later ones may be finished already and stay in the map until their
    // turn.
    ready.wait(lock, [&] { return done.count(page) > 0; });
    Result<PageImage> image = std::move(done.at(page));
    done.erase(page);
    // Unlocked before onPage so that workers can file pages while it runs.
    lock.unlock();
    if (!image) {
      status = unreadable(file, image.message());
      break;
    }
    onPage(page, std::move(*image));
  }
  {
    std::lock_guard lock(mu);
    stop = true;
  }
  // The workers hold references to this call's locals, so they must all end before it returns,
  // after a failure too.
  for (auto& w : workers) w.join();
  return status;
}

}  // namespace dw
