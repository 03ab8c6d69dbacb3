// Handing the user a file to keep (a backup, a calendar, a Word draft). An
// action puts a Download in its Reply; App keeps it under a token and the
// page hands it to its host: the desktop window asks where to save it with
// the Save As dialog and writes it there, a browser downloads it. The host
// then tells App how it went (SaveOutcome), and App shows "Saved <name>" or
// why it failed, and runs the action named in `then` only when it was saved.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace dw {

struct Download {
  std::string name;  // the suggested file name
  // The content: text made in memory, or a finished file in the data
  // folder's temporary area (a backup), which is removed once handed over.
  std::variant<std::string, std::filesystem::path> content;
  // An action run, as if the page had sent it, once the file was saved.
  std::string then;
};

struct SaveOutcome {
  enum Kind { saved, cancelled, failed };
  Kind kind = saved;
  std::string error;  // for `failed`: the host's description of the failure
};

}  // namespace dw
