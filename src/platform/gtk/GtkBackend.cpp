#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/GtkX11.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/Controls.h"
#include "platform/Resources.h"
#include "platform/gtk/GtkCursors.h"
#include "platform/gtk/GtkDialogs.h"
#include "platform/gtk/GtkFrameReport.h"
#include "platform/gtk/GtkGamepad.h"
#include "platform/gtk/GtkHelpWindows.h"
#include "platform/gtk/GtkMessages.h"
#include "platform/gtk/GtkNativeWindow.h"
#include "platform/gtk/GtkTickWorker.h"
#include "platform/gtk/SdlSound.h"

namespace {

// The shortest period of a window-system timer, as on the system the game was made
// for; a shorter one would keep the main loop busy for nothing.
constexpr uint32_t MinimumTimerInterval = 10;

// A bound on one pump, so that a source that is always ready cannot hold the program
// in ProcessMessages for ever.
constexpr int MaximumMessagesPerPump = 10000;

struct TTimerData {
  std::function<void()> Callback;
};

gboolean TimerFired(gpointer Data) {
  // GLib keeps Data alive until this returns, also when the callback removes its timer.
  const std::function<void()>& Callback = static_cast<TTimerData*>(Data)->Callback;
  gtkmsg::Dispatch(Callback);
  return G_SOURCE_CONTINUE;
}

void FreeTimerData(gpointer Data) { delete static_cast<TTimerData*>(Data); }

// A PNG picture embedded in the program, or nullptr.
GdkPixbuf* PixbufFromResource(const char* Name) {
  const TResourceEntry* Entry = FindResource(Name);
  if (!Entry) return nullptr;
  GdkPixbufLoader* Loader = gdk_pixbuf_loader_new();
  GdkPixbuf* Pixbuf = nullptr;
  if (gdk_pixbuf_loader_write(Loader, Entry->Data, Entry->Size, nullptr) && gdk_pixbuf_loader_close(Loader, nullptr)) {
    Pixbuf = gdk_pixbuf_loader_get_pixbuf(Loader);
    if (Pixbuf) g_object_ref(Pixbuf);
  } else {
    gdk_pixbuf_loader_close(Loader, nullptr);
  }
  g_object_unref(Loader);
  return Pixbuf;
}

// The program's icon for every window, in the sizes the art holds; the desktop picks
// the one that suits its task bar and window list.
void SetDefaultIcon() {
  GList* Icons = nullptr;
  for (const char* Name : {"ICON128", "ICON64", "ICON48", "ICON32", "ICON24", "ICON16"}) {
    if (GdkPixbuf* Icon = PixbufFromResource(Name)) Icons = g_list_append(Icons, Icon);
  }
  if (Icons) gtk_window_set_default_icon_list(Icons);
  g_list_free_full(Icons, g_object_unref);
}

// The source that ends a wait at its deadline. The deadline is a plain field that the
// source reads when the main loop prepares its sleep; setting a source's ready time
// instead would wake the main loop every time, and a wait would never sleep.
struct TDeadlineSource {
  GSource Base;
  int64_t Deadline;  // monotonic microseconds
};

constexpr int64_t NoDeadline = INT64_MAX;

int64_t& DeadlineOf(GSource* Source) { return reinterpret_cast<TDeadlineSource*>(Source)->Deadline; }

GSource* NewDeadlineSource() {
  static GSourceFuncs Funcs = {
      [](GSource* Source, gint* Timeout) -> gboolean {
        const int64_t Deadline = DeadlineOf(Source);
        if (Deadline == NoDeadline) {
          *Timeout = -1;
          return FALSE;
        }
        const int64_t Left = Deadline - g_get_monotonic_time();
        *Timeout = Left <= 0 ? 0 : static_cast<gint>(std::min<int64_t>((Left + 999) / 1000, G_MAXINT));
        return Left <= 0;
      },
      [](GSource* Source) -> gboolean { return g_get_monotonic_time() >= DeadlineOf(Source); },
      [](GSource* Source, GSourceFunc, gpointer) -> gboolean {
        DeadlineOf(Source) = NoDeadline;
        return G_SOURCE_CONTINUE;
      },
      nullptr, nullptr, nullptr};
  GSource* Source = g_source_new(&Funcs, sizeof(TDeadlineSource));
  DeadlineOf(Source) = NoDeadline;
  g_source_attach(Source, nullptr);
  return Source;
}

GdkDevice* Pointer() { return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())); }

}  // namespace

std::string UriForTarget(const std::string& Target) {
  gchar* Trimmed = g_strstrip(g_strdup(Target.c_str()));
  std::string Text = Trimmed;
  g_free(Trimmed);
  if (Text.empty()) return {};
  if (gchar* Scheme = g_uri_parse_scheme(Text.c_str())) {
    g_free(Scheme);
    return Text;
  }
  if (g_ascii_strncasecmp(Text.c_str(), "www.", 4) == 0) return "http://" + Text;
  std::string Path = Text;
  if (!g_path_is_absolute(Path.c_str())) Path = (std::filesystem::current_path() / Path).string();
  gchar* Uri = g_filename_to_uri(Path.c_str(), nullptr, nullptr);
  if (!Uri) return {};
  std::string Result = Uri;
  g_free(Uri);
  return Result;
}

TGtkBackend::TGtkBackend(const std::string& ApplicationId) : FApplicationId(ApplicationId) {
  // GTK would otherwise load a software GL stack only to pick a visual: three times
  // the memory and a slower start, for nothing the game draws.
  g_setenv("GDK_GL", "disable", TRUE);
  // The windows' class (WM_CLASS) is the application id, so that the desktop matches
  // them with the desktop entry of that name.
  g_set_prgname(ApplicationId.empty() ? "kubelio" : ApplicationId.c_str());
  g_set_application_name("Kubelio");
  if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("cannot open the display");
  UseTheScreensOwnVisuals();
  // Set after the start-up, which makes the class from the program's name.
  if (!ApplicationId.empty()) gdk_set_program_class(ApplicationId.c_str());
  FCursors = std::make_unique<TGtkCursorSlots>();
  FSound = std::make_unique<TSdlSound>();
  FGamepad = std::make_unique<TGtkGamepad>();
  ReportFrameCountersOnSignal();
}

TGtkBackend::~TGtkBackend() {
  // Text the program copied stays on the clipboard after it ends, where the desktop
  // runs a clipboard manager (without one this does nothing). GTK does this by itself
  // only when its own main loop ends, which this program never runs.
  gtk_clipboard_store(gtk_clipboard_get_for_display(gdk_display_get_default(), GDK_SELECTION_CLIPBOARD));
  FGamepad.reset();
  if (FSoundPreparation != 0) g_source_remove(FSoundPreparation);
  FSound.reset();
  FCursors.reset();
  if (FDeadline) {
    g_source_destroy(FDeadline);
    g_source_unref(FDeadline);
  }
  if (FApplication) g_object_unref(FApplication);
}

void TGtkBackend::Install() {
  SetBackend(this);
  host::SetHost(this);
  FGamepad->Start();
  // The audio device is opened the first time the main loop has nothing to do (during
  // the splash), not at the first sound: a game's first brick would otherwise stop for
  // as long as the device takes to open.
  FSoundPreparation = g_idle_add_full(
      G_PRIORITY_LOW,
      [](gpointer Self) -> gboolean {
        auto* Backend = static_cast<TGtkBackend*>(Self);
        Backend->FSoundPreparation = 0;
        Backend->FSound->Prepare();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

bool TGtkBackend::SoundDeviceAsked() const { return FSound->DeviceAsked(); }

bool TGtkBackend::PumpPending() {
  bool Any = false;
  for (int I = 0; I < MaximumMessagesPerPump && g_main_context_pending(nullptr); ++I) {
    g_main_context_iteration(nullptr, FALSE);
    Any = true;
  }
  return Any;
}

void TGtkBackend::ProcessMessages() {
  PumpPending();
  gtkmsg::PaintForms();
}

void TGtkBackend::WaitForEvent(uint32_t Deadline) {
  const auto Remaining = static_cast<int32_t>(Deadline - GetTickCount());
  if (FTerminated || Remaining <= 0) {
    ProcessMessages();
    return;
  }
  if (!FDeadline) FDeadline = NewDeadlineSource();
  // One round of the main loop: what is waiting is handled at once (it may already have
  // changed what the caller waits for), else it sleeps until the next event, tick or
  // timer, or until the deadline. Never a spin, and no second look at an empty queue:
  // the caller comes back at once when its flag is still unchanged.
  // A handler run by this round may wait in turn; the outer wait's deadline comes back
  // when the inner one ends.
  const int64_t Outer = DeadlineOf(FDeadline);
  DeadlineOf(FDeadline) = g_get_monotonic_time() + int64_t{Remaining} * 1000;
  g_main_context_iteration(nullptr, TRUE);
  DeadlineOf(FDeadline) = Outer;
  gtkmsg::PaintForms();
}

void TGtkBackend::Sleep(uint32_t Milliseconds) { g_usleep(static_cast<gulong>(Milliseconds) * 1000); }

uint32_t TGtkBackend::GetTickCount() {
  const auto Ticks = static_cast<uint32_t>(g_get_monotonic_time() / 1000);
  // Callers use 0 as "never"; the count skips it when it wraps.
  return Ticks == 0 ? 1 : Ticks;
}

host::TTimeOfDay TGtkBackend::UtcTimeOfDay() {
  GDateTime* Now = g_date_time_new_now_utc();
  host::TTimeOfDay Time{g_date_time_get_hour(Now), g_date_time_get_minute(Now), g_date_time_get_second(Now),
                        g_date_time_get_microsecond(Now) / 1000};
  g_date_time_unref(Now);
  return Time;
}

host::TDate TGtkBackend::LocalDate() {
  GDateTime* Now = g_date_time_new_now_local();
  host::TDate Date{g_date_time_get_year(Now), g_date_time_get_month(Now), g_date_time_get_day_of_month(Now)};
  g_date_time_unref(Now);
  return Date;
}

bool TGtkBackend::Terminated() { return FTerminated; }

void TGtkBackend::Terminate() {
  FTerminated = true;
  // A loop blocked in WaitForEvent must see the request now, not at the next event.
  g_main_context_wakeup(nullptr);
}

host::TMsgResult TGtkBackend::MessageBox(const std::string& Caption, const std::string& Text,
                                         host::TMsgButtons Buttons, host::TMsgIcon Icon) {
  return RunMessageBox(DialogParent(), Caption, Text, Buttons, Icon);
}

void TGtkBackend::Halt(int ExitCode) {
  std::fflush(nullptr);
  gdk_display_flush(gdk_display_get_default());
  std::exit(ExitCode);
}

void TGtkBackend::GetCursorPos(int& X, int& Y) { gdk_device_get_position(Pointer(), nullptr, &X, &Y); }

void TGtkBackend::SetCursorPos(int X, int Y) {
  int CurrentX = 0, CurrentY = 0;
  GdkScreen* Screen = nullptr;
  gdk_device_get_position(Pointer(), &Screen, &CurrentX, &CurrentY);
  if (X != CurrentX || Y != CurrentY) {
    // Moving the pointer makes the window system send the move itself.
    gdk_device_warp(Pointer(), Screen, X, Y);
    return;
  }
  // The pointer stays where it is, so no move would come: tell the window under it as
  // a message of its own, as the original system did, so the right cursor shows now.
  gtkmsg::Post([this] {
    const std::vector<TGtkNativeWindow*> Windows = FWindows;
    for (TGtkNativeWindow* Window : Windows) {
      if (std::find(FWindows.begin(), FWindows.end(), Window) != FWindows.end()) Window->ReportPointer();
    }
  });
}

std::string TGtkBackend::ExecutablePath() {
  std::error_code Error;
  const std::filesystem::path Path = std::filesystem::read_symlink("/proc/self/exe", Error);
  return Error ? std::string() : Path.string();
}

std::string TGtkBackend::ApplicationTitle() { return "Kubelio"; }

void TGtkBackend::SetWindowZoom(int Zoom) {
  IBackend::SetWindowZoom(Zoom);
  for (TGtkNativeWindow* Window : FWindows) Window->ZoomChanged();
}

int TGtkBackend::LargestWindowZoom() {
  TForm* Main = Application ? Application->MainForm() : nullptr;
  for (TGtkNativeWindow* Window : FWindows)
    if (&Window->Form() == Main) return Window->LargestZoom();
  return 1;
}

std::unique_ptr<INativeWindow> TGtkBackend::CreateNativeWindow(TForm& Form) {
  // The resources are registered after the backend starts, so the icon is looked up
  // when the first window is made.
  if (!FIconSet) {
    FIconSet = true;
    SetDefaultIcon();
  }
  return std::make_unique<TGtkNativeWindow>(*this, Form);
}

uintptr_t TGtkBackend::AddTimer(uint32_t Interval, std::function<void()> Callback) {
  auto Data = std::make_unique<TTimerData>(TTimerData{std::move(Callback)});
  return g_timeout_add_full(G_PRIORITY_DEFAULT, std::max(Interval, MinimumTimerInterval), TimerFired,
                            Data.release(), FreeTimerData);
}

void TGtkBackend::RemoveTimer(uintptr_t Id) {
  if (Id != 0) g_source_remove(static_cast<guint>(Id));
}

std::unique_ptr<ITickWorker> TGtkBackend::CreateTickWorker(std::function<void()> Tick) {
  return std::make_unique<TGtkTickWorker>(std::move(Tick));
}

void TGtkBackend::SetCursorShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot) {
  FCursors->SetShape(Slot, Picture, Mask, HotSpot);
  for (TGtkNativeWindow* Window : FWindows) Window->RefreshCursorShape();
}

int TGtkBackend::DisplayDepth() {
  GdkScreen* Screen = gdk_screen_get_default();
  GdkVisual* Visual = Screen ? gdk_screen_get_system_visual(Screen) : nullptr;
  return Visual ? gdk_visual_get_depth(Visual) : 24;
}

void TGtkBackend::SetClipboardText(const std::string& Text) {
  GtkClipboard* Clipboard = gtk_clipboard_get_for_display(gdk_display_get_default(), GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(Clipboard, Text.c_str(), static_cast<gint>(Text.size()));
  // Lets the clipboard manager keep the text when the program ends (see the destructor).
  gtk_clipboard_set_can_store(Clipboard, nullptr, 0);
}

bool TGtkBackend::OpenUri(const std::string& Uri) {
  const std::string Target = UriForTarget(Uri);
  if (Target.empty()) return false;
  GError* Error = nullptr;
  const bool Opened = gtk_show_uri_on_window(DialogParent(), Target.c_str(), GDK_CURRENT_TIME, &Error);
  if (Error) g_error_free(Error);
  return Opened;
}

void TGtkBackend::PlaySound(const std::string& ResourceName) {
  // A sound that is not there gives the desktop's own alert sound, as the original did;
  // a missing audio device gives silence.
  if (FSound->Play(ResourceName) == TSdlSound::TResult::NoSuchSound) gdk_display_beep(gdk_display_get_default());
}

bool TGtkBackend::RunDialog(TDialogModel& Model) { return RunModelDialog(DialogParent(), Model); }

void TGtkBackend::ShowAbout(const TAboutFacts& Facts) { ShowAboutDialog(DialogParent(), Facts); }

void TGtkBackend::ShowShortcuts(const std::vector<TShortcutGroup>& Groups) {
  ShowShortcutsWindow(DialogParent(), Groups);
}

void TGtkBackend::RegisterWindow(TGtkNativeWindow* Window) {
  FWindows.push_back(Window);
  // The application's windows carry its id (the Wayland application id, the X11
  // _GTK_APPLICATION_ID).
  if (FApplication) gtk_window_set_application(Window->Window(), FApplication);
}

void TGtkBackend::UnregisterWindow(TGtkNativeWindow* Window) {
  FWindows.erase(std::remove(FWindows.begin(), FWindows.end(), Window), FWindows.end());
}

GtkWindow* TGtkBackend::DialogParent() const {
  for (TGtkNativeWindow* Window : FWindows) {
    if (Window->IsShown() && gtk_window_is_active(Window->Window())) return Window->Window();
  }
  if (Application && Application->MainForm()) {
    for (TGtkNativeWindow* Window : FWindows) {
      if (Window->IsShown() && &Window->Form() == Application->MainForm()) return Window->Window();
    }
  }
  for (TGtkNativeWindow* Window : FWindows) {
    if (Window->IsShown()) return Window->Window();
  }
  return nullptr;
}
