// Extra: the fields of a saved record that this version does not know, or
// whose value it could not read, kept in their original order and written
// back unchanged. StrayEntries do the same for single entries of its lists.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace dw {

using Extra = nlohmann::ordered_json;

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
