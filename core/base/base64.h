// Base64 (the standard alphabet, with padding), made and read piece by piece
// (a backup's documents need never be held encoded in memory whole) or whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dw {

using Sink = std::function<void(std::string_view)>;

class Base64Encoder {
 public:
  explicit Base64Encoder(Sink out) : out_(std::move(out)) {}
  void add(std::string_view bytes);
  // Writes what is left, padded.
  void finish();

 private:
  Sink out_;
  unsigned char held_[2] = {};
  size_t heldCount_ = 0;
  std::string buffer_;
};

class Base64Decoder {
 public:
  explicit Base64Decoder(Sink out) : out_(std::move(out)) {}
  // False when `text` holds anything but the alphabet and end padding.
  [[nodiscard]] bool add(std::string_view text);
  // False when the text stopped part-way through a group.
  [[nodiscard]] bool finish();

 private:
  Sink out_;
  unsigned quad_ = 0;
  int count_ = 0;    // sextets in quad_
  int padding_ = 0;  // '=' seen: nothing may follow
  std::string buffer_;
};

// The whole of `bytes` encoded, and decoded (nothing for text that is not Base64).
std::string base64(std::string_view bytes);
bool unbase64(std::string_view text, std::string& out);

}  // namespace dw
