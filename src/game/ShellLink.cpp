#include "game/ShellLink.h"

#include "game/GameState.h"

namespace {

// Stands in for the main window before it exists (and in tests that need no window):
// nothing to show, no gauges, level increase allowed.
class TNoShell : public IShell {
 public:
  TGfxPanel* FramePanel() override { return nullptr; }
  TSImage* NextBrickImage() override { return nullptr; }
  TSprite* RowsSprite() override { return nullptr; }
  TSprite* TimeSprite() override { return nullptr; }
  void ShowLevel(int) override {}
  void ShowScore(int) override {}
  bool DisableLevelIncrease() override { return false; }
  void Shake(int) override {}
  void ShowTimeRoundText() override {}
  void ShowCleanRoundText() override {}
  void GameOver(const TGameResult&) override {}
};

TNoShell NoShell;
IShell* InstalledShell = nullptr;

IDemoRecorder NoRecorder;
IDemoRecorder* InstalledRecorder = nullptr;

}  // namespace

IShell& Shell() { return InstalledShell ? *InstalledShell : NoShell; }
void SetShell(IShell* NewShell) { InstalledShell = NewShell; }

IDemoRecorder& DemoRecorder() { return InstalledRecorder ? *InstalledRecorder : NoRecorder; }
void SetDemoRecorder(IDemoRecorder* NewRecorder) { InstalledRecorder = NewRecorder; }

bool LevelIncreaseDisabled(bool Replaying) {
  return Replaying ? DemoRecorder().ReplayLevelIncreaseDisabled() : Shell().DisableLevelIncrease();
}
