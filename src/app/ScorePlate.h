#pragma once
// The plate in the top left corner of the main window's frame: the score and its
// heading, the five level labels with the mark on the level chosen, and the "+" that
// stands for the levels beyond the fifth.
#include <functional>

class TComponent;
class TGfxPanel;
class TLabel;
class TSImage;

class TScorePlate {
 public:
  // Places the mark, the score and the level labels on Panel (components of Owner); a
  // click on a level label calls OnLevelClick with its level (0 to 4).
  TScorePlate(TComponent* Owner, TGfxPanel* Panel, std::function<void(int Level)> OnLevelClick);
  // Places the "+" (after the start menu's entries, so that those lie below it).
  void PlacePlus(TComponent* Owner, TGfxPanel* Panel);

  // The mark moves onto the label of Level; from the sixth level on the "+" shows.
  void ShowLevel(int Level);
  // A score too long for the plate is shown smaller, its foot where it was.
  void ShowScore(int Score);

  TSImage* LevelMark = nullptr;
  TLabel* ScoreLabelText = nullptr;
  TLabel* ScoreLabel = nullptr;
  TLabel* Level0Label = nullptr;
  TLabel* Level1Label = nullptr;
  TLabel* Level2Label = nullptr;
  TLabel* Level3Label = nullptr;
  TLabel* Level4Label = nullptr;
  TLabel* PlusLabel = nullptr;
};
