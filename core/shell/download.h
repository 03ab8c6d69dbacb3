// Handing the user a file to keep (a backup, a calendar, a Word draft). An
// action puts a Download in its Reply; App keeps it under a token and the
// page hands it to its host: the desktop window asks where to save it with
// the Save As dialog and writes it there, a browser downloads it. The host
// then tells App how it went (SaveOutcome), and App shows "Saved <name>" or
// why it failed, and runs the action named in `then` only when it was saved.
#pragma once

#include <string>
#include <variant>

namespace dw {

// A finished file in the data folder (a backup, in its temporary area).
struct DataFile {
  std::string path;
};

struct Download {
  std::string name;  // the suggested file name
  // The content: text made in memory, or a file, which is removed once
  // handed over.
  std::variant<std::string, DataFile> content;
  // An action run, as if the page had sent it, once the file was saved.
  std::string then;
  // For the printer instead: the window prints it through the print dialog.
  bool print = false;
};

struct SaveOutcome {
  enum Kind { saved, cancelled, failed };
  Kind kind = saved;
  std::string error;  // for `failed`: the host's description of the failure
};

}  // namespace dw
