#pragma once
// Runs the whole program on the headless backend, driven by a parsed script: every
// timeline event is handed to the backend's queue for its virtual time, so the program
// runs its own loops and meets each event inside whichever loop is handling messages
// when the time comes.
#include <memory>
#include <ostream>
#include <string>

#include "Script.h"

class THeadlessBackend;
class TAutoPlayer;
class THeadlessPad;

struct TRunOptions {
  std::string SettingsFolder;  // stands for $XDG_CONFIG_HOME
  std::string ProgramFolder;   // the folder the program believes it was started from
  std::string DataFolder;      // stands for $XDG_DATA_HOME; empty: the environment's
};

class TScriptRunner {
 public:
  TScriptRunner(THeadlessBackend& Backend, std::ostream& Out, std::ostream& Err);
  ~TScriptRunner();

  // Sets the machine up, queues the events and runs the program to its end. Answers
  // the exit code: the program's, or 3 when the program ended before the script did
  // and 2 when an event could not be carried out.
  int Run(const TScript& Script, const TRunOptions& Options);

 private:
  THeadlessBackend& FBackend;
  std::ostream& FOut;
  std::ostream& FErr;
  std::unique_ptr<TAutoPlayer> FAutoPlayer;
  std::unique_ptr<THeadlessPad> FPad;
  int FFailure = 0;
  int FLastDone = 0;  // the line of the last event carried out
  int FDone = 0;      // events carried out

  void Queue(const TScriptEvent& E, uint32_t StartTick);
  void Prepare(const TScriptEvent& E);
  void Fail(int Line, const std::string& Message);
  void Menu(const TScriptEvent& E);
  void Shot(const TScriptEvent& E);
  void QueuePad(const TScriptEvent& E, uint32_t At);
};
