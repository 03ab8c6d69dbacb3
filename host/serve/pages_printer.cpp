/*
 * Adds a route that turns a posted HTML body into a PDF by starting this same executable again
 * with other arguments. The handler takes the token from the path, forms both file names under the
 * data folder and blocks its thread until the child exits. Only the exit status comes back; the
 * PDF stays on disk.
 */
#include "serve/pages_printer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <string>

extern char** environ;

namespace dw {

namespace {

// The largest page HTML taken: a thousand pages of dense text and tables
// are well under it.
constexpr size_t kMaxPagesHtml = size_t{512} << 20;

// Runs this program's print-pages on `html`, writing `pdf`; whether it did.
bool printPages(const std::string& html, const std::string& pdf) {
  pid_t pid;
  const char* argv[] = {"dockwell", "print-pages", html.c_str(), pdf.c_str(), nullptr};
  // posix_spawn returns an error number, so nonzero means there is no child to wait for.
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, const_cast<char**>(argv), environ))
    return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  // A child ended by a signal has no exit status and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

void addPagesPrinter(Router& router, const std::filesystem::path& dataDir) {
  router.add({"POST", "/print-pdf/", Access::signedIn, kMaxPagesHtml,
              [dataDir](const HttpRequest& req) {
                std::string token = req.path.substr(std::string_view("/print-pdf/").size());
                // Exactly 32 lowercase hex digits: no slash or dot can get into the file name
                // below and lead out of tmp.
                bool hex = token.size() == 32 &&
                           token.find_first_not_of("0123456789abcdef") == std::string::npos;
                if (!hex || req.bodyFile.empty()) return HttpResponse::notFound();
                std::string pdf = (dataDir / "tmp" / ("print-" + token + ".pdf")).string();
                bool printed = printPages((dataDir / req.bodyFile).string(), pdf);
                return printed ? HttpResponse::json("{}")
                               : HttpResponse::error(500, "The pages could not be printed.");
              },
              "text/html", true});
}

}  // namespace dw
