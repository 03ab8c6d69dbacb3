// Extra: the fields of a saved record that this version does not know, or
// whose value it could not read, kept in their original order and written
// back unchanged. StrayEntries do the same for single entries of its lists.
// The JSON library is named here only by its forward declarations, so the
// many files that use records do not parse it.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace dw {

// One JSON value kept as it was read; empty until something is kept.
class Extra {
 public:
  Extra();
  explicit Extra(nlohmann::ordered_json value);
  Extra(const Extra& other);
  Extra(Extra&&) noexcept;
  Extra& operator=(const Extra& other);
  Extra& operator=(Extra&&) noexcept;
  ~Extra();

  // True when nothing is kept (no value, or an object without fields).
  bool empty() const;
  bool contains(const std::string& key) const;
  // The value kept; an empty object when there is none.
  const nlohmann::ordered_json& json() const;
  // The value to keep fields in, made an empty object on first use.
  nlohmann::ordered_json& fields();

  bool operator==(const Extra& other) const;

 private:
  std::unique_ptr<nlohmann::ordered_json> value_;
};

// An entry of a saved list (or map) that is not a record of its kind (a
// number where a document belongs): kept as found and written back in its
// place, so one odd entry never hides or loses the good ones beside it.
struct StrayEntry {
  size_t before = 0;  // how many good entries came before it
  std::string key;    // its key, in a map (a case's checks)
  Extra value;
  bool operator==(const StrayEntry&) const = default;
};

// The stray entries of a record's lists and maps, by the field's name.
using StrayEntries = std::map<std::string, std::vector<StrayEntry>>;

}  // namespace dw
