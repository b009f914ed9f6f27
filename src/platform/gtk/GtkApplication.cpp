// The program as a GTK application: one copy per player. The first copy registers the
// application id on the session bus and runs the game; a later start finds the id
// taken, asks the first copy to activate (which brings its window to the front) and
// ends, so that two games never race each other on the top-score file. A later start
// with files (a replay double-clicked in a file manager) asks the first copy to open
// them instead, which it does in its running game.
#include <gtk/gtk.h>

#include <exception>

#include "platform/Controls.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/GtkNativeWindow.h"

namespace {

struct TRunState {
  TGtkBackend* Backend;
  const std::function<int()>* Program;
  bool First = false;    // this copy registered the id (GApplication::startup came)
  bool Started = false;  // the game ran
  int ExitCode = 0;
  std::exception_ptr Error;
};

void OnStartup(GApplication*, gpointer Data) { static_cast<TRunState*>(Data)->First = true; }

// The first activation runs the game, all of it: its loops handle the later ones,
// which come from later starts.
void OnActivate(GApplication*, gpointer Data) {
  auto& State = *static_cast<TRunState*>(Data);
  if (State.Started) {
    State.Backend->PresentWindows();
    return;
  }
  State.Started = true;
  // An exception must not unwind through GLib's frames: it is thrown again once
  // g_application_run has returned.
  try {
    State.ExitCode = (*State.Program)();
  } catch (...) {
    State.Error = std::current_exception();
  }
}

// Files to open. The first copy's own files came with its command line, which the
// program has read already: they start the game as an activation does. Later ones come
// from later starts and go to the running game.
void OnOpen(GApplication* App, GFile** Files, gint Count, gchar*, gpointer Data) {
  auto& State = *static_cast<TRunState*>(Data);
  if (!State.Started) {
    OnActivate(App, Data);
    return;
  }
  State.Backend->PresentWindows();
  for (gint I = 0; I < Count; ++I) {
    if (gchar* Path = g_file_get_path(Files[I])) {
      State.Backend->OpenFile(Path);
      g_free(Path);
    }
  }
}

}  // namespace

int TGtkBackend::RunApplication(const std::function<int()>& Program, bool& HandedOver,
                                const std::vector<std::string>& Files) {
  HandedOver = false;
  if (FApplicationId.empty() || !g_application_id_is_valid(FApplicationId.c_str())) return Program();
#if GLIB_CHECK_VERSION(2, 74, 0)
  const auto Flags = static_cast<GApplicationFlags>(G_APPLICATION_DEFAULT_FLAGS | G_APPLICATION_HANDLES_OPEN);
#else
  const auto Flags = static_cast<GApplicationFlags>(G_APPLICATION_FLAGS_NONE | G_APPLICATION_HANDLES_OPEN);
#endif
  FApplication = gtk_application_new(FApplicationId.c_str(), Flags);
  GApplication* App = G_APPLICATION(FApplication);
  TRunState State{this, &Program, false, false, 0, nullptr};
  const gulong Handlers[] = {g_signal_connect(App, "startup", G_CALLBACK(OnStartup), &State),
                             g_signal_connect(App, "activate", G_CALLBACK(OnActivate), &State),
                             g_signal_connect(App, "open", G_CALLBACK(OnOpen), &State)};
  // The command line was read already; GApplication sees only the program's name and
  // the files. It registers (without a session bus every copy is the first), then
  // activates the first copy or has it open the files: this one, or the one that runs
  // already, with this start's startup-notification id so the desktop lets its window
  // come forward. It also leaves the bus in order at the end.
  std::string Name = "kubelio";
  std::vector<char*> Argv{Name.data()};
  std::vector<std::string> Arguments(Files);
  for (std::string& File : Arguments) Argv.push_back(File.data());
  Argv.push_back(nullptr);
  const int Status = g_application_run(App, static_cast<int>(Argv.size() - 1), Argv.data());
  for (gulong Handler : Handlers) g_signal_handler_disconnect(App, Handler);
  if (State.Error) std::rethrow_exception(State.Error);
  if (State.Started) return State.ExitCode;
  if (!State.First && Status == 0) {
    HandedOver = true;
    return 0;
  }
  // Registering failed on a session bus that broke half-way (GApplication said why):
  // the game runs on its own, without the application.
  g_object_unref(FApplication);
  FApplication = nullptr;
  return Program();
}

void TGtkBackend::PresentWindows() {
  GtkWindow* Main = nullptr;
  if (Application && Application->MainForm()) {
    for (TGtkNativeWindow* Window : FWindows)
      if (Window->IsShown() && &Window->Form() == Application->MainForm()) Main = Window->Window();
  }
  // Before the main window shows, the splash screen stands for it.
  for (TGtkNativeWindow* Window : FWindows)
    if (!Main && Window->IsShown()) Main = Window->Window();
  if (Main) gtk_window_present(Main);
  // A modal dialog (a message, the options) stays in front of the window it belongs to.
  GList* Toplevels = gtk_window_list_toplevels();
  for (GList* Item = Toplevels; Item; Item = Item->next) {
    GtkWindow* Window = GTK_WINDOW(Item->data);
    if (gtk_window_get_modal(Window) && gtk_widget_get_visible(GTK_WIDGET(Window))) gtk_window_present(Window);
  }
  g_list_free(Toplevels);
}
