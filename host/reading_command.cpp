// dockwell inspect [--no-ocr] FILE…: reads each file with the document reading
// rules and prints one JSON line per file, naming the scanned pages whose
// words were recognised. Needs no data folder and stores nothing.
#include <cstdio>
#include <filesystem>

#include "base/file_layer.h"
#include "commands.h"
#include "documents/read_files.h"
#include "documents/reading_json.h"
#include "options.h"

namespace dw {

namespace {

// The file mapped, not read: the readers touch only what they read of it.
Result<UploadedFile> load(const std::string& path) {
  std::filesystem::path p(path);
  UploadedFile file{p.filename().string(), ""};
  auto bytes = DataFolder(p.has_parent_path() ? p.parent_path() : ".").map(file.name);
  if (!bytes) return Status::error(file.name + " could not be opened.");
  file.bytes = std::move(*bytes);
  return file;
}

}  // namespace

int runInspect(const Options& options) {
  std::vector<std::string> paths = options.args;
  ExtractOptions reading;
  reading.ocr = !takeFlag(paths, "--no-ocr");
  if (paths.empty()) {
    fputs("usage: dockwell inspect [--no-ocr] FILE...\n", stderr);
    return 2;
  }
  bool allRead = true;
  for (const auto& path : paths) {
    auto file = load(path);
    auto result = file ? readFile(*file, reading) : Result<ReadingResult>(file.status());
    allRead = allRead && result.isOk();
    std::string line = readingJson(path, result) + "\n";
    fwrite(line.data(), 1, line.size(), stdout);
    fflush(stdout);
  }
  return allRead ? 0 : 1;
}

}  // namespace dw
