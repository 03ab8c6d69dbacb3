// The page's files as the build packed them (Brotli), by URL path.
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
};

const std::vector<PackedAsset>& packedAssets();

}  // namespace dw
