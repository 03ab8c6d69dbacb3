// Status and Result: the outcome of an operation that can fail, carrying the
// failure's description in words a user can read ("cases.json.saving: No
// space left on device"). Callers propagate them; nothing throws across
// module boundaries.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace dw {

class [[nodiscard]] Status {
 public:
  static Status ok() { return Status(); }
  static Status error(std::string message) { return Status(std::move(message)); }

  bool isOk() const { return !message_; }
  explicit operator bool() const { return isOk(); }
  const std::string& message() const {
    static const std::string none;
    return message_ ? *message_ : none;
  }

 private:
  Status() = default;
  explicit Status(std::string m) : message_(std::move(m)) {}
  std::optional<std::string> message_;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}             // NOLINT: implicit on purpose
  Result(Status failure) : failure_(std::move(failure)) {}  // NOLINT

  bool isOk() const { return value_.has_value(); }
  explicit operator bool() const { return isOk(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const std::string& message() const { return failure_.message(); }
  Status status() const { return isOk() ? Status::ok() : failure_; }

 private:
  std::optional<T> value_;
  Status failure_ = Status::ok();
};

}  // namespace dw
