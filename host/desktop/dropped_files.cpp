/*
 * Follows a drag in two steps: `onDataReceived` parks the local paths in `passing_` with a weak
 * reference to the drag, and `onDrop` moves them to `dropped_` if that same drag is the one
 * dropping. The routes work on a copy that `last` takes under the lock, so the lock is not held
 * while files are read.
 */
#include "dropped_files.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace dw {

namespace {

// The local regular files a URI list names; other URIs are left out.
std::vector<std::filesystem::path> localFiles(gchar** uris) {
  std::vector<std::filesystem::path> files;
  for (gchar** uri = uris; uri && *uri; ++uri) {
    gchar* host = nullptr;
    gchar* name = g_filename_from_uri(*uri, &host, nullptr);
    bool local = name && (!host || g_str_equal(host, "localhost"));
    std::error_code error;
    if (local && std::filesystem::is_regular_file(name, error)) files.emplace_back(name);
    g_free(name);
    g_free(host);
  }
  return files;
}

HttpResponse listOf(const std::vector<std::filesystem::path>& files) {
  auto list = nlohmann::json::array();
  for (const auto& file : files) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    // A file whose size cannot be read stays in the list with size 0, so positions still match the
    // numbers `bytesOf` takes.
    list.push_back({{"name", file.filename().string()}, {"size", error ? 0 : size}});
  }
  return HttpResponse::json(list.dump());
}

// The bytes of the file "/dropped/<n>" names.
HttpResponse bytesOf(std::string_view path, const std::vector<std::filesystem::path>& files) {
  std::string_view digits = path.substr(std::string_view("/dropped/").size());
  size_t n = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The digits must fill the rest of the path: "2x" stops early and an empty rest does not parse.
  // With two files, "2" is past the end.
  if (error != std::errc() || end != digits.data() + digits.size() || n >= files.size())
    return HttpResponse::notFound();
  std::ifstream in(files[n], std::ios::binary);
  if (!in) return HttpResponse::notFound();
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return {200, "application/octet-stream", std::move(bytes)};
}

}  // namespace

std::vector<std::filesystem::path> DroppedFiles::last() const {
  std::lock_guard lock(mu_);
  return dropped_;
}

void DroppedFiles::addRoutes(Router& router) {
  router.add(
      {"GET", "/dropped", Access::open, 0, [this](const HttpRequest&) { return listOf(last()); }});
  router.add({"GET", "/dropped/", Access::open, 0,
              [this](const HttpRequest& req) { return bytesOf(req.path, last()); }});
}

void DroppedFiles::watch(GtkWidget* view) {
  // Connected handlers run before the web view's own, which still receives
  // every step of the drag and gives the page its drop event.
  g_signal_connect(view, "drag-data-received", G_CALLBACK(onDataReceived), this);
  g_signal_connect(view, "drag-drop", G_CALLBACK(onDrop), this);
}

void DroppedFiles::onDataReceived(GtkWidget*, GdkDragContext* context, gint, gint,
                                  GtkSelectionData* data, guint, guint, DroppedFiles* self) {
  if (gtk_drag_get_source_widget(context)) return;  // dragged from within the page
  gchar** uris = gtk_selection_data_get_uris(data);
  if (!uris) return;
  self->passing_ = localFiles(uris);
  g_strfreev(uris);
  g_weak_ref_set(&self->passingDrag_, context);
}

gboolean DroppedFiles::onDrop(GtkWidget*, GdkDragContext* context, gint, gint, guint,
                              DroppedFiles* self) {
  // This gives a strong reference, or null once the drag is gone, so a new drag at a reused
  // address cannot pass for the old one.
  GObject* passing = static_cast<GObject*>(g_weak_ref_get(&self->passingDrag_));
  {
    std::lock_guard lock(self->mu_);
    // Cleared on every drop, so one that carries no files does not leave the previous drop's files
    // on offer.
    self->dropped_.clear();
    if (passing == G_OBJECT(context)) self->dropped_ = std::move(self->passing_);
  }
  if (passing) g_object_unref(passing);
  self->passing_.clear();
  g_weak_ref_set(&self->passingDrag_, nullptr);
  return FALSE;  // the web view handles the drop as ever
}

}  // namespace dw
