/*
 * Keeps sessions in a map by id and drops them by age or for lack of room. Lookups go through
 * entry, which forgets an expired session on the spot, and additions go through add, which clears
 * out expired ones and then makes room. Every removal ends in forget, so the listener hears of
 * each one.
 */
#include "app/sessions.h"

#include "base/secure_random.h"

namespace dw {

bool Sessions::expired(const Entry& e, int64_t now) const {
  return e.life == SessionLife::untilIdle && now - e.lastUsed >= kIdleMs;
}

std::string Sessions::open(SessionLife life, int64_t now) {
  std::string id = randomHex(16);
  add(id, life, now);
  return id;
}

Sessions::Entry& Sessions::add(const std::string& id, SessionLife life, int64_t now) {
  // Expired sessions go first, so a live one is pushed out only when the map is still full without
  // them.
  forgetExpired(now);
  makeRoom();
  return entries_.emplace(id, Entry{Session{}, life, now}).first->second;
}

Sessions::Entry* Sessions::entry(std::string_view id, int64_t now) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return nullptr;
  if (expired(it->second, now)) {
    forget(it);
    return nullptr;
  }
  return &it->second;
}

// Looking a session up this way does not count as use, so it does not put off its expiry.
Session* Sessions::find(std::string_view id, int64_t now) {
  Entry* e = entry(id, now);
  return e ? &e->session : nullptr;
}

Session& Sessions::use(std::string_view id, int64_t now) {
  Entry* e = entry(id, now);
  // An expired id gets a fresh session under the same name, with nothing carried over from the old
  // one.
  if (!e) return add(std::string(id), SessionLife::untilIdle, now).session;
  e->lastUsed = now;
  return e->session;
}

void Sessions::forgetExpired(int64_t now) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The next position is taken first because erasing makes the current one invalid. The listener
    // must not remove sessions itself, or this position could go stale.
    auto next = std::next(it);
    if (expired(it->second, now)) forget(it);
    it = next;
  }
}

void Sessions::forget(Entries::iterator it) {
  // Copied because erasing destroys the key; the listener runs once the session is already gone.
  std::string id = it->first;
  entries_.erase(it);
  if (forgotten_) forgotten_(id);
}

// Below the limit, or else one session fewer: the longest unused of those not
// signed in, or when every one has signed in, the longest unused of all.
void Sessions::makeRoom() {
  if (entries_.size() < kMax) return;
  auto victim = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    const Entry& e = it->second;
    // The desktop's session is never pushed out. If there were no others, nothing would be removed
    // and the map would grow past the limit.
    if (e.life == SessionLife::run) continue;
    if (victim == entries_.end()) {
      victim = it;
      continue;
    }
    const Entry& v = victim->second;
    // False sorts before true, so a session not signed in and used at 900 goes before a signed-in
    // one last used at 100.
    if (std::pair(e.session.signedIn, e.lastUsed) < std::pair(v.session.signedIn, v.lastUsed))
      victim = it;
  }
  if (victim != entries_.end()) forget(victim);
}

}  // namespace dw
