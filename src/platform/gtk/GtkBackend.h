#pragma once
// The real platform: GTK 3 windows, menus, dialogs, input and main loop, a real thread
// per frame timer, and SDL2 for the sound effects.
#include <glib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

typedef struct _GtkApplication GtkApplication;
typedef struct _GtkWindow GtkWindow;

class TGtkCursorSlots;
class TGtkGamepad;
class TGtkNativeWindow;
class TSdlSound;

class TGtkBackend final : public IBackend {
 public:
  // Opens the display; throws std::runtime_error when there is none. ApplicationId,
  // when given, is the program's name on the desktop (the windows' class and
  // application id) and the id RunApplication registers.
  explicit TGtkBackend(const std::string& ApplicationId = {});
  ~TGtkBackend() override;
  TGtkBackend(const TGtkBackend&) = delete;
  TGtkBackend& operator=(const TGtkBackend&) = delete;

  // Makes this the backend of the platform layer and the host of the support layer.
  void Install();

  // Runs Program (the whole program) as the desktop's application of the id given to
  // the constructor (GtkApplication, on the session bus) and answers its exit code.
  // When a copy of the program with the same id runs already, Program does not run:
  // that copy is asked to bring its window to the front, and HandedOver is set.
  // Without a session bus, or without an id, every copy runs on its own. Call once;
  // the implementation is in GtkApplication.cpp.
  // Files (paths) given on the command line go to the program that runs: to this one's
  // open-file handler once its windows exist, or to the copy that runs already.
  int RunApplication(const std::function<int()>& Program, bool& HandedOver,
                     const std::vector<std::string>& Files = {});
  // Brings the program to the front: its main window (or the splash screen while
  // that shows), and an open modal dialog over it.
  void PresentWindows();
  // The whole zoom new windows start with, the player's choice; 0 (the default) for
  // the largest that fits the screen.
  void SetZoom(int Zoom) { FZoom = Zoom; }
  int Zoom() const { return FZoom; }

  // host::IHost
  void ProcessMessages() override;
  void WaitForEvent(uint32_t Deadline) override;
  void Sleep(uint32_t Milliseconds) override;
  uint32_t GetTickCount() override;
  host::TTimeOfDay UtcTimeOfDay() override;
  host::TDate LocalDate() override;
  bool Terminated() override;
  void Terminate() override;
  host::TMsgResult MessageBox(const std::string& Caption, const std::string& Text, host::TMsgButtons Buttons,
                              host::TMsgIcon Icon) override;
  [[noreturn]] void Halt(int ExitCode) override;
  void GetCursorPos(int& X, int& Y) override;
  void SetCursorPos(int X, int Y) override;
  std::string ExecutablePath() override;
  std::string ApplicationTitle() override;

  // IBackend
  std::unique_ptr<INativeWindow> CreateNativeWindow(TForm& Form) override;
  uintptr_t AddTimer(uint32_t Interval, std::function<void()> Callback) override;
  void RemoveTimer(uintptr_t Id) override;
  std::unique_ptr<ITickWorker> CreateTickWorker(std::function<void()> Tick) override;
  void SetCursorShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot) override;
  int DisplayDepth() override;
  void SetClipboardText(const std::string& Text) override;
  bool OpenUri(const std::string& Uri) override;
  void PlaySound(const std::string& ResourceName) override;
  bool RunDialog(TDialogModel& Model) override;
  void ShowAbout(const TAboutFacts& Facts) override;
  void ShowShortcuts(const std::vector<TShortcutGroup>& Groups) override;
  std::string ChooseFile(const TFileChoice& Choice) override;
  void SetWindowZoom(int Zoom) override;
  int LargestWindowZoom() override;

  // For the windows.
  TGtkCursorSlots& Cursors() { return *FCursors; }
  // Whether the audio device has been asked for (at the first idle moment).
  bool SoundDeviceAsked() const;
  // The game controllers (watched from Install on).
  TGtkGamepad& Gamepad() { return *FGamepad; }
  void RegisterWindow(TGtkNativeWindow* Window);
  void UnregisterWindow(TGtkNativeWindow* Window);

 private:
  std::string FApplicationId;
  GtkApplication* FApplication = nullptr;
  int FZoom = 0;
  bool FTerminated = false;
  bool FIconSet = false;
  std::unique_ptr<TGtkCursorSlots> FCursors;
  std::unique_ptr<TSdlSound> FSound;
  std::unique_ptr<TGtkGamepad> FGamepad;
  std::vector<TGtkNativeWindow*> FWindows;
  // Ends WaitForEvent's sleep at its deadline: one source for every wait, so that a
  // wait allocates nothing.
  GSource* FDeadline = nullptr;
  guint FSoundPreparation = 0;  // the idle call that opens the audio device, until it ran

  // Handles what is waiting; true when anything was.
  bool PumpPending();
  // The window that modal dialogs belong to: the focused one, else the main form's.
  GtkWindow* DialogParent() const;
};

// The target a link or a document name stands for, as a URI the desktop can open:
// addresses with a scheme stay as they are, "www." gets "http://", and anything else
// is a file name (relative ones from the current folder).
std::string UriForTarget(const std::string& Target);
