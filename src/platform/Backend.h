#pragma once
// What a window system must offer the program. Two implementations: the GTK backend
// (src/platform/gtk) and the headless backend with a virtual clock (src/platform/headless).
// Controls, forms and timers (Controls.h) are written once above this interface.
#include <functional>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "support/Host.h"

class TForm;
class TMainMenu;
class TMenuItem;
struct TAboutFacts;
struct TDialogModel;
struct TShortcutGroup;

// What a file chooser asks: its title, whether it saves, the name it suggests when it
// saves, and the kind of file it shows (its name, and the pattern of the files' names,
// "*.ext").
struct TFileChoice {
  std::string Title;
  bool Save = false;
  std::string SuggestedName;
  std::string FilterName;
  std::string Pattern;
};

// Mouse buttons and shift state as the handlers receive them.
enum class TMouseButton { Left, Right, Middle };
enum TShiftFlags : unsigned { ssShift = 1, ssCtrl = 2, ssAlt = 4, ssLeft = 8, ssRight = 16 };
using TShiftState = unsigned;

// A top-level window shown for a form. The backend calls back into the form
// (TForm::Handle...) for input, close requests and menu activation.
class INativeWindow {
 public:
  virtual ~INativeWindow() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetTitle(const std::string& Title) = 0;
  // Logical client size; the backend shows it at its zoom.
  virtual void SetClientSize(int Width, int Height) = 0;
  // Borderless and centred on the screen (the splash), or a normal framed window.
  virtual void SetBorderless(bool Borderless) = 0;
  // The menu bar, rebuilt from the model; nullptr removes it.
  virtual void SetMenu(TMainMenu* Menu) = 0;
  // Captions, checks or enabled states of the model changed.
  virtual void MenuChanged() = 0;
  virtual void SetFullScreen(bool FullScreen) = 0;
  // Pixels of the form's surface inside Rect (logical client coordinates) changed.
  virtual void Present(const TRect& Rect) = 0;
  virtual void SetCursor(int Slot) = 0;
  virtual void SetMouseCapture(bool Captured) = 0;
  virtual void Close() = 0;
  // Shows the children of Menu as a context menu with its top-left corner at (X, Y),
  // logical client coordinates, and returns at once. Choosing an item clicks it, as a
  // message of its own once the menu has closed.
  virtual void PopupMenu(TMenuItem& Menu, int X, int Y) = 0;
  // What a screen reader says of the window's drawing area: its Name, and the text
  // Describe makes of what it shows. The backend asks Describe again from time to time
  // and passes the description on when it changed.
  virtual void SetAccessible(const std::string& Name, std::function<std::string()> Describe) = 0;
};

// A worker that ticks a callback on the main thread: it sleeps to an absolute deadline,
// hands the tick over, waits until the main thread has run it, and sleeps again. Ticks
// never overlap and are never queued up.
class ITickWorker {
 public:
  virtual ~ITickWorker() = default;
  // Takes effect from the next sleep.
  virtual void SetInterval(uint32_t Milliseconds) = 0;
  // A period finer than whole milliseconds (72 frames a second is 13889 us); takes
  // effect from the next sleep. Backends that can sleep to the microsecond override it.
  virtual void SetIntervalMicroseconds(uint64_t Microseconds) {
    SetInterval(static_cast<uint32_t>(Microseconds / 1000));
  }
  virtual void Resume() = 0;
  virtual void Suspend() = 0;
  virtual bool Suspended() const = 0;
  // Best effort; a refused priority is not an error.
  virtual void SetPriority(int Priority) = 0;
};

class IBackend : public host::IHost {
 public:
  virtual std::unique_ptr<INativeWindow> CreateNativeWindow(TForm& Form) = 0;

  // Window-system timers: Callback runs on the main thread every Interval ms while
  // messages are handled. Returns an id for RemoveTimer.
  virtual uintptr_t AddTimer(uint32_t Interval, std::function<void()> Callback) = 0;
  virtual void RemoveTimer(uintptr_t Id) = 0;

  // The worker behind the threaded timer, created suspended.
  virtual std::unique_ptr<ITickWorker> CreateTickWorker(std::function<void()> Tick) = 0;

  // Cursor slots: a 32 by 32 picture with its mask and hot spot.
  virtual void SetCursorShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot) = 0;
  // Bits per pixel times planes of the display.
  virtual int DisplayDepth() = 0;
  virtual void SetClipboardText(const std::string& Text) = 0;
  // Opens a web address or a mailto: link with the desktop's handler; false on failure.
  virtual bool OpenUri(const std::string& Uri) = 0;

  // Plays an embedded WAVE resource, cutting off the sound that plays; silent without
  // an audio device.
  virtual void PlaySound(const std::string& ResourceName) = 0;

  // Shows a dialog built from Model modally; true when closed with OK.
  virtual bool RunDialog(TDialogModel& Model) = 0;
  // A file chooser for one file, modal over the game. With Choice.Save it asks where to
  // write (an existing file is confirmed first), else which file to open. Answers the
  // chosen file's path, or "" when the player cancelled.
  virtual std::string ChooseFile(const TFileChoice& Choice) = 0;
  // Files the desktop asks the running program to open (a double click in a file
  // manager, a second start with a file): Handler gets each path, as a message of the
  // main loop. The program sets it once its windows exist.
  void SetOpenFileHandler(std::function<void(const std::string&)> Handler) { FOpenFile = std::move(Handler); }
  void OpenFile(const std::string& Path) {
    if (FOpenFile) FOpenFile(Path);
  }

  // The Help menu's windows (see HelpWindows.h). They stay beside the main window
  // without blocking it; showing one again brings it to the front with the new content.
  virtual void ShowAbout(const TAboutFacts& Facts) = 0;
  virtual void ShowShortcuts(const std::vector<TShortcutGroup>& Groups) = 0;

  // The zoom the player chose for the windows: 0 the automatic one (the largest whole
  // zoom that fits the screen comfortably), else that whole zoom as long as the screen
  // can show it. Backends without a screen only remember it.
  virtual void SetWindowZoom(int Zoom) { FWindowZoom = Zoom; }
  int WindowZoom() const { return FWindowZoom; }
  // The largest whole zoom at which the main window fits the screen.
  virtual int LargestWindowZoom() { return 4; }

 private:
  int FWindowZoom = 0;
  std::function<void(const std::string&)> FOpenFile;
};

// The installed backend (also installed as the support layer's host).
IBackend& Backend();
void SetBackend(IBackend* NewBackend);
