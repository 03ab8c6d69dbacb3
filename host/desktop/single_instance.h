// One window on the user's own data folder per desktop session. The window
// opened on the default data folder (as the applications menu opens it)
// owns the application's identifier on the session bus, through
// GtkApplication; a second start on that folder hands over to it, and it
// comes to the front, instead of being refused by the folder's lock. A
// window on a folder named with --data-dir, or driven by automation, stays
// on its own (tests run several side by side), and so does every window
// where there is no session bus: the folder's lock still keeps a second
// program off its folder.
#pragma once

#include <gtk/gtk.h>

namespace dw {

class SingleInstance {
 public:
  // When `unique`, registers the application on the session bus; if a
  // window already has it, asks that window to come to the front.
  explicit SingleInstance(bool unique);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Another start's window has the folder and was brought to the front:
  // this one has nothing to do.
  bool handedOver() const { return handedOver_; }

  // Brings `window` to the front whenever a later start hands over to it.
  void present(GtkWindow* window);

 private:
  static void onActivate(GApplication*, SingleInstance* self);

  GtkApplication* app_ = nullptr;  // null when alone
  GtkWindow* window_ = nullptr;    // cleared when the window goes
  bool handedOver_ = false;
};

}  // namespace dw
