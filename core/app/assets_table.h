// The page's files as the build stored them, by URL path: packed with
// Brotli, or as they came where they are compressed already (fonts).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace dw {

struct PackedAsset {
  std::string_view path;  // "/index.html"
  const unsigned char* bytes;
  size_t size;
  size_t originalSize;
  bool brotli;  // false: `bytes` are the file itself
};

const std::vector<PackedAsset>& packedAssets();

}  // namespace dw
