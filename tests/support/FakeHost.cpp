/*
 * Implements the fake host's services on a virtual clock and a list of messages posted for chosen
 * times. ProcessMessages keeps running due messages, including ones they post, until none is due.
 * WaitForEvent first moves the clock to the earlier of its deadline and the next posted time, then
 * processes. Message boxes are recorded and answered from Answers, and Halt throws instead of
 * exiting.
 */
#include "FakeHost.h"

#include <gtest/gtest.h>

#include <algorithm>

TFakeHost::TFakeHost() {
  // Remembering the host already installed lets fake hosts nest, each one restoring its
  // predecessor when destroyed.
  FPrevious = host::HasHost() ? &host::Host() : nullptr;
  host::SetHost(this);
}

TFakeHost::~TFakeHost() { host::SetHost(FPrevious); }

void TFakeHost::Post(uint32_t At, std::function<void()> Message) {
  FQueue.push_back({At, std::move(Message)});
}

bool TFakeHost::RunDueMessage() {
  // This takes the first due message in posting order, not the one with the earliest time. The
  // message is removed before it runs, so a message it posts, or a nested ProcessMessages, cannot
  // run it a second time.
  auto Due = std::find_if(FQueue.begin(), FQueue.end(), [this](const TMessage& M) { return M.At <= Now; });
  if (Due == FQueue.end()) return false;
  std::function<void()> Run = std::move(Due->Run);
  FQueue.erase(Due);
  Run();
  return true;
}

void TFakeHost::ProcessMessages() {
  ++ProcessCount;
  while (RunDueMessage()) {
  }
}

void TFakeHost::WaitForEvent(uint32_t Deadline) {
  ++WaitCount;
  // Jumps to whichever comes first: the next queued message or the deadline.
  uint32_t WakeAt = Deadline;
  for (const TMessage& M : FQueue) WakeAt = std::min(WakeAt, M.At);
  // The signed difference copes with the clock wrapping around, and an overdue message never moves
  // the clock backward.
  if (static_cast<int32_t>(WakeAt - Now) > 0) Now = WakeAt;
  ProcessMessages();
}

void TFakeHost::Sleep(uint32_t Milliseconds) {
  ++SleepCount;
  Now += Milliseconds;
}

host::TMsgResult TFakeHost::MessageBox(const std::string& Caption, const std::string& Text,
                                       host::TMsgButtons Buttons, host::TMsgIcon Icon) {
  Shown.push_back({Caption, Text, Buttons, Icon});
  if (Answering) Answering(Shown.back());
  // An unqueued box counts as a test failure, but the call still answers Yes to Yes/No boxes and
  // OK to others so the code under test can go on.
  if (Answers.empty()) {
    ADD_FAILURE() << "unexpected message box: " << Caption << ": " << Text;
    return Buttons == host::TMsgButtons::YesNo ? host::TMsgResult::Yes : host::TMsgResult::OK;
  }
  const host::TMsgResult Answer = Answers.front();
  Answers.pop_front();
  return Answer;
}

void TFakeHost::Halt(int ExitCode) { throw THaltRequested{ExitCode}; }

void TFakeHost::GetCursorPos(int& X, int& Y) {
  X = CursorX;
  Y = CursorY;
}

void TFakeHost::SetCursorPos(int X, int Y) {
  CursorX = X;
  CursorY = Y;
  CursorMoves.emplace_back(X, Y);
}
