// SaveDialog: the desktop window's way to hand the user a file (a download,
// shell/download.h). The page posts the download's token to /save/<token>;
// the host shows GTK's Save As dialog over the window with the suggested
// name filled in, writes the file to the chosen path, wherever it lies (the
// chosen folder is made writable for that one file), and tells App how it
// went. The route is answered on a worker thread, which waits while the
// dialog, on the main thread, is open.
#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/router.h"

namespace dw {

class SaveDialog {
 public:
  explicit SaveDialog(App& app) : app_(app) {}
  SaveDialog(const SaveDialog&) = delete;
  SaveDialog& operator=(const SaveDialog&) = delete;

  void addRoutes(Router& router);
  // Main thread: the window the dialog belongs to.
  void setParent(GtkWindow* window) { parent_ = window; }
  // Main thread, as the window closes: an open dialog counts as cancelled,
  // and none opens any more, so no worker is left waiting.
  void close();

 private:
  struct Ask;
  // Any thread but the main one: the path the user chose, or nothing.
  std::optional<std::filesystem::path> ask(const std::string& name);
  static gboolean show(gpointer data);
  static void onResponse(GtkNativeDialog* chooser, gint response, gpointer data);
  void answer(const std::shared_ptr<Ask>& ask, std::optional<std::filesystem::path> path);

  App& app_;
  GtkWindow* parent_ = nullptr;
  std::mutex mu_;
  bool closed_ = false;                     // guarded by mu_
  std::vector<std::shared_ptr<Ask>> open_;  // guarded by mu_: asks not yet answered
};

// Writes `download` (its file, if it has one, in `data`) to `path` whole or
// not at all: through `<path>.saving`, renamed over any file of that name.
Status writeDownload(const std::filesystem::path& path, const Download& download, FileLayer& data);

}  // namespace dw
