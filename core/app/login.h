// The installation's sign-in: a user name and a salted PBKDF2-SHA-256 hash of
// the trimmed, lower-cased password, in login.json in the config folder
// (mode 0600). The password itself is never stored. There is no built-in
// login: until one is set, nobody can sign in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/status.h"

namespace dw {

class Login {
 public:
  explicit Login(std::filesystem::path configDir) : dir_(std::move(configDir)) {}

  // Sets (or replaces) the sign-in.
  Status set(std::string_view user, std::string_view password) const;

  // True when both match the configured sign-in: each trimmed, compared
  // without regard to letter case.
  bool verify(std::string_view user, std::string_view password) const;

  bool configured() const;
  std::filesystem::path file() const { return dir_ / "login.json"; }

 private:
  std::filesystem::path dir_;
};

}  // namespace dw
