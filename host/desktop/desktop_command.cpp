// `dockwell` with no command: the desktop window. The page is served to the
// web view through the app:// scheme and talks to App over POST /rpc; App
// pushes events back through PageEvents.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/assets.h"
#include "app_scheme.h"
#include "automation.h"
#include "base/folder_lock.h"
#include "colour_scheme.h"
#include "commands.h"
#include "dropped_files.h"
#include "identity.h"
#include "page_events.h"
#include "print_operation.h"
#include "ready_probe.h"
#include "save_dialog.h"
#include "single_instance.h"
#include "stop_signals.h"
#include "store/data_dirs.h"
#include "web_view.h"
#include "window.h"

namespace dw {

namespace {

int failToStart(const std::string& reason) {
  fprintf(stderr, "error while running Dockwell: %s\n", reason.c_str());
  return 1;
}

void tellInADialog(const std::string& message) {
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_CLOSE, "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), kApplicationName);
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

std::string noDisplayReason() {
  const char* display = getenv("WAYLAND_DISPLAY");
  if (!display || !*display) display = getenv("DISPLAY");
  if (!display || !*display) return "no display to open the window on (DISPLAY is not set)";
  return std::string("cannot open the display ") + display;
}

bool isDefaultDataDir(const std::filesystem::path& dir) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(dir, ignored) ==
         std::filesystem::weakly_canonical(defaultDataDir(), ignored);
}

// What the main loop learns about the run.
struct Run {
  bool pageLoaded = false;
  std::string failure;  // set when the web view could not show the page
};

// Ends the main loop; a second request while the run winds down is ignored.
void endRun() {
  if (gtk_main_level() > 0) gtk_main_quit();
}

gboolean onDelete(GtkWidget* window, GdkEvent*, gpointer) {
  gtk_widget_hide(window);
  endRun();
  return TRUE;  // the window is destroyed after the run has wound down
}

void onViewClose(WebKitWebView*, gpointer) {
  endRun();
}

gboolean onStopSignal(gpointer) {
  endRun();
  return G_SOURCE_REMOVE;
}

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, Run* run) {
  if (event == WEBKIT_LOAD_FINISHED) run->pageLoaded = true;
}

// Before the page has shown, a lost web process means the window cannot be
// made; later, the page is loaded again (App still holds the sign-in).
void onWebProcessGone(WebKitWebView* view, WebKitWebProcessTerminationReason reason, Run* run) {
  if (run->pageLoaded) {
    run->pageLoaded = false;
    webkit_web_view_reload(view);
    return;
  }
  run->failure = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                     ? "the web view ran out of memory"
                     : "the web view's process stopped before the page was shown";
  endRun();
}

// Lets the requests App had in hand when the window closed finish, and runs
// the main loop dry, so nothing is left half done when App goes.
void finishPendingWork(AppScheme& scheme) {
  scheme.close();
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

int runWindow(App& app, PageEvents& events, SingleInstance& instance, bool automation,
              const std::string& printTo, const std::string& dataDir) {
  DroppedFiles dropped;
  SaveDialog saveDialog(app);
  Router router(app);
  dropped.addRoutes(router);
  saveDialog.addRoutes(router);
  AppScheme scheme(router, app.openSession(SessionLife::run), app.files());
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  scheme.registerOn(context);
  WebKitWebView* view = makeWebView(context, automation);
  if (automation) allowAutomation(context, view);
  events.attach(view);
  dropped.watch(GTK_WIDGET(view));
  GtkWidget* window = makeWindow(GTK_WIDGET(view));
  instance.present(GTK_WINDOW(window));
  Printing printing(app, GTK_WINDOW(window), view, printTo, dataDir, events.pusher());
  printing.addRoutes(router);
  saveDialog.setParent(GTK_WINDOW(window));

  Run run;
  g_signal_connect(window, "delete-event", G_CALLBACK(onDelete), nullptr);
  g_signal_connect(view, "close", G_CALLBACK(onViewClose), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), &run);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessGone), &run);
  watchForReadyProbe(view, endRun);

  // The web process starts with the load. While it does, the practice is
  // read (a large one takes a tenth of a second) and the desktop's settings
  // opened; the page's first request is answered once the main loop runs.
  webkit_web_view_load_uri(view, kPageUri);
  app.start();
  followDesktopColourScheme();
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(GTK_WIDGET(view));
  gtk_main();

  // The view goes first: a WebDriver session that closed it must not find it
  // again while the run winds down. Answers still coming for its requests
  // are then dropped by WebKit.
  saveDialog.close();
  gtk_widget_destroy(window);
  finishPendingWork(scheme);
  g_object_unref(context);
  return run.failure.empty() ? 0 : failToStart(run.failure);
}

}  // namespace

int runDesktop(const Options& options) {
  std::vector<std::string> args = options.args;
  const bool automation = takeFlag(args, "--automation");
  std::string printTo;
  takeOption(args, "--print-to-pdf", printTo);
  if (!args.empty()) {
    fprintf(stderr, "dockwell: unexpected argument \"%s\"\n", args.front().c_str());
    return 2;
  }
  // Ctrl+C in a terminal, or the session ending, closes the window the same
  // way the close button does, so pending changes are written; one that
  // comes during start-up closes it as soon as it is shown.
  StopSignals stopSignals([] { g_idle_add(onStopSignal, nullptr); });
  // GTK names the window after these: the Wayland app id and the X11
  // WM_CLASS ("com.tessavant.dockwell", "Dockwell").
  g_set_prgname(kApplicationId);
  g_set_application_name(kApplicationName);
  if (!gtk_init_check(nullptr, nullptr)) return failToStart(noDisplayReason());
  // After gtk_init, which sets the class from the program's name.
  gdk_set_program_class(kApplicationName);
  SingleInstance instance(!automation && printTo.empty() && isDefaultDataDir(options.dataDir));
  if (instance.handedOver()) return 0;
  // Taken before anything is read or written, and held until the window
  // and App are gone.
  auto lock = FolderLock::take(options.dataDir, "the Dockwell window");
  if (!lock) {
    // Started from the applications menu nobody reads the error stream.
    if (!automation) tellInADialog(lock.message());
    return failToStart(lock.message());
  }
  try {
    // Unpacking the page here also means a damaged one is reported now.
    if (!findAsset("/index.html")) return failToStart("the program was built without its page");
    PageEvents events;  // outlives App, which may push until it is gone
    App app({options.dataDir, options.configDir}, events.pusher());
    return runWindow(app, events, instance, automation, printTo, options.dataDir);
  } catch (const std::exception& e) {
    return failToStart(e.what());
  }
}

}  // namespace dw
