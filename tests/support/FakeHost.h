#pragma once
// A host for the support tests: a virtual clock that jumps instead of sleeping,
// messages queued to run at chosen virtual times, and message boxes answered from a
// queue and recorded. It installs itself on construction and restores the previous
// host when it goes.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/Host.h"

// Thrown by Halt, so a test can see the program being ended.
struct THaltRequested {
  int ExitCode;
};

struct TShownMessage {
  std::string Caption, Text;
  host::TMsgButtons Buttons;
  host::TMsgIcon Icon;
};

class TFakeHost : public host::IHost {
 public:
  TFakeHost();
  ~TFakeHost() override;
  TFakeHost(const TFakeHost&) = delete;
  TFakeHost& operator=(const TFakeHost&) = delete;

  // Runs Message during the first message handling at or after virtual time At.
  void Post(uint32_t At, std::function<void()> Message);

  void ProcessMessages() override;
  void WaitForEvent(uint32_t Deadline) override;
  void Sleep(uint32_t Milliseconds) override;
  uint32_t GetTickCount() override { return Now; }
  host::TTimeOfDay UtcTimeOfDay() override { return TimeOfDay; }
  host::TDate LocalDate() override { return Date; }
  bool Terminated() override { return FTerminated; }
  void Terminate() override { FTerminated = true; }
  host::TMsgResult MessageBox(const std::string& Caption, const std::string& Text,
                              host::TMsgButtons Buttons, host::TMsgIcon Icon) override;
  [[noreturn]] void Halt(int ExitCode) override;
  void GetCursorPos(int& X, int& Y) override;
  void SetCursorPos(int X, int Y) override;
  std::string ExecutablePath() override { return ExePath; }
  std::string ApplicationTitle() override { return "Kubelio"; }

  uint32_t Now = 1000;
  host::TTimeOfDay TimeOfDay;
  host::TDate Date;
  std::string ExePath = "/opt/games/kubelio/kubelio";
  int CursorX = 0, CursorY = 0;
  std::vector<std::pair<int, int>> CursorMoves;

  // How often each service was used.
  int ProcessCount = 0, WaitCount = 0, SleepCount = 0;

  // Answers for the next message boxes, in order; Answering runs while a box is
  // open (as the user would act meanwhile) before its answer is taken.
  std::deque<host::TMsgResult> Answers;
  std::function<void(const TShownMessage&)> Answering;
  std::vector<TShownMessage> Shown;

 private:
  struct TMessage {
    uint32_t At;
    std::function<void()> Run;
  };
  std::vector<TMessage> FQueue;
  bool FTerminated = false;
  host::IHost* FPrevious = nullptr;
  bool RunDueMessage();
};
