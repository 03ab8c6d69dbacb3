// The page's files, served from memory by both hosts.
#pragma once

#include <string>
#include <string_view>

namespace dw {

struct Asset {
  std::string_view contentType;  // "text/html; charset=utf-8", "font/woff2", ...
  std::string body;
};

// The asset at a URL path ("/" is "/index.html"), or nullptr.
const Asset* findAsset(std::string_view path);

// The content-security policy every page response carries: our own scripts
// and styles only, images from our origin and data URLs, no network.
std::string_view contentSecurityPolicy();

}  // namespace dw
