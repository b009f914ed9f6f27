#pragma once
// The few services of the host system that the support routines need: the message
// loop, the clock, message boxes and the terminate request. The platform layer
// installs its backend here at start-up; nothing in support knows which one it is.
#include <cstdint>
#include <string>

namespace host {

enum class TMsgButtons { OK, YesNo, OKAbort };
enum class TMsgIcon { None, Information, Warning, Error, Question };
enum class TMsgResult { OK, Yes, No, Abort };

struct TTimeOfDay {
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};
struct TDate {
  int Year = 2000, Month = 1, Day = 1;
};

class IHost {
 public:
  virtual ~IHost() = default;

  // Handles every message (input, timer, tick, repaint) waiting now, then returns.
  virtual void ProcessMessages() = 0;
  // Sleeps until something can have changed (an input event, a timer, a tick) or until
  // the tick count reaches Deadline, handles what came, and returns. Loops that pump
  // until a flag changes call this instead of spinning.
  virtual void WaitForEvent(uint32_t Deadline) = 0;
  // Blocks the calling thread for Milliseconds without handling any message.
  virtual void Sleep(uint32_t Milliseconds) = 0;

  virtual uint32_t GetTickCount() = 0;
  virtual TTimeOfDay UtcTimeOfDay() = 0;
  virtual TDate LocalDate() = 0;

  virtual bool Terminated() = 0;
  virtual void Terminate() = 0;

  // Modal; ticks and timers keep flowing while it is open.
  virtual TMsgResult MessageBox(const std::string& Caption, const std::string& Text,
                                TMsgButtons Buttons, TMsgIcon Icon) = 0;

  // Ends the process at once with an orderly exit (static destructors run).
  [[noreturn]] virtual void Halt(int ExitCode) = 0;

  // Pointer position on the screen. Setting it to where it is makes the window under
  // it receive a mouse move, so a changed cursor shape shows at once.
  virtual void GetCursorPos(int& X, int& Y) = 0;
  virtual void SetCursorPos(int X, int Y) = 0;

  // Full path of the running executable.
  virtual std::string ExecutablePath() = 0;

  // The application title shown in messages ("Kubelio").
  virtual std::string ApplicationTitle() = 0;
};

// The installed host; a missing host is a programming error (asserts).
IHost& Host();
void SetHost(IHost* NewHost);
bool HasHost();

}  // namespace host
