// dockwell inspect FILE…: reads each file with the document reading rules and
// prints one JSON line per file. Needs no data folder and stores nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands.h"
#include "documents/read_files.h"
#include "documents/reading_json.h"

namespace dw {

namespace {

Result<UploadedFile> load(const std::string& path) {
  UploadedFile file{std::filesystem::path(path).filename().string(), ""};
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path))
    return Status::error(file.name + " could not be opened.");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  file.bytes = std::move(bytes).str();
  return file;
}

}  // namespace

int runInspect(const Options& options) {
  if (options.args.empty()) {
    fputs("usage: dockwell inspect FILE...\n", stderr);
    return 2;
  }
  bool allRead = true;
  for (const auto& path : options.args) {
    auto file = load(path);
    auto result = file ? readFile(*file) : Result<ReadingResult>(file.status());
    allRead = allRead && result.isOk();
    std::string line = readingJson(path, result) + "\n";
    fwrite(line.data(), 1, line.size(), stdout);
    fflush(stdout);
  }
  return allRead ? 0 : 1;
}

}  // namespace dw
