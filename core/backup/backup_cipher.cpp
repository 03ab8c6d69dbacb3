/*
 * Turns a password into a key and runs OpenSSL's GCM cipher over data that comes in pieces. Sealer
 * and opener each own one cipher context and share `update`, which hands every output piece to the
 * sink given at construction. The order is construct, `add` as often as needed, then `finish`
 * once: sealing sends the tag out last, opening checks it there. Plain text therefore reaches the
 * opener's sink before it is proven.
 */
#include "backup/backup_cipher.h"

#include <openssl/err.h>

#include <cstdlib>

namespace dw {

namespace {

const unsigned char* bytesOf(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Takes the oldest entry off this thread's OpenSSL error queue, so it must run on the thread of
// the failed call, before other OpenSSL work.
Status cryptoFailure() {
  char text[256];
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  return Status::error(std::string("the encryption failed (") + text + ").");
}

EVP_CIPHER_CTX* newContext() {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) std::abort();  // out of memory
  return ctx;
}

// Runs the cipher over `in` into `buffer`, then hands it on.
bool update(EVP_CIPHER_CTX* ctx, bool encrypt, std::string_view in, std::string& buffer,
            const Sink& out) {
  constexpr size_t kStep = 1 << 20;  // EVP takes an int length
  while (!in.empty()) {
    std::string_view part = in.substr(0, kStep);
    // EVP may write up to a block more than it is given, hence the 16 spare bytes. The sink gets a
    // view into this buffer, which the next round overwrites, so it must use or copy the bytes
    // during the call.
    buffer.resize(part.size() + 16);
    int n = 0;
    int ok = encrypt ? EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(buffer.data()), &n,
                                         bytesOf(part), static_cast<int>(part.size()))
                     : EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(buffer.data()), &n,
                                         bytesOf(part), static_cast<int>(part.size()));
    if (!ok) return false;
    if (n > 0) out(std::string_view(buffer.data(), static_cast<size_t>(n)));
    in.remove_prefix(part.size());
  }
  return true;
}

}  // namespace

BackupKey deriveKey(std::string_view password, std::string_view salt) {
  BackupKey key{};
  if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), bytesOf(salt),
                         static_cast<int>(salt.size()), kBackupIterations, EVP_sha256(),
                         static_cast<int>(key.size()), key.data()))
    std::abort();  // only memory running out makes this fail
  return key;
}

GcmSealer::GcmSealer(const BackupKey& key, std::string_view iv, Sink out)
    : ctx_(newContext()), out_(std::move(out)) {
  // The order matters: the cipher must be chosen before an IV length can be set, and the length
  // must stand before the IV itself is read in the last call.
  EVP_EncryptInit_ex(ctx_, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
  EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv.size()), nullptr);
  EVP_EncryptInit_ex(ctx_, nullptr, nullptr, key.data(), bytesOf(iv));
}

GcmSealer::~GcmSealer() {
  EVP_CIPHER_CTX_free(ctx_);
}

Status GcmSealer::add(std::string_view plain) {
  return update(ctx_, true, plain, buffer_, out_) ? Status::ok() : cryptoFailure();
}

Status GcmSealer::finish() {
  unsigned char rest[16];
  int n = 0;
  if (!EVP_EncryptFinal_ex(ctx_, rest, &n)) return cryptoFailure();
  if (n > 0) out_(std::string_view(reinterpret_cast<char*>(rest), static_cast<size_t>(n)));
  // The tag covers everything added, so it can be fetched only after the final call above.
  char tag[kTagBytes];
  if (!EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag)) return cryptoFailure();
  out_(std::string_view(tag, kTagBytes));
  return Status::ok();
}

GcmOpener::GcmOpener(const BackupKey& key, std::string_view iv, Sink out)
    : ctx_(newContext()), out_(std::move(out)) {
  EVP_DecryptInit_ex(ctx_, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
  EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv.size()), nullptr);
  EVP_DecryptInit_ex(ctx_, nullptr, nullptr, key.data(), bytesOf(iv));
}

GcmOpener::~GcmOpener() {
  EVP_CIPHER_CTX_free(ctx_);
}

bool GcmOpener::add(std::string_view sealed) {
  if (failed_) return false;
  // The tag is the last 16 bytes of the whole, which only the end shows:
  // hold back 16 bytes and decrypt the rest.
  held_.append(sealed);
  // With two pieces of 10 bytes, the first is just held; the second makes 20, of which 4 are
  // decrypted and 16 stay held.
  if (held_.size() <= kTagBytes) return true;
  size_t ready = held_.size() - kTagBytes;
  failed_ = !update(ctx_, false, std::string_view(held_).substr(0, ready), buffer_, out_);
  held_.erase(0, ready);
  return !failed_;
}

bool GcmOpener::finish() {
  // Fewer than 16 bytes in all cannot contain a whole tag.
  if (failed_ || held_.size() != kTagBytes) return false;
  // The expected tag must be set before the final call, which compares it with the computed one.
  if (!EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_SET_TAG, kTagBytes, held_.data())) return false;
  unsigned char rest[16];
  int n = 0;
  if (EVP_DecryptFinal_ex(ctx_, rest, &n) <= 0) return false;
  if (n > 0) out_(std::string_view(reinterpret_cast<char*>(rest), static_cast<size_t>(n)));
  return true;
}

}  // namespace dw
