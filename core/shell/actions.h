// Actions: the requests the page can make, by name, each with its handler
// and what it may change. Names are registered once; registering a name
// twice is a fault of the program, which stops at start-up and says which.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "shell/context.h"
#include "shell/reply.h"
#include "shell/request.h"

namespace dw {

enum class Effect {
  view,      // changes only what the session sees
  practice,  // changes the practice: App saves and redraws the list and pane after it
  work,      // hands work to Background (Context::later), whose end declares its own
             // Effect; the action itself changes nothing
};

using Handler = std::function<Reply(Context&, const Request&)>;

struct Action {
  Effect effect;
  Handler handler;
};

class Actions {
 public:
  void add(std::string name, Effect effect, Handler handler);
  const Action* find(std::string_view name) const;

 private:
  std::map<std::string, Action, std::less<>> byName_;
};

}  // namespace dw
