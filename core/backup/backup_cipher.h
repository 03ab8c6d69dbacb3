// The backup's cryptography: a 256-bit key from the password by
// PBKDF2-HMAC-SHA-256 (250,000 iterations, 16-byte salt), and AES-256-GCM
// with a 12-byte IV, no additional data and the 16-byte tag appended to the
// ciphertext, as the Web Crypto API makes and reads it. Both directions
// work piece by piece.
#pragma once

#include <openssl/evp.h>

#include <array>
#include <string>
#include <string_view>

#include "base/base64.h"
#include "base/status.h"

namespace dw {

constexpr int kBackupIterations = 250000;
constexpr size_t kSaltBytes = 16, kIvBytes = 12, kTagBytes = 16;

using BackupKey = std::array<unsigned char, 32>;

// The password's UTF-8 bytes as typed: not trimmed, not normalised.
BackupKey deriveKey(std::string_view password, std::string_view salt);

// Encrypts what it is given; `finish` appends the tag.
class GcmSealer {
 public:
  GcmSealer(const BackupKey& key, std::string_view iv, Sink out);
  ~GcmSealer();
  GcmSealer(const GcmSealer&) = delete;
  GcmSealer& operator=(const GcmSealer&) = delete;
  [[nodiscard]] Status add(std::string_view plain);
  [[nodiscard]] Status finish();

 private:
  EVP_CIPHER_CTX* ctx_;
  Sink out_;
  std::string buffer_;
};

// Decrypts what it is given, the last 16 bytes being the tag. Everything it
// passes on is unproven until `finish` says the tag matches.
class GcmOpener {
 public:
  GcmOpener(const BackupKey& key, std::string_view iv, Sink out);
  ~GcmOpener();
  GcmOpener(const GcmOpener&) = delete;
  GcmOpener& operator=(const GcmOpener&) = delete;
  [[nodiscard]] bool add(std::string_view sealed);
  // True when the tag proves the whole was made with this key and IV.
  [[nodiscard]] bool finish();

 private:
  EVP_CIPHER_CTX* ctx_;
  Sink out_;
  std::string held_;  // the last bytes seen: the tag, once all has come
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace dw
