/*
 * Turns bytes into Base64 and back in pieces of any size. The encoder works on groups of three
 * bytes and holds up to two between calls; the decoder gathers four sextets in quad_ and carries
 * an unfinished group over. Output reaches the sink at the end of an add, and finish must follow
 * the last add to deal with the incomplete group.
 */
#include "base/base64.h"

#include <array>

namespace dw {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The reverse of kAlphabet; -1 marks a character outside it.
constexpr std::array<signed char, 256> kValues = [] {
  std::array<signed char, 256> v{};
  v.fill(-1);
  for (int i = 0; i < 64; ++i)
    v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  return v;
}();

// Three bytes make four sextets: "Man" (77, 97, 110) gives 19, 22, 5 and 46, written "TWFu".
void encodeGroup(const unsigned char* in, std::string& out) {
  out += kAlphabet[in[0] >> 2];
  out += kAlphabet[((in[0] & 3) << 4) | (in[1] >> 4)];
  out += kAlphabet[((in[1] & 15) << 2) | (in[2] >> 6)];
  out += kAlphabet[in[2] & 63];
}

}  // namespace

void Base64Encoder::add(std::string_view text) {
  auto bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size(), at = 0;
  buffer_.clear();
  // Fills the group left by the previous call first, so the bytes keep their order; stops once it
  // is written or the text runs out.
  while (heldCount_ > 0 && heldCount_ < 3 && at < n) {
    if (heldCount_ == 2) {
      unsigned char group[3] = {held_[0], held_[1], bytes[at++]};
      encodeGroup(group, buffer_);
      heldCount_ = 0;
    } else {
      held_[heldCount_++] = bytes[at++];
    }
  }
  buffer_.reserve(buffer_.size() + (n - at) / 3 * 4 + 4);
  for (; at + 3 <= n; at += 3) encodeGroup(bytes + at, buffer_);
  while (at < n) held_[heldCount_++] = bytes[at++];
  if (!buffer_.empty()) out_(buffer_);
}

void Base64Encoder::finish() {
  if (heldCount_ == 0) return;
  // Absent bytes count as zero, and the characters they alone produced become '='. "M" encodes as
  // "TQAA" and leaves as "TQ==".
  unsigned char group[3] = {held_[0], heldCount_ == 2 ? held_[1] : static_cast<unsigned char>(0),
                            0};
  std::string tail;
  encodeGroup(group, tail);
  tail[3] = '=';
  if (heldCount_ == 1) tail[2] = '=';
  heldCount_ = 0;
  out_(tail);
}

bool Base64Decoder::add(std::string_view text) {
  buffer_.clear();
  buffer_.reserve(text.size() / 4 * 3 + 3);
  for (char c : text) {
    if (c == '=') {
      // Padding ends the text: "xx==" or "xxx=".
      if (count_ + padding_ < 2 || count_ + padding_ >= 4) return false;
      ++padding_;
      continue;
    }
    int v = kValues[static_cast<unsigned char>(c)];
    if (v < 0 || padding_ > 0) return false;
    quad_ = (quad_ << 6) | static_cast<unsigned>(v);
    if (++count_ == 4) {
      buffer_ += static_cast<char>(quad_ >> 16);
      buffer_ += static_cast<char>((quad_ >> 8) & 0xff);
      buffer_ += static_cast<char>(quad_ & 0xff);
      quad_ = 0;
      count_ = 0;
    }
  }
  if (!buffer_.empty()) out_(buffer_);
  return true;
}

bool Base64Decoder::finish() {
  if (count_ == 0) return padding_ == 0;
  if (count_ + padding_ != 4) return false;
  std::string tail;
  // Moves the sextets to where a full group has them. For "TQ==" the two give 1232, shifted left
  // by 12 bits, and the top byte is 77, "M".
  unsigned q = quad_ << (6 * (4 - count_));
  tail += static_cast<char>(q >> 16);
  if (count_ == 3) tail += static_cast<char>((q >> 8) & 0xff);
  count_ = padding_ = 0;
  quad_ = 0;
  out_(tail);
  return true;
}

std::string base64(std::string_view bytes) {
  std::string out;
  Base64Encoder e([&](std::string_view s) { out += s; });
  e.add(bytes);
  e.finish();
  return out;
}

// When finish is what fails, out keeps the whole groups already decoded.
bool unbase64(std::string_view text, std::string& out) {
  out.clear();
  Base64Decoder d([&](std::string_view s) { out += s; });
  return d.add(text) && d.finish();
}

}  // namespace dw
