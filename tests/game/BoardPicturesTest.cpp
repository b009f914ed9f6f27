// The board's background, grid lines, captions and the sound switch.
#include <algorithm>

#include "BoardFixture.h"
#include "game/GameSettings.h"
#include "game/BoardSettings.h"
#include "game/GameState.h"
#include "game/Sounds.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using BoardPicturesTest = BoardTest;

// Lines sit where X % 16 is 15, so at X = 15, 31, ... 143; X = 159 also gives 15 but is the
// panel's last column, so no line is expected on the right edge of the tenth column.
TEST_F(BoardPicturesTest, GridLinesLieOnTheRightEdgeOfTheFirstNineColumns) {
  // Taken before the setting changes, this is the reference that every pixel off the lines must
  // still match afterwards.
  const TBitmap& Plain = Board->GameBkgImage->Picture().Bitmap();
  GameSettings().ShowGridLines = true;
  ApplyBoardSettings();
  const TBitmap& Clean = Board->CleanBackground();
  for (int X = 0; X < 160; ++X) {
    const bool Line = X % 16 == 15 && X < 159;
    // The top row, a middle row and the last row of the 320-pixel-high panel, so each line must
    // run the full height.
    for (const int Y : {0, 157, 319}) {
      if (Line)
        EXPECT_EQ(Clean.Pixel(X, Y), RGB(0, 0, 128)) << X << "," << Y;
      else
        EXPECT_EQ(Clean.Pixel(X, Y), Plain.Pixel(X, Y)) << X << "," << Y;
    }
  }
  // The panel's shown picture carries the line too (X = 31 is the second line), not only the
  // stored clean background.
  EXPECT_EQ(Board->GamePanel->Picture().Bitmap().Pixel(31, 200), RGB(0, 0, 128));
  // Off again: the plain background.
  GameSettings().ShowGridLines = false;
  ApplyBoardSettings();
  // Turning the setting off must restore every pixel of row 100, the former line columns included.
  for (int X = 0; X < 160; ++X) EXPECT_EQ(Board->CleanBackground().Pixel(X, 100), Plain.Pixel(X, 100));
  // The next board starts from it.
  Rules->ResetBoard();
  // Column 15 held a line before; after the reset the panel's background must show the plain pixel
  // there.
  EXPECT_EQ(Board->GamePanel->Background().Pixel(15, 10), Plain.Pixel(15, 10));
}

TEST_F(BoardPicturesTest, TheSoundSwitchFollowsTheSetting) {
  GameSettings().SoundEffectEnabled = false;
  ApplyBoardSettings();
  // With the switch off, a played sound leaves nothing in the record.
  EXPECT_FALSE(SoundEnabled());
  PlayRotateSound();
  EXPECT_TRUE(TakeSounds().empty());
  GameSettings().SoundEffectEnabled = true;
  ApplyBoardSettings();
  PlayRotateBlockedSound();
  PlayTouchDownSound();
  PlayBrickSettledSound();
  PlayRowsClearedSound();
  PlayRotateSound();
  // TakeSounds returns names in the order played, so each call maps to one name: blocked rotation
  // Flip4, touch-down Flip3, settling Flip2, cleared rows Flip1, rotation Flip.
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Flip4", "Flip3", "Flip2", "Flip1", "Flip"}));
}

TEST_F(BoardPicturesTest, CaptionsAreThreeStackedLabels) {
  const TLabel* Labels[3] = {Board->GameOverLabel, Board->Label2, Board->Label3};
  // The three labels share one size and are offset by one or two pixels, black lowest and furthest
  // right, white highest and furthest left.
  const TPoint Places[3] = {{1, 105}, {3, 107}, {2, 106}};
  const TColor Colors[3] = {clWhite, clBlack, clRed};
  for (int K = 0; K < 3; ++K) {
    EXPECT_EQ(Labels[K]->Parent(), Board->GamePanel);
    EXPECT_EQ(Labels[K]->BoundsRect(), Bounds(Places[K].X, Places[K].Y, 158, 36));
    EXPECT_EQ(Labels[K]->Font.Name, "Times New Roman");
    EXPECT_EQ(Labels[K]->Font.Height, 32);
    EXPECT_TRUE(Labels[K]->Font.Bold);
    EXPECT_EQ(Labels[K]->Font.Color, Colors[K]);
    EXPECT_TRUE(Labels[K]->Transparent);
    EXPECT_FALSE(Labels[K]->Visible());
  }
  // Red is drawn last, on top.
  const auto& Children = Board->GamePanel->Controls();
  // Position in the panel's child list; a control absent from it would give the list's size.
  const auto Index = [&](const TControl* C) { return std::find(Children.begin(), Children.end(), C) - Children.begin(); };
  EXPECT_LT(Index(Labels[0]), Index(Labels[1]));
  EXPECT_LT(Index(Labels[1]), Index(Labels[2]));
  // One call shows all three labels and gives each the same caption.
  Board->ShowGameOver(true);
  for (const TLabel* Label : Labels) {
    EXPECT_TRUE(Label->Visible());
    EXPECT_EQ(Label->Caption(), "Game Over");
  }
}

TEST_F(BoardPicturesTest, TheBoardLivesInTheMainWindowsFramePanel) {
  EXPECT_EQ(Board->GamePanel->Parent(), Host->Frame);
  // 160 by 320 is ten by twenty cells at the 16-pixel stride of the grid lines.
  EXPECT_EQ(Board->GamePanel->BoundsRect(), Bounds(16, 80, 160, 320));
  EXPECT_FALSE(Board->GamePanel->Visible());
  EXPECT_EQ(Board->GamePanel->Wiper().WipeType, wtPlait);
  EXPECT_EQ(Board->GamePanel->Wiper().BlockSize, 40);
  EXPECT_EQ(Board->GamePanel->Wiper().FrameCount, 20);
  // The falling bricks are drawn above the collapsing block, and that above the flashes.
  const auto& Children = Board->GamePanel->Controls();
  const auto Index = [&](const TControl* C) { return std::find(Children.begin(), Children.end(), C) - Children.begin(); };
  EXPECT_LT(Index(Board->ZapSprite4), Index(Board->FallSprite));
  for (int Type = 0; Type < 7; ++Type) EXPECT_LT(Index(Board->FallSprite), Index(Board->BrickSprite(Type)));
}

}  // namespace
