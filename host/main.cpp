// dockwell: the desktop window, or one of the commands below.
#include <malloc.h>
#include <cstdio>
#include <cstring>

#include "commands.h"
#include "identity.h"
#include "options.h"
#include "stop_signals.h"

namespace {

// Also the manual page: the package makes it from this text with help2man,
// which reads the "Usage:" line and the indented entries under each heading.
const char* kUsage =
    "Usage: dockwell [--data-dir DIR] [--config-dir DIR] [COMMAND]\n"
    "\n"
    "Dockwell keeps a litigation practice's cases, documents, trial bundles and billing on\n"
    "this computer. With no command it opens the Dockwell window.\n"
    "\n"
    "Commands:\n"
    "  serve [--port N] [--open]\n"
    "                    the same application for a browser on this computer; prints its address\n"
    "  set-login [--user NAME --password-stdin]\n"
    "                    set the user name and password that sign in to Dockwell\n"
    "  inspect [--no-ocr] FILE...\n"
    "                    read each file with the document reading rules (scanned pages are\n"
    "                    recognised unless --no-ocr); one JSON line per file\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR    the data folder (default: Dockwell in your Documents folder)\n"
    "  --config-dir DIR  the installation's settings (default: ~/.config/dockwell)\n"
    "  --help            show this help\n"
    "  --version         print Dockwell's version\n";

}  // namespace

int main(int argc, char** argv) {
  // poppler allocates a fresh bitmap for every rendered page; keeping large
  // blocks in the heap instead of mapping them anew makes rendering ~4x faster.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);

  dw::Options options = dw::parseOptions(argc, argv);
  if (options.command == "help" ||
      (argc > 1 && (!strcmp(argv[1], "--help") || !strcmp(argv[1], "-h")))) {
    fputs(kUsage, stdout);
    return 0;
  }
  if (argc > 1 && !strcmp(argv[1], "--version")) {
    printf("dockwell %s\n", dw::kVersion);
    return 0;
  }
  for (const auto& command : dw::commands()) {
    if (options.command != command.name) continue;
    if (!command.host) dw::unblockStopSignals();
    return command.run(options);
  }
  fprintf(stderr, "dockwell: unknown command \"%s\"\n\n%s", options.command.c_str(), kUsage);
  return 2;
}
