/*
 * Brings a backup's documents in by stages: each is written into the folder aside, the present
 * practice is then copied to keptFolder, and only after both succeed are the written files renamed
 * into place. restoreDocuments wraps putInPlace so that the folder aside is cleared on success and
 * on failure. The ids left out travel back through leftOut and become the answer.
 */
#include "backup/restore_files.h"

#include "backup/backup_file.h"
#include "base/atomic_write.h"
#include "base/clock.h"
#include "base/text.h"
#include "store/document_store.h"

namespace dw {

namespace {

void removeEach(FileLayer& files, const std::vector<std::string>& paths) {
  for (const auto& p : paths) (void)files.remove(p);
}

// restoreDocuments but for the folder `aside`, which it leaves behind.
Status putInPlace(FileLayer& files, const TemporaryFile& payload, const std::string& aside,
                  const ReplacedPractice& replaced, const std::string& keptFolder,
                  std::vector<std::string>& leftOut) {
  std::vector<std::string> written;  // the restored documents, aside
  // Grows in step with written, so written[i] is the file for ids[i]; the moves below rely on it.
  std::vector<std::string> ids;
  Status status = files.makeDirs(aside);
  if (status)
    status = forEachFile(payload, [&](const std::string& id, std::string_view bytes) {
      // The id becomes part of a path, so only a UUID gets that far. Another id is noted and
      // counts as no failure.
      if (!isUuid(id)) {
        leftOut.push_back(id);
        return Status::ok();
      }
      std::string path = aside + "/" + id + ".bin";
      Status s = writeAtomically(files, path, bytes);
      if (!s) {
        (void)files.remove(path + ".saving");  // what a full disk left of it
        return s;
      }
      written.push_back(path);
      ids.push_back(id);
      return s;
    });

  std::vector<std::string> kept;
  if (status) status = files.makeDirs(keptFolder + "/documents");
  if (status) {
    // Listed before it is written, because writeAtomically can still fail at its last flush, with
    // the file already in place; the cleanup then covers it too.
    kept.push_back(keptFolder + "/cases.json");
    status = writeAtomically(files, kept.back(), replaced.json);
  }
  for (const auto& id : replaced.documentIds) {
    if (!status) break;
    std::string from = DocumentStore::docPath(id);
    if (!isUuid(id) || !files.exists(from)) continue;
    kept.push_back(keptFolder + "/" + from);
    status = replaceWithCopy(files, from, kept.back());
  }
  if (status && !files.exists("documents")) status = files.makeDirs("documents");
  // Nothing has been moved yet, so undoing means deleting only what this call wrote.
  if (!status) {
    removeEach(files, written);
    removeEach(files, kept);
    return status;
  }
  // Each move replaces one file in one step; the replaced file is kept.
  for (size_t i = 0; i < ids.size(); ++i) {
    status = files.rename(written[i], DocumentStore::docPath(ids[i]));
    if (!status) {
      // Earlier moves stay. If the move at i = 2 of 5 fails, documents 0 and 1 are in place and
      // files 2, 3 and 4 are removed from aside.
      removeEach(files,
                 std::vector(written.begin() + static_cast<std::ptrdiff_t>(i), written.end()));
      return Status::error(status.message() +
                           ". Some documents of the backup were put in place; the ones they "
                           "replaced are kept in " +
                           keptFolder);
    }
  }
  return files.flush("documents");
}

}  // namespace

std::string replacedFolderName(int64_t now) {
  return formatMoment(now, "replaced-%Y-%m-%d-%H%M%S", Zone::local);
}

Result<std::vector<std::string>> restoreDocuments(FileLayer& files, const TemporaryFile& payload,
                                                  const std::string& aside,
                                                  const ReplacedPractice& replaced,
                                                  const std::string& keptFolder) {
  std::vector<std::string> leftOut;
  Status status = putInPlace(files, payload, aside, replaced, keptFolder, leftOut);
  (void)removeAll(files, aside);  // empty, or what a failure left of it
  if (!status) return status;
  return leftOut;
}

}  // namespace dw
