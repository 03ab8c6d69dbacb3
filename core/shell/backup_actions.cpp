/*
 * Handles the page's requests to make a backup, restore from one and remove copies kept from
 * earlier restores. Slow steps go to ctx.later as two functions: the first runs on the worker and
 * gets no Context, the second runs on the core thread with the result and may change the session
 * or the practice. A restore takes three requests, restoreChosen, openChosen and
 * replaceWithBackup, which pass the file and its opened contents along in the session's
 * RestoreView. Each checks that the step before it has left what it needs.
 */
#include "shell/backup_actions.h"

#include <memory>

#include "backup/backup_file.h"
#include "backup/kept_copies.h"
#include "backup/restore_files.h"
#include "base/clock.h"
#include "base/dates.h"
#include "base/secure_random.h"
#include "base/text.h"
#include "model/practice_json.h"
#include "shell/backup_views.h"

namespace dw {

namespace {

// A backup file chosen for restoring, as it goes through the dialogs.
struct RestoreView {
  std::string name;
  // Shared, because work on the worker thread holds the file too: forgetting the view does not
  // take it away from work still running.
  std::shared_ptr<TemporaryFile> file;  // the upload, in the temporary area
  std::shared_ptr<OpenedBackup> opened;
  std::string keptFolder;
};

// Counts the bytes that are not UTF-8 continuation bytes, which have the form 10xxxxxx. "é" is C3
// A9: C3 counts and A9 does not, giving 1. Four such letters are therefore 4 characters, not 8,
// for the password rule.
size_t characters(std::string_view utf8) {
  size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The chosen file and its decrypted payload go with the last holder.
// The names of the documents `ids` names, as the practice gives them.
std::string namesOf(const PracticeData& data, const std::vector<std::string>& ids) {
  std::string names;
  for (const auto& id : ids) {
    // An id found in no case stands for itself in the list, so the user still sees an entry for
    // it.
    std::string name = id;
    for (const auto& c : data.cases)
      for (const auto& d : c.docs)
        if (d.id == id) name = d.name;
    names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}

// Assigning an empty view drops its hold on the upload and the opened backup, and clears the
// names.
void forget(RestoreView& view) {
  view = {};
}

Reply makeBackupFile(Context& ctx, const Request& req) {
  std::string password = req.text("password");
  if (characters(password) < 8)
    return Reply::refused("backup-err", "Use a password of at least 8 characters.");
  if (req.text("confirm") != password)
    return Reply::refused("backup-err", "The two passwords do not match.");
  // Prepared here on the core thread, so the worker is given this source and does not read
  // ctx.data.
  auto source = std::make_shared<BackupSource>(backupSourceOf(ctx.data));
  // Taken once and used for both the backup's contents and the date in its file name, so the two
  // agree even if the work runs past midnight.
  int64_t created = nowMs();
  auto file = ctx.uploads.newFile("backup");
  if (!file)
    return Reply::refused("backup-err", "The backup could not be created. " + file.message());
  DocumentStore& documents = ctx.documents;
  ctx.later<Status>(
      Effect::view,
      [source, password, created, file = *file, &documents](const Background::Tell& tell) {
        tell("Encrypting your backup…");
        return makeBackup(
            *source, [&documents](const std::string& id) { return documents.get(id); }, password,
            created, documents.files(), file);
      },
      [file = *file, created](Context&, Status& made) {
        Reply r;
        if (!made) {
          r.text["backup-err"] = "The backup could not be created. " + made.message();
          return r;
        }
        // Clears a message left in the dialog by an earlier try.
        r.text["backup-err"] = "";
        // "backupSaved" is the action registered below that sets lastBackup; making the file does
        // not set it here.
        r.download = Download{"dockwell-backup-" + iso(localDateOf(created)) + ".dwbackup",
                              DataFile{file}, "backupSaved"};
        return r;
      });
  // The busy overlay comes from the work itself, through the same stream of
  // events as its end, so the two cannot arrive the other way round.
  return Reply{};
}

Reply restoreChosen(Context& ctx, const Request& req) {
  auto tokens = req.list("uploads");
  if (tokens.empty()) return Reply::failure("Choose a backup file.");
  auto& view = ctx.view<RestoreView>();
  // Drops an earlier choice before the new upload is taken. If taking it fails, the view stays
  // empty and openChosen asks for the file again. A request with no upload returns above and
  // leaves the earlier choice in place.
  forget(view);
  auto taken = ctx.uploads.takeFile(ctx.sessionId, tokens.front());
  if (!taken) return Reply::failure(taken.message());
  view.name = taken->first;
  view.file = taken->second;
  Reply r;
  r.modal = restoreDialog(view.name);
  return r;
}

Reply openChosen(Context& ctx, const Request& req) {
  auto& view = ctx.view<RestoreView>();
  if (!view.file) return Reply::failure("Choose the backup file again.");
  // Copied for the worker's function, which keeps the upload alive until the opening ends.
  std::shared_ptr<TemporaryFile> file = view.file;
  // Opening decrypts the backup beside it: about as large again.
  if (auto size = file->files().size(file->path()))
    if (Status room = ctx.uploads.roomFor("Opening the backup", *size); !room)
      return Reply::refused("restore-err", room.message());
  auto payload = ctx.uploads.newFile("restore");
  if (!payload) return Reply::failure("The backup could not be opened: " + payload.message());
  std::string password = req.text("password");
  ctx.later<Result<OpenedBackup>>(
      Effect::view,
      [file, password, payload = *payload](const Background::Tell& tell) {
        tell("Opening backup…");
        return openBackup(file->files(), file->path(), password, payload);
      },
      [](Context& ctx, Result<OpenedBackup>& opened) {
        Reply r;
        if (!opened) {
          // The view still holds the upload, so after a failed opening the user can enter the
          // password again without choosing the file again.
          r.text["restore-err"] = opened.message();
          r.focus = "#rs-pass";
          return r;
        }
        auto& view = ctx.view<RestoreView>();
        view.opened = std::make_shared<OpenedBackup>(std::move(*opened));
        // Fixed now so that the folder named in the dialog is the same one replaceWithBackup uses
        // later.
        view.keptFolder = replacedFolderName(nowMs());
        r.modal = replaceDialog(view.opened->createdAt, view.opened->data.cases.size(),
                                ctx.data.cases.size(), view.keptFolder);
        return r;
      });
  return Reply{};
}

Reply replaceWithBackup(Context& ctx, const Request&) {
  auto& view = ctx.view<RestoreView>();
  if (!view.opened) return Reply::failure("Open the backup again.");
  std::shared_ptr<OpenedBackup> opened = view.opened;
  // The documents are written aside before they replace anything.
  const TemporaryFile& payload = *opened->payload;
  // The checks that can refuse come before ctx.held is set, so a refusal here does not leave the
  // practice held.
  if (auto size = payload.files().size(payload.path()))
    if (Status room = ctx.uploads.roomFor("The restore", *size); !room)
      return Reply::failure(room.message());
  auto replaced = std::make_shared<ReplacedPractice>();
  // The current practice is written out while ctx.data is still the old one; restoreDocuments
  // receives it with the folder name for the kept copy.
  replaced->json = practiceJson(ctx.data);
  replaced->documentIds = backupSourceOf(ctx.data).documentIds;
  std::string kept = view.keptFolder;
  // The random part keeps this restore's working folder apart from that of any other.
  std::string aside = "tmp/restore-" + randomHex(16);
  FileLayer& files = ctx.documents.files();
  // Until the practice is replaced, no page changes it: a change made now
  // would be in neither the restored practice nor the one kept aside. The
  // hold ends when the work below finishes.
  ctx.held = "A backup is being restored. Try again when it has finished.";
  ctx.later<Result<std::vector<std::string>>>(
      Effect::practice,
      [&files, opened, replaced, aside, kept](const Background::Tell& tell) {
        tell("Restoring…");
        return restoreDocuments(files, *opened->payload, aside, *replaced, kept);
      },
      [opened](Context& ctx, Result<std::vector<std::string>>& restored) {
        auto& view = ctx.view<RestoreView>();
        // ctx.data has not been touched at this point, so a failure needs nothing undone in it.
        if (!restored) {
          forget(view);
          Reply r = Reply::failure("The backup could not be restored: " + restored.message() +
                                   ". Your current cases are as they were.");
          r.closeModal = true;
          return r;
        }
        // `restored` holds the ids of documents that were left out. Their names are looked up
        // before the next steps move opened->data away.
        std::string leftOut = namesOf(opened->data, *restored);
        // Keeps the later of the current practice's last backup and the date of the opened one:
        // with 500 and 300 the result is 500. It must be read before ctx.data is replaced. If
        // neither is known, the result is 0 and the restored data's own value stays.
        int64_t last = std::max(ctx.data.lastBackup.value_or(0), opened->createdAt.value_or(0));
        ctx.data = std::move(opened->data);
        if (last > 0) ctx.data.lastBackup = last;
        forget(view);
        // The selected case belonged to the replaced practice, so the selection is cleared before
        // the modules are told of the change.
        ctx.shell().currentId.reset();
        ctx.shell().detail = false;
        for (auto& m : ctx.modules) m->caseChanged(ctx);
        Reply r;
        r.closeModal = true;
        r.detail = false;
        r.redraw.header = true;
        r.set["backup-band"] = backupBand(ctx.data, nowMs());
        r.toast = "Restored " +
                  plural(static_cast<int64_t>(ctx.data.cases.size()), "case", "cases") +
                  " from the backup";
        if (!restored->empty())
          *r.toast += "; " +
                      plural(static_cast<int64_t>(restored->size()), "document", "documents") +
                      " could not be restored (the backup names " +
                      (restored->size() == 1 ? "it" : "them") +
                      " in a way Dockwell cannot store): " + leftOut;
        return r;
      });
  Reply r;
  r.unchanged = true;  // the practice changes when the documents are in place
  return r;
}

}  // namespace

// The names given here are those the page sends. The actions marked `work` change nothing
// themselves; the effect passed to ctx.later applies when their work ends.
void addBackupActions(Actions& a) {
  a.add("dataPanel", Effect::view, [](Context& ctx, const Request&) {
    Reply r;
    r.modal = dataPanel(ctx.data, nowMs(), keptCopies(ctx.documents.files()));
    return r;
  });
  a.add("makeBackup", Effect::work, makeBackupFile);
  // Run once the user has the backup file: only then does it count as made.
  a.add("backupSaved", Effect::practice, [](Context& ctx, const Request&) {
    ctx.data.lastBackup = nowMs();
    Reply r;
    r.closeModal = true;
    r.set["backup-band"] = backupBand(ctx.data, nowMs());
    return r;
  });
  a.add("confirmRemoveKept", Effect::view, [](Context& ctx, const Request& req) {
    // Looks the folder up in the present list, since the copy may have been removed after the page
    // was drawn.
    for (const auto& k : keptCopies(ctx.documents.files()))
      if (k.folder == req.text("folder")) {
        Reply r;
        r.modal = removeKeptDialog(k);
        return r;
      }
    return Reply::failure("That kept copy is no longer there.");
  });
  a.add("removeKept", Effect::work, [](Context& ctx, const Request& req) {
    FileLayer& files = ctx.documents.files();
    std::string folder = req.text("folder");
    ctx.later<Status>(
        Effect::view,
        [&files, folder](const Background::Tell& tell) {
          tell("Removing the kept copy\u2026");
          return removeKeptCopy(files, folder);
        },
        [](Context& ctx, Status& removed) {
          Reply r;
          // The panel is drawn from a fresh list after success and failure alike, so it shows the
          // copies that are there now.
          r.modal = dataPanel(ctx.data, nowMs(), keptCopies(ctx.documents.files()));
          if (removed)
            r.toast = "Kept copy removed";
          else
            r.error = "The kept copy could not be removed. " + removed.message();
          return r;
        });
    return Reply{};
  });
  a.add(std::string(kRestoreUpload), Effect::view, restoreChosen);
  a.add("openBackup", Effect::work, openChosen);
  a.add("restoreReplace", Effect::practice, replaceWithBackup);
  // Drops the chosen backup as restoreCancel does, but goes back to the data panel instead of
  // closing the dialog.
  a.add("restoreBack", Effect::view, [](Context& ctx, const Request&) {
    forget(ctx.view<RestoreView>());
    Reply r;
    r.modal = dataPanel(ctx.data, nowMs(), keptCopies(ctx.documents.files()));
    return r;
  });
  a.add("restoreCancel", Effect::view, [](Context& ctx, const Request&) {
    forget(ctx.view<RestoreView>());
    Reply r;
    r.closeModal = true;
    return r;
  });
}

}  // namespace dw
