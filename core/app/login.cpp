#include "app/login.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "base/atomic_write.h"
#include "base/file_layer.h"
#include "base/secure_random.h"

#include "base/plain_text.h"
#include "base/text_case.h"

namespace dw {

namespace {

constexpr int kIterations = 250000;
constexpr const char* kFile = "login.json";

std::string base64(const std::vector<unsigned char>& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                          static_cast<int>(bytes.size()));
  out.resize(n);
  return out;
}

std::vector<unsigned char> unbase64(const std::string& text) {
  std::vector<unsigned char> out(3 * text.size() / 4 + 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  if (n < 0) return {};
  size_t pad = 0;
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++pad;
  out.resize(static_cast<size_t>(n) - std::min<size_t>(pad, static_cast<size_t>(n)));
  return out;
}

std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations) {
  std::string normal = lowerText(trim(password));
  std::vector<unsigned char> key(32);
  PKCS5_PBKDF2_HMAC(normal.data(), static_cast<int>(normal.size()), salt.data(),
                    static_cast<int>(salt.size()), iterations, EVP_sha256(),
                    static_cast<int>(key.size()), key.data());
  return key;
}

}  // namespace

Status Login::set(std::string_view user, std::string_view password) const {
  std::string name(trim(user));
  if (name.empty()) return Status::error("The user name cannot be empty.");
  if (trim(password).empty()) return Status::error("The password cannot be empty.");
  std::vector<unsigned char> salt(16);
  secureRandom(salt.data(), salt.size());
  nlohmann::json record = {{"user", name},
                           {"algorithm", "PBKDF2-HMAC-SHA-256"},
                           {"iterations", kIterations},
                           {"salt", base64(salt)},
                           {"hash", base64(derive(password, salt, kIterations))}};
  DataFolder folder(dir_);
  if (auto s = folder.makeDirs(""); !s) return Status::error(dir_.string() + ": " + s.message());
  if (auto s = writeAtomically(folder, kFile, record.dump(2) + "\n"); !s)
    return Status::error(dir_.string() + "/" + s.message());
  return Status::ok();
}

bool Login::configured() const {
  std::error_code ec;
  return std::filesystem::exists(file(), ec);
}

bool Login::verify(std::string_view user, std::string_view password) const {
  DataFolder folder(dir_);
  auto text = folder.read(kFile);
  if (!text) return false;
  nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
  if (!record.is_object() || !record["user"].is_string() || !record["salt"].is_string() ||
      !record["hash"].is_string() || !record["iterations"].is_number_integer())
    return false;
  int iterations = record["iterations"].get<int>();
  if (iterations < 1 || iterations > 10'000'000) return false;
  auto salt = unbase64(record["salt"].get<std::string>());
  auto expected = unbase64(record["hash"].get<std::string>());
  auto actual = derive(password, salt, iterations);
  bool userOk = lowerText(trim(user)) == lowerText(trim(record["user"].get<std::string>()));
  bool passOk = expected.size() == actual.size() &&
                CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
  return userOk && passOk;
}

}  // namespace dw
