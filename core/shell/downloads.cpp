/*
 * Hands out files by random token from one map that `mu_` guards. A token of another session reads
 * exactly like an unknown one, and each result of `find` is a copy, so no caller holds on to the
 * map's own entry.
 */
#include "shell/downloads.h"

#include "base/secure_random.h"

namespace dw {

void Downloads::removeFileOf(const Download& download) {
  if (auto* file = std::get_if<DataFile>(&download.content)) (void)files_.remove(file->path);
}

Downloads::~Downloads() {
  for (auto& [token, kept] : kept_) removeFileOf(kept.download);
}

std::string Downloads::add(const std::string& session, Download download) {
  std::string token = randomHex(16);
  std::lock_guard lock(mu_);
  kept_[token] = {session, std::move(download)};
  return token;
}

std::optional<Download> Downloads::find(const std::string& session, const std::string& token) {
  std::lock_guard lock(mu_);
  auto it = kept_.find(token);
  if (it == kept_.end() || it->second.session != session) return std::nullopt;
  return it->second.download;
}

std::optional<Download> Downloads::finish(const std::string& session, const std::string& token) {
  std::unique_lock lock(mu_);
  auto it = kept_.find(token);
  if (it == kept_.end() || it->second.session != session) return std::nullopt;
  Download download = std::move(it->second.download);
  kept_.erase(it);
  // The entry has left the map, so no later call can find it, and removing the file need not hold
  // up other sessions.
  lock.unlock();
  removeFileOf(download);
  return download;
}

}  // namespace dw
