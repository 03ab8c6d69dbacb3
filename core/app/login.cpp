/*
 * Stores one sign-in as a JSON record and checks tries against it. Both set and verify pass the
 * password through derive, so the two must keep using the same trimming, lower-casing and key
 * length, or stored hashes stop matching. Nothing is cached: verify reads the file each time, so a
 * new sign-in counts from the next try.
 */
#include "app/login.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "base/atomic_write.h"
#include "base/base64.h"
#include "base/file_layer.h"
#include "base/secure_random.h"

#include "base/plain_text.h"
#include "base/text_case.h"

namespace dw {

namespace {

constexpr int kIterations = 250000;
constexpr const char* kFile = "login.json";

// The password " Secret " is hashed as "secret". The result is 32 raw bytes, which the record
// holds as base64.
std::string derive(std::string_view password, std::string_view salt, int iterations) {
  std::string normal = lowerText(trim(password));
  std::string key(32, '\0');
  PKCS5_PBKDF2_HMAC(normal.data(), static_cast<int>(normal.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()),
                    static_cast<int>(salt.size()), iterations, EVP_sha256(),
                    static_cast<int>(key.size()), reinterpret_cast<unsigned char*>(key.data()));
  return key;
}

}  // namespace

Status Login::set(std::string_view user, std::string_view password) const {
  std::string name(trim(user));
  if (name.empty()) return Status::error("The user name cannot be empty.");
  if (trim(password).empty()) return Status::error("The password cannot be empty.");
  // A new salt on every call makes the same password give a different hash each time it is set.
  std::string salt(16, '\0');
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
  // Parsing without exceptions turns broken text into a value that is not an object. That test
  // must come first below, since looking up a key in an array or a string would throw; a missing
  // key reads as null and fails its own type test.
  nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
  if (!record.is_object() || !record["user"].is_string() || !record["salt"].is_string() ||
      !record["hash"].is_string() || !record["iterations"].is_number_integer())
    return false;
  // The count comes from the record, not from kIterations, so a sign-in set with another count
  // still verifies. The upper bound keeps a damaged record from tying up the caller for very long.
  int iterations = record["iterations"].get<int>();
  if (iterations < 1 || iterations > 10'000'000) return false;
  std::string salt, expected;
  if (!unbase64(record["salt"].get<std::string>(), salt) ||
      !unbase64(record["hash"].get<std::string>(), expected))
    return false;
  // The hash is derived before the name is looked at, so a wrong user name costs as much time as a
  // wrong password.
  std::string actual = derive(password, salt, iterations);
  bool userOk = lowerText(trim(user)) == lowerText(trim(record["user"].get<std::string>()));
  // The lengths must agree before the comparison, which reads actual.size() bytes from both and
  // takes the same time wherever they differ.
  bool passOk = expected.size() == actual.size() &&
                CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
  return userOk && passOk;
}

}  // namespace dw
