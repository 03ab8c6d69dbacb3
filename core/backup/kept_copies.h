// The practices restores replaced, kept in the data folder as
// "replaced-<YYYY-MM-DD-HHMMSS>/" (cases.json and the documents) so that a
// wrong restore can be undone by hand. Each takes room: the user sees them
// in "Data and backup" and may remove them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/file_layer.h"
#include "base/status.h"

namespace dw {

struct KeptCopy {
  std::string folder;  // "replaced-2026-03-02-101500"
  std::string when;    // "2 Mar 2026, 10:15", local time as the name gives it
  uint64_t bytes = 0;  // what its files take
};

// The moment a kept copy's folder name gives, as shown; nothing for a name
// that is not one.
std::optional<std::string> keptCopyMoment(const std::string& folder);

// The kept copies in the data folder, the newest first.
std::vector<KeptCopy> keptCopies(FileLayer& files);

// Removes the kept copy `folder`, all of it; refuses any name that is not a
// kept copy's.
[[nodiscard]] Status removeKeptCopy(FileLayer& files, const std::string& folder);

}  // namespace dw
