// Background: work too slow for the core thread (reading uploaded files),
// run on a worker thread while the page shows how it goes in its busy
// overlay. What the work gives back runs on the core thread afterwards like
// an action of the session that started it, and its reply reaches the page
// that asked as a pushed event.
#pragma once

#include <functional>
#include <string>

#include "shell/reply.h"

namespace dw {

struct Context;
enum class Effect;

class Background {
 public:
  // Shows a text in the page's busy overlay; callable from the worker.
  using Tell = std::function<void(const std::string& busyText)>;
  // Runs on the core thread when the work is done.
  using Finish = std::function<Reply(Context&)>;
  using Work = std::function<Finish(const Tell&)>;

  virtual ~Background() = default;
  // `page`: the page of the session that asked (a browser's tab), whose
  // busy overlay and reply these are; "" for every page of the session.
  virtual void run(const std::string& session, const std::string& page, Effect effect,
                   Work work) = 0;
};

}  // namespace dw
