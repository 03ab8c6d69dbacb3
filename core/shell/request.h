// One request of the page: an action name and its arguments, read from the
// JSON body of POST /rpc. Arguments are read as text; anything missing or of
// another type reads as empty.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class Request {
 public:
  // nullopt when the body is not a JSON object with a text "action".
  static std::optional<Request> parse(std::string_view body);

  const std::string& action() const { return action_; }
  std::string text(const char* name) const;
  std::optional<int> integer(const char* name) const;
  // A list of whole numbers; nullopt when it is missing or holds anything else.
  std::optional<std::vector<int>> integers(const char* name) const;
  bool flag(const char* name) const;
  // A list of texts; its other entries, and anything but a list, read as none.
  std::vector<std::string> list(const char* name) const;

 private:
  std::string action_;
  std::shared_ptr<const nlohmann::json> args_;  // an object, set by parse
};

}  // namespace dw
