/*
 * Receives files in chunks into the temporary area, one .part file per token. An upload goes from
 * `start` through `append` in strict order to `take` or `takeFile`, or ends in `forget`. `mu_`
 * guards the map of open uploads, and an entry there means the file is still this class's to
 * remove. Once `release` takes the entry out, the file belongs to the caller.
 */
#include "shell/uploads.h"

#include <algorithm>
#include <cstdio>

#include "base/secure_random.h"
#include "base/text.h"

namespace dw {

namespace {

constexpr std::string_view kTemporaryArea = "tmp";
// A chunk is added to an upload's file a piece at a time.
constexpr size_t kPiece = 1 << 20;

Status failure(const std::string& name, const Status& why) {
  return Status::error(name + " could not be received: " + why.message() + ".");
}

}  // namespace

Uploads::~Uploads() {
  // Uploads already taken have left the map, so their files are not touched.
  for (auto& [token, upload] : uploads_) (void)files_.remove(fileOf(token));
}

std::string Uploads::fileOf(const std::string& token) {
  // .part: the temporary area is emptied of these at every start.
  return std::string(kTemporaryArea) + "/upload-" + token + ".part";
}

Status Uploads::makeArea() {
  const std::string area(kTemporaryArea);
  return files_.exists(area) ? Status::ok() : files_.makeDirs(area);
}

// Gives only a path in an area that exists; no file is created.
Result<std::string> Uploads::newFile(std::string_view what) {
  if (Status s = makeArea(); !s) return s;
  return std::string(kTemporaryArea) + "/" + std::string(what) + "-" + randomHex(16) + ".part";
}

Status Uploads::roomFor(const std::string& what, uint64_t bytes) {
  auto free = files_.freeSpace();
  if (!free) return Status::ok();  // nothing known: the writes will tell
  auto practice = files_.size("cases.json");
  // With a cases.json of 10 MB, `keep` is the reserve plus 20 MB; a file that cannot be sized
  // counts as 0.
  uint64_t keep = kReserve + 2 * (practice ? *practice : 0);
  if (bytes + keep <= *free) return Status::ok();
  auto size = [](uint64_t n) {
    // Below 2^30 bytes `kb` words the size, with 0 raised to 1; from there on 1610612736 reads
    // "1.5 GB".
    if (n < (uint64_t{1} << 30)) return kb(static_cast<int64_t>(std::max<uint64_t>(n, 1)));
    char text[32];
    snprintf(text, sizeof text, "%.1f GB", static_cast<double>(n) / (1 << 30));
    return std::string(text);
  };
  return Status::error(what + " needs " + size(bytes) + " and the disk has " + size(*free) +
                       " free; Dockwell keeps " + size(keep) +
                       " free so that your cases can always be saved. Free some space and try "
                       "again.");
}

Result<std::string> Uploads::start(const std::string& session, std::string name, uint64_t size,
                                   uint64_t limit) {
  if (size > limit)
    return Status::error(name + " is larger than Dockwell can read (512 MB at the most).");
  if (Status s = roomFor(name, size); !s) return s;
  if (Status s = makeArea(); !s) return failure(name, s);
  std::string token = randomHex(16);
  // The empty file lets an upload of size 0 be taken without any chunk, and gives `append`
  // something to add to.
  if (Status s = files_.write(fileOf(token), ""); !s) return failure(name, s);
  std::lock_guard lock(mu_);
  uploads_[token] = {session, std::move(name), size, 0};
  return token;
}

Status Uploads::append(const std::string& session, const std::string& token, uint64_t offset,
                       const std::string& chunk) {
  // Held through the file work too, so chunks cannot mix and `forget` cannot remove the file
  // midway.
  std::lock_guard lock(mu_);
  auto it = uploads_.find(token);
  if (it == uploads_.end() || it->second.session != session)
    return Status::error("That upload is not open. Choose the file again.");
  Upload& up = it->second;
  auto size = files_.size(chunk);
  if (!size) return failure(up.name, size.status());
  // With 600 of 1000 bytes received, a chunk of 500 is refused before anything is written.
  if (up.received + *size > up.size)
    return Status::error(up.name + " is larger than it said it would be. Choose it again.");
  // Each chunk must start where the last one ended; a repeated or skipped one ends the upload.
  if (offset != up.received) {
    // Worded before the erase, because `up` refers into the entry.
    Status refused = Status::error(up.name + " arrived with a part out of place. Choose it again.");
    (void)files_.remove(fileOf(token));
    uploads_.erase(it);
    return refused;
  }
  // The first chunk becomes the upload's file, moved rather than copied (the
  // transport's file is ours to move); later chunks are added to its end.
  if (up.received == 0 && files_.rename(chunk, fileOf(token))) {
    up.received = *size;
    return Status::ok();
  }
  // A first chunk whose rename failed comes here too. A chunk of 2500000 bytes is read at 0,
  // 1048576 and 2097152, so no more than one piece is in memory.
  for (uint64_t at = 0; at < *size; at += kPiece) {
    auto piece = files_.readAt(chunk, at, kPiece);
    Status s = piece ? files_.append(fileOf(token), *piece) : piece.status();
    if (!s) {
      // What a full disk left of the chunk is cut off with the upload: it is
      // refused, and the page chooses the file again.
      Status refused = failure(up.name, s);
      (void)files_.remove(fileOf(token));
      uploads_.erase(it);
      return refused;
    }
  }
  // Counted only when every piece is in.
  up.received += *size;
  return Status::ok();
}

std::vector<std::string> Uploads::names(const std::string& session,
                                        const std::vector<std::string>& tokens) {
  std::lock_guard lock(mu_);
  std::vector<std::string> out;
  // Unknown tokens are skipped, so positions need not match those of `tokens`.
  for (const auto& token : tokens)
    if (auto it = uploads_.find(token); it != uploads_.end() && it->second.session == session)
      out.push_back(it->second.name);
  return out;
}

std::optional<Uploads::Upload> Uploads::release(const std::string& session,
                                                const std::string& token) {
  std::lock_guard lock(mu_);
  auto it = uploads_.find(token);
  if (it == uploads_.end() || it->second.session != session) return std::nullopt;
  // Of two callers with the same token, only the first gets the upload.
  Upload up = std::move(it->second);
  uploads_.erase(it);
  return up;
}

std::vector<Result<UploadedFile>> Uploads::take(const std::string& session,
                                                const std::vector<std::string>& tokens) {
  std::vector<Result<UploadedFile>> taken;
  for (const auto& token : tokens) {
    auto up = release(session, token);
    if (!up) continue;
    // Made before the checks, so that a refused upload's file has an owner too.
    auto file = std::make_shared<TemporaryFile>(files_, fileOf(token));
    // The entry is gone by now, so an upload that fell short cannot be continued.
    if (up->received != up->size) {
      taken.push_back(Status::error(up->name + " did not arrive whole. Choose it again."));
      continue;
    }
    // The bytes are mapped from the file, so the result carries both together.
    auto bytes = files_.map(file->path());
    if (!bytes)
      taken.push_back(Status::error(up->name + " could not be read back. Choose it again."));
    else
      taken.push_back(UploadedFile{up->name, std::move(*bytes), std::move(file)});
  }
  return taken;
}

Result<std::pair<std::string, std::shared_ptr<TemporaryFile>>> Uploads::takeFile(
    const std::string& session, const std::string& token) {
  auto up = release(session, token);
  // Here an unknown token is an error, where `take` passes over it.
  if (!up) return Status::error("That upload is not open. Choose the file again.");
  auto file = std::make_shared<TemporaryFile>(files_, fileOf(token));
  if (up->received != up->size)
    return Status::error(up->name + " did not arrive whole. Choose it again.");
  return std::pair(up->name, std::move(file));
}

void Uploads::forget(const std::string& session) {
  std::lock_guard lock(mu_);
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.session != session) {
      ++it;
      continue;
    }
    (void)files_.remove(fileOf(it->first));
    // Erased after its file is removed, since the path is made from the key; erase gives the next
    // entry.
    it = uploads_.erase(it);
  }
}

}  // namespace dw
