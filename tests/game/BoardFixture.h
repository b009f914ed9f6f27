#pragma once
// A small stand-in for the main window: a form with a frame panel that takes in the
// board, a next-brick preview and the two Time gauges, answering the game's calls
// through the shell link and noting them. The fixture builds it with the rules and
// board forms, as start-up does, and offers helpers to set up the well and the brick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/BoardForm.h"
#include "game/RulesForm.h"
#include "game/ShellLink.h"
#include "platform/Controls.h"

class TGfxPanel;
class TSImage;
class TSprite;

class THostForm : public TForm, public IShell {
 public:
  explicit THostForm(TComponent* AOwner);

  TGfxPanel* Frame = nullptr;
  TSImage* Preview = nullptr;
  TSprite* Rows = nullptr;
  TSprite* Time = nullptr;

  TGfxPanel* FramePanel() override { return Frame; }
  TSImage* NextBrickImage() override { return Preview; }
  TSprite* RowsSprite() override { return Rows; }
  TSprite* TimeSprite() override { return Time; }
  void ShowLevel(int Level) override { LevelsShown.push_back(Level); }
  void ShowScore(int Score) override { ScoresShown.push_back(Score); }
  bool DisableLevelIncrease() override { return LevelIncreaseDisabled; }
  void Shake(int Kind) override { Shakes.push_back(Kind); }
  void ShowTimeRoundText() override { ++TimeRoundTexts; }
  void ShowCleanRoundText() override { ++CleanRoundTexts; }
  void GameOver(const TGameResult& Result) override {
    ++TopScoreEntries;
    Results.push_back(Result);
  }

  std::vector<int> LevelsShown;
  std::vector<int> ScoresShown;
  std::vector<int> Shakes;
  bool LevelIncreaseDisabled = false;
  int TimeRoundTexts = 0;
  int CleanRoundTexts = 0;
  int TopScoreEntries = 0;
  std::vector<TGameResult> Results;
};

class BoardTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  THostForm* Host = nullptr;
  TGameLogicForm* Rules = nullptr;
  TGameForm* Board = nullptr;

  // Runs Body inside a game (the controller is playing), with none of the rules'
  // handlers: the test sets up the well and the brick itself.
  void InGame(const std::function<void()>& Body);
  // Rows of the well from the top as text ('#' settled, '+' pre-filled, '.' empty),
  // or one row.
  std::string WellRow(int Row) const;
  // Fills the well from row 20 - Rows.size() down to the bottom with the given rows.
  void SetWell(const std::vector<std::string>& Rows);
  // Draws the well's cells into the board pictures too, as settling would.
  void SetWellWithPictures(const std::vector<std::string>& Rows);
  // A brick of Type in Frame at (Left, Top), visible, as the current brick.
  void PlaceBrick(int Type, int Frame, int Left, int Top);
  // One frame of the falling brick.
  void Step(int Frames = 1);
  int BrickLeft() const;
  int BrickTop() const;
  // Shows the board with its frame loop at the game's rate, without the wipe.
  void ShowBoard();
  // Sounds played since the last call.
  std::vector<std::string> TakeSounds();
};
