/*
 * Takes a download from a worker thread to a Save As dialog on the main thread and back. ask()
 * lists an Ask in `open_`, queues show() and blocks on the future; answer() takes the Ask off the
 * list and sets the promise. Both the user's response and close() end in answer(), and whichever
 * removes the Ask first settles it. `mu_` is not held while GTK is called or the promise is set.
 */
#include "save_dialog.h"

#include <algorithm>

#include "base/atomic_write.h"

namespace dw {

// One question to the user. The chooser is touched on the main thread only, and stays null until
// show() has run.
struct SaveDialog::Ask {
  SaveDialog* self;
  std::string name;
  std::promise<std::optional<std::filesystem::path>> chosen;
  GtkFileChooserNative* chooser = nullptr;
};

Status writeDownload(const std::filesystem::path& path, const Download& download, FileLayer& data) {
  DataFolder folder(path.parent_path());
  const std::string name = path.filename().string();
  if (auto* text = std::get_if<std::string>(&download.content))
    return writeAtomically(folder, name, *text);
  // A file (a backup) may be larger than memory: copied by the kernel.
  const std::string saving = name + ".saving";
  std::error_code error;
  // "a.zip" is copied to "a.zip.saving" in the same folder, so the rename stays within one file
  // system. A leftover from an earlier try is overwritten.
  std::filesystem::copy_file(data.location(std::get<DataFile>(download.content).path),
                             path.parent_path() / saving,
                             std::filesystem::copy_options::overwrite_existing, error);
  // Flushed before the rename, so that the final name does not come to stand for content not yet
  // on disk. Each later step runs only if the one before it succeeded.
  Status s = error ? Status::error(saving + ": " + error.message()) : folder.flush(saving);
  if (s) s = folder.rename(saving, name);
  if (s) s = folder.flush("");
  // The cleanup's own result is dropped so that the first error is the one reported.
  if (!s && folder.exists(saving)) (void)folder.remove(saving);
  return s;
}

void SaveDialog::addRoutes(Router& router) {
  router.add(
      {"POST", "/save/", Access::signedIn, 0, [this](const HttpRequest& req) {
         std::string token = req.path.substr(std::string_view("/save/").size());
         auto download = app_.download(req.session, token);
         if (!download) return HttpResponse::notFound();
         // Stands if the user picks no path; App is told the outcome either way.
         SaveOutcome outcome{SaveOutcome::cancelled, ""};
         if (auto path = ask(download->name)) {
           Status written = writeDownload(*path, *download, app_.files());
           outcome = written ? SaveOutcome{} : SaveOutcome{SaveOutcome::failed, written.message()};
         }
         app_.downloadDone(req.session, token, outcome);
         return HttpResponse::json("{}");
       }});
}

std::optional<std::filesystem::path> SaveDialog::ask(const std::string& name) {
  auto ask = std::make_shared<Ask>(Ask{this, name, {}});
  auto chosen = ask->chosen.get_future();
  {
    std::lock_guard lock(mu_);
    // Tested under the same lock as the push: either close() finds this Ask in the list, or this
    // call sees `closed_`. No worker can slip between the two and wait for ever.
    if (closed_) return std::nullopt;
    open_.push_back(ask);
  }
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, show, new std::shared_ptr<Ask>(ask),
                  [](gpointer p) { delete static_cast<std::shared_ptr<Ask>*>(p); });
  // Blocks until answer() runs. On the main thread this would hang, as show() needs the main loop.
  return chosen.get();
}

gboolean SaveDialog::show(gpointer data) {
  std::shared_ptr<Ask> ask = *static_cast<std::shared_ptr<Ask>*>(data);
  SaveDialog* self = ask->self;
  {
    std::lock_guard lock(self->mu_);
    // Answered already: the window closed first.
    if (std::find(self->open_.begin(), self->open_.end(), ask) == self->open_.end())
      return G_SOURCE_REMOVE;
  }
  ask->chooser = gtk_file_chooser_native_new("Save As", self->parent_, GTK_FILE_CHOOSER_ACTION_SAVE,
                                             "_Save", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(ask->chooser);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_current_name(chooser, ask->name.c_str());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(ask->chooser), TRUE);
  // The handler gets a bare pointer; `open_` keeps the Ask alive until answer() disconnects it.
  g_signal_connect(ask->chooser, "response", G_CALLBACK(onResponse), ask.get());
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(ask->chooser));
  return G_SOURCE_REMOVE;
}

void SaveDialog::onResponse(GtkNativeDialog* chooser, gint response, gpointer data) {
  auto* asked = static_cast<Ask*>(data);
  std::shared_ptr<Ask> ask;
  {
    std::lock_guard lock(asked->self->mu_);
    // Finds the owning pointer, so the Ask survives its removal from the list in answer().
    for (auto& open : asked->self->open_)
      if (open.get() == asked) ask = open;
  }
  if (!ask) return;
  std::optional<std::filesystem::path> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
    // No local file name leaves `path` empty, which counts as cancelled.
    if (file) path = file;
    g_free(file);
  }
  ask->self->answer(ask, std::move(path));
}

void SaveDialog::answer(const std::shared_ptr<Ask>& ask,
                        std::optional<std::filesystem::path> path) {
  {
    std::lock_guard lock(mu_);
    auto it = std::find(open_.begin(), open_.end(), ask);
    if (it == open_.end()) return;
    open_.erase(it);
  }
  // Null when the window closed before show() ran; show() then finds the Ask gone from the list
  // and opens nothing.
  if (ask->chooser) {
    g_signal_handlers_disconnect_by_data(ask->chooser, ask.get());
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(ask->chooser));
    g_object_unref(ask->chooser);
  }
  ask->chosen.set_value(std::move(path));
}

void SaveDialog::close() {
  std::vector<std::shared_ptr<Ask>> open;
  {
    std::lock_guard lock(mu_);
    closed_ = true;
    // Copied because answer() locks `mu_` itself and erases from `open_`.
    open = open_;
  }
  for (auto& ask : open) answer(ask, std::nullopt);
}

}  // namespace dw
