// The backup file: one line of compact JSON text,
//   {"format":"dockwell-backup","version":1,"created":"2026-03-02T09:15:27.481Z",
//    "cases":3,"salt":"<Base64>","iv":"<Base64>","data":"<Base64>"}
// where `data` is the AES-256-GCM ciphertext, tag appended (backup_cipher.h),
// of the payload {"data": <the practice>, "files": {"<id>": "<Base64>", ...}}.
//
// Both directions stream: a practice with gigabytes of documents is written
// and read with one document in memory at a time. Opening decrypts into a
// file beside the backup and proves the tag over the whole before anything
// of it is used.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/file_layer.h"
#include "base/status.h"
#include "base/temporary_file.h"
#include "model/records.h"

namespace dw {

inline constexpr std::string_view kNotABackup = "This file is not a Dockwell backup.";
inline constexpr std::string_view kWrongPassword =
    "That password does not open this backup. Check it and try again.";

// What a backup is made of, taken on the core thread so the work can run
// on another: the practice's JSON text and the ids of the documents whose
// bytes it carries (every document but "html" ones).
struct BackupSource {
  std::string practice;
  std::vector<std::string> documentIds;
  size_t cases = 0;
};
BackupSource backupSourceOf(const PracticeData& data);

// The bytes of a stored document, or nothing when they are missing.
using ReadDocument = std::function<std::optional<Bytes>(const std::string& id)>;

// `makeBackup`: writes the backup file to `file` of `files` (replacing it),
// encrypted with a key from `password`, made at the moment `created` (ms).
// Documents whose bytes are missing are left out. The failure says why, and
// leaves no file.
[[nodiscard]] Status makeBackup(const BackupSource& source, const ReadDocument& read,
                                std::string_view password, int64_t created, FileLayer& files,
                                const std::string& file);

struct OpenedBackup {
  std::string created;               // as the file gives it
  std::optional<int64_t> createdAt;  // that moment, when it reads as one
  PracticeData data;
  // The decrypted payload, for restoring files; removed with the last holder.
  std::shared_ptr<TemporaryFile> payload;
};

// `openBackup`: the backup in `file` of `files`, opened with `password`; its
// payload is decrypted into `payload` (removed again on failure). Fails
// with kNotABackup or kWrongPassword.
[[nodiscard]] Result<OpenedBackup> openBackup(FileLayer& files, const std::string& file,
                                              std::string_view password,
                                              const std::string& payload);

// Hands each document of an opened backup's payload to `file` (its id and
// bytes), one at a time; stops at the first failure `file` gives.
[[nodiscard]] Status forEachFile(
    const TemporaryFile& payload,
    const std::function<Status(const std::string& id, std::string_view bytes)>& file);

// A moment as ISO 8601 UTC with milliseconds (2026-03-02T09:15:27.481Z),
// and back.
std::string isoMoment(int64_t ms);
std::optional<int64_t> parseIsoMoment(std::string_view text);

}  // namespace dw
