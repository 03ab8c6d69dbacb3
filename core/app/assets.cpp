/*
 * Decodes the page files built into the program once and answers lookups by URL path from memory.
 * The first findAsset call runs unpackAll over the whole table, giving each file a content type
 * from its ending; later calls only search the finished map. A file that fails to decode is left
 * out, so looking it up gives nullptr.
 */
#include "app/assets.h"

#include <brotli/decode.h>

#include <cstdio>
#include <map>

#include "app/assets_table.h"

namespace dw {

namespace {

std::string_view typeFor(std::string_view path) {
  auto ends = [&](std::string_view ext) { return path.ends_with(ext); };
  if (ends(".html")) return "text/html; charset=utf-8";
  if (ends(".css")) return "text/css; charset=utf-8";
  if (ends(".js")) return "text/javascript; charset=utf-8";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".woff2")) return "font/woff2";
  if (ends(".png")) return "image/png";
  if (ends(".json") || ends(".webmanifest")) return "application/json";
  return "application/octet-stream";
}

std::map<std::string_view, Asset> unpackAll() {
  std::map<std::string_view, Asset> assets;
  for (auto& packed : packedAssets()) {
    if (!packed.brotli) {
      assets.emplace(packed.path,
                     Asset{typeFor(packed.path),
                           std::string(reinterpret_cast<const char*>(packed.bytes), packed.size)});
      continue;
    }
    std::string body(packed.originalSize, '\0');
    // The decoder reads the room available from size and leaves the decoded length there, so a
    // result shorter than originalSize is refused just as a failed decode is.
    size_t size = body.size();
    if (BrotliDecoderDecompress(packed.size, packed.bytes, &size,
                                reinterpret_cast<uint8_t*>(body.data())) !=
            BROTLI_DECODER_RESULT_SUCCESS ||
        size != body.size()) {
      // Left out: the page then misses one file, and without its index.html
      // the window says the program was built without its page.
      fprintf(stderr, "dockwell: the embedded file %.*s is damaged\n",
              static_cast<int>(packed.path.size()), packed.path.data());
      continue;
    }
    assets.emplace(packed.path, Asset{typeFor(packed.path), std::move(body)});
  }
  return assets;
}

}  // namespace

const Asset* findAsset(std::string_view path) {
  // Filled on first use and never changed after, so the pointers handed out, and views of their
  // bodies, stay good for the rest of the run.
  static const std::map<std::string_view, Asset> assets = unpackAll();
  if (path == "/") path = "/index.html";
  auto it = assets.find(path);
  return it == assets.end() ? nullptr : &it->second;
}

std::string_view contentSecurityPolicy() {
  return "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
         "img-src 'self' data: blob:; font-src 'self'; connect-src 'self'; object-src 'none'; "
         "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

}  // namespace dw
