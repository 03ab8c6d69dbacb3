// Writing a file whole or not at all. Every file Dockwell writes goes this
// way: the bytes go to `<path>.saving`, are flushed to disk, and the file is
// renamed over `<path>` in one step; the folder is then flushed so the
// rename itself survives a power cut. Whatever happens (a full disk, a
// crash), `<path>` holds either its old content or all of the new.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/file_layer.h"
#include "base/status.h"

namespace dw {

// `beforeReplace`, when given, runs once the new bytes are safe on disk and
// before they replace the old file (storage keeps the previous version then).
Status writeAtomically(FileLayer& files, const std::string& path, std::string_view bytes,
                       const std::function<void()>& beforeReplace = {});

// Makes `to` a complete copy of the file `from`, in one step and durably:
// through `<to>.saving` (a second name for the same file where the file
// system allows, so no bytes are copied; else a copy), renamed over `to`.
Status replaceWithCopy(FileLayer& files, const std::string& from, const std::string& to);

// The folder holding `path` ("" for the data folder itself).
std::string folderOf(const std::string& path);

}  // namespace dw
