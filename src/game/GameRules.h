#pragma once
// The rules of a game as plain data: the game type, the levels and their speeds, when a
// round is complete, the points, the Time round's clock and gauges, the next brick's
// draw, the Clean round's pre-filled cells and the game's result. It knows no form,
// sprite, window, clock or program-wide variable: the time, the score, the random
// draws and the settings come in as arguments. The rules form drives it from the game
// flow controller's events and shows what it says.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Game types.
enum : uint8_t { gtSpeed = 0, gtTime = 1, gtClean = 2 };

// What a game came to, handed up to the application when it ends.
struct TGameResult {
  int Score = 0;
  // Whole seconds from the game's start to its end.
  int SecondsPlayed = 0;
  // The tick the game began at. A top-score entry counts its seconds from it to the
  // moment its name is confirmed, as entries always have; two entries of the same name,
  // score and day are told apart by them.
  uint32_t GameStartTick = 0;
  // The player ended the game (New, Escape or the abort key) before it was over.
  bool Aborted = false;
  uint8_t GameType = gtSpeed;
  // The level the game reached (0-based) and the level it began at.
  int Level = 0;
  int StartLevel = 0;
  // The game's recording as the file kept with its top-score entry holds it (empty when
  // nothing was recorded).
  std::string KeptGame;
};

// A level's fall speed (half pixels per board frame) and side speed (pixels per frame).
struct TLevelSpeeds {
  int Fall = 2;
  int Side = 2;
};

// A random draw below Range, from the game's own generator (whose order a replay needs).
using TRandomDraw = std::function<int(int Range)>;

class TGameRules {
 public:
  // The Time round's gauges climb from GaugeStart to the finish line at GaugeFinish.
  static constexpr int GaugeStart = 400;
  static constexpr int GaugeFinish = 80;
  // The Time clock ticks every TimeTickMs milliseconds.
  static constexpr int TimeTickMs = 50;

  // The level's speeds with the "Nastiness" factor (0 Normal, 1 Turbo, 2 Too fast; other
  // values keep the level's own speeds).
  static TLevelSpeeds LevelSpeeds(int Level, uint8_t Nastiness);
  // Points for every brick that settles, and for the rows (0 to 4) one brick completed.
  static constexpr int BrickPoints = 5;
  static int RowPoints(int Rows);
  // The next brick's kind: one draw weighted by Score; -1 when the draw fell outside
  // the weights (a fault the caller reports).
  static int DrawKind(int Score, const TRandomDraw& Draw);
  // The Clean round's pre-filled cells at Level, drawn in exactly this order (per row
  // from the bottom one count, then its columns), which a replay depends on. The same
  // cell may come twice.
  struct TCell {
    int Col, Row;
  };
  static std::vector<TCell> PrefillCells(int Level, const TRandomDraw& Draw);

  // ---- Between games -----------------------------------------------------------------
  // 0 Speed, 1 Time, 2 Clean; another value is stored as it is.
  uint8_t GameType() const { return FGameType; }
  void SetGameType(int Type) { FGameType = static_cast<uint8_t>(Type); }
  // The level the next game begins at, or the running game's level.
  int Level() const { return FLevel; }
  void SelectLevel(int Level) { FLevel = Level; }
  int StartLevel() const { return FStartLevel; }

  // ---- A game ------------------------------------------------------------------------
  // A game begins at the selected level at tick Now. LevelIncreaseDisabled holds for
  // the whole game.
  void StartGame(bool LevelIncreaseDisabled, uint32_t Now);
  bool LevelIncreaseDisabled() const { return FLevelIncreaseDisabled; }
  // Whole seconds from the game's start to Now.
  int SecondsPlayed(uint32_t Now) const;
  // The result of the game ending at Now with Score.
  TGameResult Result(int Score, bool Aborted, uint32_t Now) const;

  // ---- Rounds ------------------------------------------------------------------------
  // A Speed round after the first goes on with the board as it is; every other round
  // starts on a fresh board.
  bool RoundStartsAfresh() const { return FGameType != gtSpeed || FLevel == FStartLevel; }
  // The round tests of the three types.
  bool SpeedRoundDone(int Score) const;
  bool TimeRoundDone() const { return FRowsDone >= FRowsGoal; }
  static bool CleanRoundDone(bool WellCleaned) { return WellCleaned; }
  // A round was completed: the level goes up unless level increase is off.
  void RoundCompleted();

  // ---- The Time round's clock --------------------------------------------------------
  // A Time round at the present level: its goal and limit, no rows, no ticks.
  void StartTimeRound();
  void SetTimeGoal(int Level);
  int RowsGoal() const { return FRowsGoal; }
  int TimeLimit() const { return FTimeLimit; }
  int RowsDone() const { return FRowsDone; }
  int TimeTicks() const { return FTimeTicks; }
  void SetRowsDone(int Count) { FRowsDone = Count; }
  void AddRowsDone(int Count) { FRowsDone += Count; }
  void SetTimeTicks(int Count) { FTimeTicks = Count; }
  // A tick of the round's clock. The clock stands while the board is paused (the pause
  // key, the window left, a controller pulled out): a pause must not cost the round.
  void TimeTick(bool BoardRunning) {
    if (BoardRunning) ++FTimeTicks;
  }
  // Where the gauges stand; without a goal or a limit (no Time round yet) at the start.
  int RowsGaugeTop() const;
  int TimeGaugeTop() const;
  // The time gauge is at the finish line.
  bool TimeUp() const { return FTimeLimit > 0 && TimeGaugeTop() <= GaugeFinish; }

 private:
  uint8_t FGameType = gtSpeed;
  int FLevel = 0;
  int FStartLevel = 0;
  bool FLevelIncreaseDisabled = false;
  uint32_t FGameStartTick = 0;
  int FRowsGoal = 0;
  int FTimeLimit = 0;
  int FRowsDone = 0;
  int FTimeTicks = 0;
};
