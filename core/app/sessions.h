// Sessions: the pages App is talking to, each with its standing (signed in or
// not) and its view state, named by an id App makes (`open`), so that a page
// cannot pick an id another page holds. A session unused for twelve hours is
// forgotten, and at most 256 are kept: a new one pushes out the longest
// unused, those not signed in first. The desktop window's one session lasts
// the whole run. Whoever keeps something for a session (its uploads) hears
// when it is forgotten.
//
// Lives on the core thread. Moments are milliseconds (nowMs()), given by the
// caller so the rules can be checked at any time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "shell/session.h"

namespace dw {

enum class SessionLife {
  untilIdle,  // a browser's: forgotten when unused for kIdleMs
  run,        // the desktop window's: kept until the program ends
};

class Sessions {
 public:
  static constexpr int64_t kIdleMs = 12 * 60 * 60 * 1000;
  static constexpr size_t kMax = 256;
  using Forgotten = std::function<void(const std::string& id)>;

  explicit Sessions(Forgotten forgotten = {}) : forgotten_(std::move(forgotten)) {}

  // A new session, used now; its id is 32 lower-case hex digits.
  std::string open(SessionLife life, int64_t now);
  // The session `id`, or nullptr when there is none: never made, or
  // forgotten.
  Session* find(std::string_view id, int64_t now);
  // The session `id`, counted as used now; made, as a browser's, when there
  // is none. Hosts name only ids that `open` made.
  Session& use(std::string_view id, int64_t now);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Session session;
    SessionLife life;
    int64_t lastUsed;
  };
  using Entries = std::map<std::string, Entry, std::less<>>;
  bool expired(const Entry& e, int64_t now) const;
  // The entry of `id`, forgetting it first when it has expired.
  Entry* entry(std::string_view id, int64_t now);
  Entry& add(const std::string& id, SessionLife life, int64_t now);
  void forgetExpired(int64_t now);
  void makeRoom();
  // Forgets the entry `it` names, and says so.
  void forget(Entries::iterator it);

  Forgotten forgotten_;
  Entries entries_;
};

}  // namespace dw
