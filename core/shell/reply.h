// The answer to one request: which parts of the page to redraw and what else
// to show. The page applies it generically:
//   signedIn  whether the session is signed in (false shows the sign-in screen)
//   set       element id -> new inner HTML, merged into what is shown
//   text      element id -> new text (error lines)
//   detail    the narrow layout's mark: true shows the working pane
//   modal     a dialog to show; closeModal removes the open one
//   doc       a document for the viewer (PrintDoc): title, html, stamps, back
//   work      JSON for the page's own engines, by engine ("bundle": what to
//             pour, the plan to assemble, whether to print)
//   busy      the busy overlay's text; "" takes it away
//   data      values the page's script needs, not drawn (an upload's token,
//             a download's token and name)
//   toast     a short notice
//   error     a request that could not be done: shown as a notice
//   focus     a selector to give the keyboard focus
//   scroll    a selector to scroll smoothly to the middle of the view and focus
//   download  a file for the user to keep (download.h): App keeps it and
//             gives the page its token in `data`
//
// An action asks for the parts it changed through `redraw`; App draws them
// (an action that changes the practice always redraws the list and the pane).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/html.h"
#include "shell/download.h"
#include "shell/print_doc.h"

namespace dw {

struct Redraw {
  bool header = false;     // the module switch
  bool listTools = false;  // search, side switch, sort menu
  bool list = false;       // court diary, count line and rows
  bool pane = false;       // the current module's working pane
};

struct Reply {
  std::optional<bool> signedIn;
  Redraw redraw;
  std::map<std::string, Html> set;
  std::map<std::string, std::string> text;
  std::optional<bool> detail;
  std::optional<Html> modal;
  bool closeModal = false;
  std::optional<PrintDoc> doc;
  std::map<std::string, std::string> work;  // engine -> JSON text
  std::optional<std::string> busy;
  std::map<std::string, std::string> data;
  std::optional<std::string> toast;
  std::optional<std::string> error;
  std::optional<std::string> focus;
  std::optional<std::string> scroll;
  std::optional<Download> download;
  // Set by an action of the practice that found nothing to change (an id
  // that names nothing): App then neither saves nor redraws for it.
  bool unchanged = false;

  std::string json() const;

  static Reply failure(std::string message) {
    Reply r;
    r.error = std::move(message);
    r.unchanged = true;
    return r;
  }
  // A form refused: `message` in its error line (the element `line`), and
  // nothing changed.
  static Reply refused(const std::string& line, std::string message) {
    Reply r;
    r.text[line] = std::move(message);
    r.unchanged = true;
    return r;
  }
  // Nothing changed, nothing to say.
  static Reply nothingChanged() {
    Reply r;
    r.unchanged = true;
    return r;
  }
  // The working pane drawn again, and nothing else.
  static Reply paneOnly() {
    Reply r;
    r.redraw.pane = true;
    return r;
  }
};

// A pushed event that shows a notice on every open page.
std::string toastEvent(const std::string& text);
// A pushed event that shows a text in the page's busy overlay.
std::string busyEvent(const std::string& text);

// What the page says when it cannot print (no print function where it runs,
// or the print job failed).
inline constexpr std::string_view kPrintUnavailable =
    "Printing is not available here. Open the installed app to print.";

}  // namespace dw
