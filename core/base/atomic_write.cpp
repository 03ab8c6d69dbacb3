/*
 * Both writers prepare the content under a ".saving" name beside the target, flush it, rename it
 * over the target and flush the folder. A step that fails ends the sequence with its status.
 */
#include "base/atomic_write.h"

namespace dw {

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

Status writeAtomically(FileLayer& files, const std::string& path, std::string_view bytes,
                       const std::function<void()>& beforeReplace) {
  const std::string saving = path + ".saving";
  if (auto s = files.write(saving, bytes); !s) return s;
  // Must come before the rename, or a power cut could leave the final name on incomplete bytes.
  if (auto s = files.flush(saving); !s) return s;
  if (beforeReplace) beforeReplace();
  if (auto s = files.rename(saving, path); !s) return s;
  return files.flush(folderOf(path));
}

Status replaceWithCopy(FileLayer& files, const std::string& from, const std::string& to) {
  const std::string saving = to + ".saving";
  if (files.exists(saving)) (void)files.remove(saving);  // left by an earlier failure
  if (!files.link(from, saving)) {
    auto bytes = files.read(from);
    if (!bytes) return bytes.status();
    if (auto s = files.write(saving, *bytes); !s) return s;
  }
  if (auto s = files.flush(saving); !s) return s;
  if (auto s = files.rename(saving, to); !s) return s;
  return files.flush(folderOf(to));
}

}  // namespace dw
