/*
 * Checks the order in which TvlGameController raises its events while Play runs a game, by logging
 * every event and answering its three exit tests from step counters. TGameHost is installed as the
 * program's host for each test, so the controller's message handling, termination checks and
 * message boxes reach it. Each test sets some of the answer functions and the mid-step hook before
 * calling Play, then compares the log or the counters. The fixture's handlers check what every
 * handler receives: the controller as sender, a test answer that starts out false, and Playing
 * true during a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "support/Host.h"

namespace {

// Stands in for the program's host while a game runs, so that a test can count the
// message handling between steps and ask the application to terminate mid-game.
class TGameHost : public host::IHost {
 public:
  // The host in place before this one is kept and put back by the destructor, so nested hosts
  // unwind in order.
  TGameHost() : FPrevious(host::HasHost() ? &host::Host() : nullptr) { host::SetHost(this); }
  ~TGameHost() override { host::SetHost(FPrevious); }
  TGameHost(const TGameHost&) = delete;
  TGameHost& operator=(const TGameHost&) = delete;

  // Both ways of handling messages count as one pump; RoundsAndTriesFollowTheirOrder expects six
  // pumps for six steps.
  void ProcessMessages() override { ++Pumps; }
  void WaitForEvent(uint32_t) override { ++Pumps; }
  void Sleep(uint32_t) override {}
  uint32_t GetTickCount() override { return 0; }
  host::TTimeOfDay UtcTimeOfDay() override { return {}; }
  host::TDate LocalDate() override { return {}; }
  bool Terminated() override { return FTerminated; }
  // Only this sets the flag that Terminated reports; ShutdownReturnsWithoutFurtherEvents calls it
  // from inside a step.
  void Terminate() override { FTerminated = true; }
  host::TMsgResult MessageBox(const std::string&, const std::string&, host::TMsgButtons,
                              host::TMsgIcon) override {
    ADD_FAILURE() << "the controller asks nothing";
    return host::TMsgResult::OK;
  }
  // Throwing keeps the noreturn promise and unwinds into the test instead of ending the test
  // process.
  [[noreturn]] void Halt(int) override { throw std::logic_error("halt"); }
  void GetCursorPos(int& X, int& Y) override { X = Y = 0; }
  void SetCursorPos(int, int) override {}
  std::string ExecutablePath() override { return "/tmp/kubelio"; }
  std::string ApplicationTitle() override { return "Kubelio"; }

  int Pumps = 0;

 private:
  host::IHost* FPrevious;
  bool FTerminated = false;
};

using TLog = std::vector<std::string>;

// A controller whose every event writes its name into the log. The tests answer from
// counters so that they give the same answer when asked again, as the game's do.
class ControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Builds one logging handler per event name; it also checks that the controller passes itself
    // as the sender.
    auto Note = [this](const char* Name) {
      return [this, Name](TObject* Sender) {
        EXPECT_EQ(Sender, &Game);
        Log.push_back(Name);
      };
    };
    Game.OnInitGame = Note("InitGame");
    Game.OnInitLevel = Note("InitLevel");
    // Resetting the counter here lets RoundCompletes and TryFails count steps from the start of
    // the current round or try.
    Game.OnInitRound = [this](TObject*) {
      Log.push_back("InitRound");
      StepsInRound = 0;
    };
    Game.OnInitTry = [this](TObject*) {
      Log.push_back("InitTry");
      StepsInTry = 0;
    };
    // DuringStep runs after the step is logged, so a test can abort, end the game or terminate the
    // host from inside a step.
    Game.OnPerform = [this](TObject*) {
      ++Steps, ++StepsInRound, ++StepsInTry;
      EXPECT_TRUE(Game.Playing());
      Log.push_back("Perform");
      if (DuringStep) DuringStep(Steps);
    };
    Game.OnTestTryFailed = [this](TObject*, bool& Result) {
      EXPECT_FALSE(Result) << "a test's answer starts out false";
      if (LogTests) Log.push_back("TryFailed?");
      // An unset std::function tests false, so the && answers no without calling it.
      Result = TryFails && TryFails(StepsInTry);
    };
    Game.OnTestRoundCompleted = [this](TObject*, bool& Result) {
      EXPECT_FALSE(Result);
      if (LogTests) Log.push_back("RoundCompleted?");
      Result = RoundCompletes && RoundCompletes(StepsInRound);
    };
    Game.OnTestGameOver = [this](TObject*, bool& Result) {
      EXPECT_FALSE(Result);
      ++GameOverAsked;
      if (LogTests) Log.push_back("GameOver?");
      Result = GameEnds && GameEnds(Steps);
    };
    Game.AfterRound = Note("AfterRound");
    Game.OnRoundCompleted = Note("RoundCompleted");
    Game.OnGameOver = Note("GameOver");
    Game.OnGameFinished = Note("GameFinished");
  }

  // Host is declared before Game, so it is installed before the controller is built and stays in
  // place until after the controller is destroyed.
  TGameHost Host;
  TvlGameController Game{nullptr};
  TLog Log;
  // Steps counts across games unless a test resets it, while StepsInRound and StepsInTry follow
  // the Init events.
  int Steps = 0, StepsInRound = 0, StepsInTry = 0, GameOverAsked = 0;
  bool LogTests = false;
  std::function<void(int Step)> DuringStep;
  std::function<bool(int StepsInTry)> TryFails;
  std::function<bool(int StepsInRound)> RoundCompletes;
  std::function<bool(int Steps)> GameEnds;
};

TEST_F(ControllerTest, RoundsAndTriesFollowTheirOrder) {
  RoundCompletes = [](int InRound) { return InRound == 3; };
  // Steps > 3 keeps round 1 from failing at its second step; step 5 is the second step of round
  // 2's try and fails it.
  TryFails = [this](int InTry) { return InTry == 2 && Steps > 3; };
  GameEnds = [](int Total) { return Total == 6; };
  EXPECT_FALSE(Game.Playing());
  Game.Play();
  // Round 1 completes after three steps. Round 2's try fails after two, and the
  // next try's second step is the last.
  EXPECT_EQ(Log, (TLog{"InitGame", "InitLevel", "InitRound", "InitTry", "Perform", "Perform",
                       "Perform", "AfterRound", "RoundCompleted", "InitRound", "InitTry", "Perform",
                       "Perform", "AfterRound", "InitRound", "InitTry", "Perform", "AfterRound",
                       "GameOver", "GameFinished"}));
  EXPECT_FALSE(Game.Playing());
  EXPECT_EQ(Host.Pumps, 6) << "the messages are handled once after every step";
}

TEST_F(ControllerTest, TheExitTestsAreAskedInOrderAndAgainAfterTheRound) {
  LogTests = true;
  TryFails = [](int InTry) { return InTry == 2; };
  // The "--" entry marks where each step's own work ends and the controller's questions begin.
  DuringStep = [this](int Step) {
    Log.push_back("--");
    if (Step == 3) Game.SetGameOver();
  };
  Game.Play();
  EXPECT_EQ(Log, (TLog{"InitGame", "InitLevel", "InitRound", "InitTry",
                       // A step that ends nothing asks all three.
                       "Perform", "--", "TryFailed?", "RoundCompleted?", "GameOver?",
                       // The first true answer ends the questions.
                       "Perform", "--", "TryFailed?", "AfterRound", "TryFailed?",
                       "InitRound", "InitTry",
                       // A game over already known is not asked of the handler again.
                       "Perform", "--", "TryFailed?", "RoundCompleted?", "AfterRound",
                       "TryFailed?", "RoundCompleted?", "GameOver", "GameFinished"}));
}

TEST_F(ControllerTest, AbortLetsTheStepFinishAndSkipsGameOver) {
  LogTests = true;
  DuringStep = [this](int Step) {
    // Aborting at step 2 still lets that step's three questions be asked; only the GameOver
    // question and event are dropped afterwards.
    if (Step == 2) Game.Abort();
    Log.push_back("step end");
  };
  Game.Play();
  EXPECT_EQ(Log, (TLog{"InitGame", "InitLevel", "InitRound", "InitTry", "Perform", "step end",
                       "TryFailed?", "RoundCompleted?", "GameOver?", "Perform", "step end",
                       "TryFailed?", "RoundCompleted?", "GameOver?", "AfterRound", "TryFailed?",
                       "RoundCompleted?", "GameFinished"}));
  EXPECT_FALSE(Game.Playing());
  EXPECT_TRUE(Game.Aborted());
}

TEST_F(ControllerTest, ARoundCompletedOnTheLastStepStillCounts) {
  // Both passes use the same controller, so the second game starts right after an ended one and
  // must not carry its state over.
  for (bool ByAbort : {false, true}) {
    SCOPED_TRACE(ByAbort ? "aborted" : "game over");
    Log.clear();
    Steps = 0;
    RoundCompletes = [](int InRound) { return InRound == 2; };
    // ByAbort is captured by reference; the hook only runs during this pass's Play, while the
    // variable is alive.
    DuringStep = [&](int Step) {
      if (Step == 2) ByAbort ? Game.Abort() : Game.SetGameOver();
    };
    Game.Play();
    TLog Expected{"InitGame", "InitLevel", "InitRound", "InitTry", "Perform", "Perform",
                  "AfterRound", "RoundCompleted"};
    if (!ByAbort) Expected.push_back("GameOver");
    Expected.push_back("GameFinished");
    EXPECT_EQ(Log, Expected);
  }
}

TEST_F(ControllerTest, GameOverIsStickyUntilTheNextGame) {
  GameEnds = [](int Total) { return Total >= 2; };
  Game.Play();
  // Asked after step 1, which answers no, and after step 2, which answers yes; after AfterRound it
  // is not asked again.
  EXPECT_EQ(GameOverAsked, 2);
  EXPECT_TRUE(Game.DoTestGameOver());
  EXPECT_EQ(GameOverAsked, 2) << "the handler is not asked once the game is over";
  Game.SetGameOver();
  EXPECT_TRUE(Game.DoTestGameOver());
  EXPECT_EQ(GameOverAsked, 2);

  // The next game clears the flag, and asks the handler again.
  Steps = 0;
  Log.clear();
  Game.Play();
  // Steps was reset to 0, so the second game again asks at steps 1 and 2.
  EXPECT_EQ(GameOverAsked, 4);
  EXPECT_EQ(Steps, 2);
  EXPECT_EQ(Log.back(), "GameFinished");
  EXPECT_EQ(Log[Log.size() - 2], "GameOver");
}

TEST_F(ControllerTest, AnAbortDoesNotCarryIntoTheNextGame) {
  DuringStep = [this](int Step) {
    // Steps is not reset between games, so the second game starts at step 2, never meets Step == 1
    // again, and ends at step 3.
    if (Step == 1) Game.Abort();
    if (Step == 3) Game.SetGameOver();
  };
  Game.Play();
  EXPECT_EQ(Steps, 1);
  Log.clear();
  Game.Play();
  EXPECT_FALSE(Game.Aborted());
  EXPECT_EQ(Steps, 3);
  EXPECT_EQ(Log[Log.size() - 2], "GameOver");
}

TEST_F(ControllerTest, ShutdownReturnsWithoutFurtherEvents) {
  DuringStep = [this](int Step) {
    // The log below ends at step 3's three questions: no AfterRound, GameOver or GameFinished
    // follows.
    if (Step == 3) Host.Terminate();
  };
  LogTests = true;
  Game.Play();
  EXPECT_EQ(Log, (TLog{"InitGame", "InitLevel", "InitRound", "InitTry", "Perform", "TryFailed?",
                       "RoundCompleted?", "GameOver?", "Perform", "TryFailed?", "RoundCompleted?",
                       "GameOver?", "Perform", "TryFailed?", "RoundCompleted?", "GameOver?"}));
  EXPECT_TRUE(Game.Playing()) << "left as it was";
}

TEST_F(ControllerTest, TheRoundTestInForceAtEachQuestionIsAsked) {
  // The rules swap the round test while a game runs, even from inside the test itself.
  int OldAsked = 0, NewAsked = 0;
  Game.OnTestRoundCompleted = [&](TObject*, bool& Result) {
    ++OldAsked;
    // Step 1 asks the old handler, which answers no and puts this one in place; step 2 asks the
    // new one, and the question repeated after AfterRound asks it a second time.
    Game.OnTestRoundCompleted = [&](TObject*, bool& NewResult) {
      ++NewAsked;
      NewResult = true;
    };
    Result = false;
  };
  DuringStep = [this](int Step) {
    if (Step == 2) Game.SetGameOver();
  };
  Game.Play();
  EXPECT_EQ(OldAsked, 1);
  EXPECT_EQ(NewAsked, 2);
  EXPECT_EQ(Steps, 2);
  EXPECT_NE(std::find(Log.begin(), Log.end(), "RoundCompleted"), Log.end());
}

TEST_F(ControllerTest, EmptyEventsAreSkippedAndEmptyTestsAnswerNo) {
  // Bare has only OnPerform set; the fixture's Host is still the installed host while it plays.
  TvlGameController Bare(nullptr);
  int Performed = 0;
  Bare.OnPerform = [&](TObject*) {
    if (++Performed == 4) Bare.SetGameOver();
  };
  Bare.Play();
  EXPECT_EQ(Performed, 4);
  EXPECT_FALSE(Bare.DoTestTryFailed());
  EXPECT_FALSE(Bare.DoTestRoundCompleted());
  EXPECT_FALSE(Bare.Playing());
}

}  // namespace
