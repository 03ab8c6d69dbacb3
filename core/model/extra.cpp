/*
 * Holds one optional JSON value behind a pointer, where null means that nothing is kept and reads
 * as a shared empty object.
 */
#include "model/extra.h"

#include <nlohmann/json.hpp>

namespace dw {

namespace {

const nlohmann::ordered_json& emptyObject() {
  static const nlohmann::ordered_json none = nlohmann::ordered_json::object();
  return none;
}

}  // namespace

// Defined here, where the JSON type is complete, because destroying the unique_ptr needs its full
// definition.
Extra::Extra() = default;
Extra::Extra(nlohmann::ordered_json value)
    : value_(std::make_unique<nlohmann::ordered_json>(std::move(value))) {}
Extra::Extra(const Extra& other)
    : value_(other.value_ ? std::make_unique<nlohmann::ordered_json>(*other.value_) : nullptr) {}
Extra::Extra(Extra&&) noexcept = default;
Extra& Extra::operator=(const Extra& other) {
  // The copy is made before the swap, so if copying throws, the old value is still in place.
  if (this != &other) Extra(other).value_.swap(value_);
  return *this;
}
Extra& Extra::operator=(Extra&&) noexcept = default;
Extra::~Extra() = default;

bool Extra::empty() const {
  return !value_ || (value_->is_object() && value_->empty());
}

bool Extra::contains(const std::string& key) const {
  return value_ && value_->is_object() && value_->contains(key);
}

const nlohmann::ordered_json& Extra::json() const {
  return value_ ? *value_ : emptyObject();
}

nlohmann::ordered_json& Extra::fields() {
  if (!value_) value_ = std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object());
  return *value_;
}

// Compares through json(), so an Extra without a value equals one that holds an empty object.
bool Extra::operator==(const Extra& other) const {
  return json() == other.json();
}

}  // namespace dw
