// DroppedFiles: the files of the last drop on the web view. WebKitGTK shows a
// page the drop event but, since the fix for CVE-2025-13947, not the dropped
// files themselves (dataTransfer.files is empty). The host watches the drag
// as it passes, without taking it from the page, and remembers the local
// files a drop from another application carried; the page then asks for them
// through two routes it adds to the Router:
//   GET /dropped      [{"name": "writ.pdf", "size": 48213}, ...]
//   GET /dropped/<n>  the bytes of the n-th of them
// Drags that start in the page itself are ignored: a page can name any path
// in a drag's URI list, the user cannot be said to have chosen it. The drag
// is watched on the main thread; the routes are answered on any thread.
#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "app/router.h"

namespace dw {

class DroppedFiles {
 public:
  DroppedFiles() = default;
  ~DroppedFiles() { g_weak_ref_clear(&passingDrag_); }
  DroppedFiles(const DroppedFiles&) = delete;
  DroppedFiles& operator=(const DroppedFiles&) = delete;

  void watch(GtkWidget* view);
  void addRoutes(Router& router);
  std::vector<std::filesystem::path> last() const;

 private:
  static void onDataReceived(GtkWidget*, GdkDragContext* context, gint, gint,
                             GtkSelectionData* data, guint, guint, DroppedFiles* self);
  static gboolean onDrop(GtkWidget*, GdkDragContext* context, gint, gint, guint,
                         DroppedFiles* self);

  // The files of the drag last seen passing, and that drag, held weakly: GTK
  // says "leave" before "drop", so a drag's end is known only by its identity.
  std::vector<std::filesystem::path> passing_;
  GWeakRef passingDrag_{};
  mutable std::mutex mu_;
  std::vector<std::filesystem::path> dropped_;  // guarded by mu_
};

}  // namespace dw
