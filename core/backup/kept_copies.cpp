/*
 * Lists and removes the folders that hold replaced data, with the folder's name as the only record
 * of when each was made. Listing and removal both go through `keptCopyMoment`, so a folder whose
 * name does not parse is neither shown nor deleted.
 */
#include "backup/kept_copies.h"

#include <algorithm>

#include "base/dates.h"

namespace dw {

namespace {

constexpr std::string_view kPrefix = "replaced-";

// The bytes of a file, or of everything in a folder.
uint64_t bytesOf(FileLayer& files, const std::string& path) {
  // An empty list is taken to mean a file; where no size can be had either, it counts as 0.
  auto names = files.list(path);
  if (names.empty()) {
    auto size = files.size(path);
    return size ? *size : 0;
  }
  uint64_t total = 0;
  for (const auto& name : names) total += bytesOf(files, path + "/" + name);
  return total;
}

}  // namespace

std::optional<std::string> keptCopyMoment(const std::string& folder) {
  // replaced-YYYY-MM-DD-HHMMSS
  if (folder.size() != kPrefix.size() + 17 || !folder.starts_with(kPrefix)) return std::nullopt;
  std::string_view rest = std::string_view(folder).substr(kPrefix.size());
  auto date = parseIsoDate(rest.substr(0, 10));
  std::string_view time = rest.substr(11);
  // The parts are digits of equal length, so comparing them as text orders them as numbers. The
  // length check above keeps every index in range.
  if (!date || rest[10] != '-' || time.find_first_not_of("0123456789") != std::string_view::npos ||
      time.substr(0, 2) > "23" || time.substr(2, 2) > "59" || time.substr(4, 2) > "59")
    return std::nullopt;
  return fmtDate(iso(*date)) + ", " + std::string(time.substr(0, 2)) + ":" +
         std::string(time.substr(2, 2));
}

std::vector<KeptCopy> keptCopies(FileLayer& files) {
  std::vector<KeptCopy> kept;
  for (const auto& name : files.list(""))
    if (auto when = keptCopyMoment(name)) kept.push_back({name, *when, bytesOf(files, name)});
  // The names sort by their moment.
  std::sort(kept.begin(), kept.end(),
            [](const KeptCopy& a, const KeptCopy& b) { return a.folder > b.folder; });
  return kept;
}

Status removeKeptCopy(FileLayer& files, const std::string& folder) {
  // The name is checked first, so that no other path reaches `removeAll`.
  if (!keptCopyMoment(folder) || !files.exists(folder))
    return Status::error("That kept copy is no longer there.");
  return removeAll(files, folder);
}

}  // namespace dw
