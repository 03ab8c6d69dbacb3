/*
 * Parses a request body once and reads typed arguments from it on demand. The parsed object is
 * shared and const, so copies of a Request are cheap and see the same arguments. The readers never
 * throw over a missing or mistyped argument; they fall back to an empty value.
 */
#include "shell/request.h"

#include <charconv>
#include <climits>
#include <nlohmann/json.hpp>

namespace dw {

std::optional<Request> Request::parse(std::string_view body) {
  // Without exceptions: broken JSON gives a discarded value, which fails the is_object test below.
  auto json = nlohmann::json::parse(body, nullptr, false);
  // On an object, [] adds a missing "action" as null, which is then no string.
  if (!json.is_object() || !json["action"].is_string()) return std::nullopt;
  Request r;
  r.action_ = json["action"].get<std::string>();
  r.args_ = std::make_shared<const nlohmann::json>(std::move(json));
  return r;
}

std::string Request::text(const char* name) const {
  auto it = args_->find(name);
  if (it == args_->end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();
  return "";
}

std::optional<int> Request::integer(const char* name) const {
  auto it = args_->find(name);
  if (it != args_->end() && it->is_number_integer()) {
    int64_t v = it->get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
  }
  // Numbers sent as text are taken too: "12" gives 12, while "12a", " 12" and 12.5 are refused
  // because the whole text must be used up.
  std::string t = text(name);
  int v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
  return v;
}

std::optional<std::vector<int>> Request::integers(const char* name) const {
  auto it = args_->find(name);
  if (it == args_->end() || !it->is_array()) return std::nullopt;
  std::vector<int> out;
  for (auto& v : *it) {
    // One bad entry refuses the whole list, where `list` would just skip it.
    if (!v.is_number_integer()) return std::nullopt;
    int64_t n = v.get<int64_t>();
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    out.push_back(static_cast<int>(n));
  }
  return out;
}

bool Request::flag(const char* name) const {
  auto it = args_->find(name);
  if (it == args_->end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  return it->is_string() && it->get<std::string>() == "true";
}

std::vector<std::string> Request::list(const char* name) const {
  std::vector<std::string> out;
  auto it = args_->find(name);
  if (it == args_->end() || !it->is_array()) return out;
  for (auto& item : *it)
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

}  // namespace dw
