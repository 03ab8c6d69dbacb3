// Putting an opened backup's documents into the data folder, all or none,
// and keeping the practice they replace aside so a wrong restore can be
// undone by hand.
#pragma once

#include <string>
#include <vector>

#include "base/file_layer.h"
#include "base/status.h"
#include "base/temporary_file.h"

namespace dw {

// The practice a restore replaces: its JSON text and its documents' ids.
struct ReplacedPractice {
  std::string json;
  std::vector<std::string> documentIds;
};

// The folder, in the data folder, that keeps the practice a restore made at
// `now` replaces: "replaced-<YYYY-MM-DD-HHMMSS>" in local time.
std::string replacedFolderName(int64_t now);

// Writes every document of the opened backup's `payload` aside (in
// `aside`, a folder of the data folder's temporary area), then keeps
// `replaced` in `keptFolder` (its cases.json and a copy of each of its
// document files), then moves the written documents into documents/. A
// document that cannot be written, or a practice that cannot be kept,
// stops it before anything in documents/ changed, with the files it wrote
// removed again. Documents whose ids are not UUIDs cannot be stored: their
// ids are answered, for the user to be told.
[[nodiscard]] Result<std::vector<std::string>> restoreDocuments(FileLayer& files,
                                                                const TemporaryFile& payload,
                                                                const std::string& aside,
                                                                const ReplacedPractice& replaced,
                                                                const std::string& keptFolder);

}  // namespace dw
