// What a handler works with: the practice, the page's view state, and
// storage to save through. A handler mutates, saves, and answers with the
// redrawn parts; it runs on the core thread.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "store/records.h"
#include "store/storage.h"
#include "ui/reply.h"
#include "ui/request.h"
#include "ui/view_state.h"

namespace dw {

struct Context {
  PracticeData& data;
  ViewState& view;
  Storage& storage;

  Case* cur() { return view.currentId ? data.find(*view.currentId) : nullptr; }
};

using Handler = std::function<Reply(Context&, const Request&)>;
using Handlers = std::map<std::string, Handler, std::less<>>;

// The parts every redraw needs, drawn from the current state.
void redrawList(Context& ctx, Reply& reply);
void redrawMain(Context& ctx, Reply& reply);
void redrawApp(Context& ctx, Reply& reply);  // header, list tools, list and pane

}  // namespace dw
