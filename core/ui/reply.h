// The answer to one request: which parts of the page to redraw and what else
// to show. The page applies it generically:
//   signedIn  whether the session is signed in (false shows the sign-in screen)
//   set       element id -> new inner HTML
//   text      element id -> new text (error lines)
//   detail    the narrow layout's mark: true shows the working pane
//   modal     a dialog to show; closeModal removes the open one
//   toast     a short notice
//   focus     a selector to give the keyboard focus
//   scroll    a selector to scroll smoothly to the middle of the view and focus
#pragma once

#include <map>
#include <optional>
#include <string>

#include "ui/html.h"

namespace dw {

struct Reply {
  std::optional<bool> signedIn;
  std::map<std::string, Html> set;
  std::map<std::string, std::string> text;
  std::optional<bool> detail;
  std::optional<Html> modal;
  bool closeModal = false;
  std::optional<std::string> toast;
  std::optional<std::string> focus;
  std::optional<std::string> scroll;

  std::string json() const;
};

// A pushed event that shows a notice on every open page.
std::string toastEvent(const std::string& text);

}  // namespace dw
