/*
 * Builds a headless world for board tests and gives helpers that drive the board directly. SetUp
 * resets the backend and global state, registers art, makes the host form the shell, then creates
 * the rules and board forms and links them. It then shows the host and drains its messages and
 * sounds, and TearDown undoes this in reverse. The well helpers work on the board model's
 * 10-column, 20-row grid through text rows, where '#' is 1, '+' is 2 and '.' is 0. InGame runs a
 * test body from the controller's OnPerform and then aborts, and Step calls the brick sprite's
 * perform handler once per frame.
 */
#include "BoardFixture.h"

#include "TestArt.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/Playfield.h"
#include "game/Sounds.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ErrorReports.h"
#include "support/RandomGen.h"
#include "support/SkipAndEscape.h"

namespace {

// The reference dynamic_cast throws std::bad_cast if the installed backend is not the headless
// one.
THeadlessBackend& Headless() { return dynamic_cast<THeadlessBackend&>(Backend()); }

TSprite* MakeGauge(THostForm* Form, TGfxPanel* Panel, int Left, int Top) {
  auto* Gauge = new TSprite(Form);
  Gauge->SetParent(Panel);
  Gauge->SetBounds(Left, Top, 8, 8);
  // The 32-pixel-wide picture split into four frames gives 8-pixel frames, matching the 8x8
  // bounds.
  Gauge->SetPicture(TBitmap(32, 8, clYellow));
  Gauge->Animation().SetFrameCount(4);
  Gauge->Animation().CurrentFrame = 0;
  Gauge->Animation().AnimMode = amPingPong;
  Gauge->SetVisible(false);
  return Gauge;
}

}  // namespace

THostForm::THostForm(TComponent* AOwner) : TForm(AOwner) {
  SetClientSize(192, 440);
  Frame = new TGfxPanel(this);
  Frame->SetParent(this);
  // The panel starts at y 24 and is 416 high, so it fills the rest of the 440-pixel client area.
  Frame->SetBounds(0, 24, 192, 416);
  Frame->SetPicture(TBitmap(192, 416, clBlack));
  Frame->SetFramesPerSec(72);
  Preview = new TSImage(this);
  Preview->SetParent(Frame);
  Preview->SetBounds(112, 0, 64, 64);
  Preview->SetVisible(false);
  Rows = MakeGauge(this, Frame, 2, 144);
  Time = MakeGauge(this, Frame, 182, 152);
  Loaded();
}

void BoardTest::SetUp() {
  Headless().Reset();
  ResetGlobalsForTests();
  ResetFlowControlForTests();
  ResetErrorLatchForTests();
  EnableSkip();
  EnableSound();
  RegisterBoardArt();
  // The host is created and set as shell before the rules and board forms are made, so they can
  // reach it.
  Host = new THostForm(Application);
  SetShell(Host);
  Rules = new TGameLogicForm(Application);
  Board = new TGameForm(Application);
  Rules->SetBoard(Board);
  Host->Show();
  Headless().ProcessMessages();
  // Sounds from start-up are dropped, so TakeSounds in a test sees only its own.
  Headless().ClearSounds();
}

void BoardTest::TearDown() {
  delete Board;
  delete Rules;
  // The shell link is cleared before the host is deleted, so it never points at a freed form.
  SetShell(nullptr);
  delete Host;
  Headless().Reset();
  ResetGlobalsForTests();
}

void BoardTest::InGame(const std::function<void()>& Body) {
  TvlGameController& Game = *Rules->TheGame;
  // Clearing every rules handler leaves the well and brick exactly as the body sets them.
  Game.OnInitGame = nullptr;
  Game.OnInitRound = nullptr;
  Game.OnInitTry = nullptr;
  Game.OnTestGameOver = nullptr;
  Game.OnTestRoundCompleted = nullptr;
  Game.AfterRound = nullptr;
  Game.OnRoundCompleted = nullptr;
  Game.OnGameOver = nullptr;
  Game.OnGameFinished = nullptr;
  // Body and Game are captured by reference; Abort after Body stops the game once the body is
  // done.
  Game.OnPerform = [&](TObject*) {
    Body();
    Game.Abort();
  };
  Game.Play();
}

std::string BoardTest::WellRow(int Row) const {
  std::string Text;
  for (int Col = 0; Col < 10; ++Col) {
    const int V = Board->Model().Field().CellValue(Col, Row);
    // Any value other than 0 or 2 shows as '#'.
    Text += V == 0 ? '.' : V == 2 ? '+' : '#';
  }
  return Text;
}

void BoardTest::SetWell(const std::vector<std::string>& Rows) {
  Board->Model().Field().Clear();
  // With three rows, First is 17, so they fill rows 17, 18 and 19; each string must hold at least
  // ten characters, and characters other than '#' and '+' give 0.
  const int First = 20 - static_cast<int>(Rows.size());
  for (size_t K = 0; K < Rows.size(); ++K)
    for (int Col = 0; Col < 10; ++Col) {
      const char C = Rows[K][Col];
      Board->Model().Field().SetCellValue(Col, First + static_cast<int>(K), C == '#' ? 1 : C == '+' ? 2 : 0);
    }
}

void BoardTest::SetWellWithPictures(const std::vector<std::string>& Rows) {
  Board->ClearBoardPictures();
  Board->Model().Field().Clear();
  const int First = 20 - static_cast<int>(Rows.size());
  for (size_t K = 0; K < Rows.size(); ++K)
    for (int Col = 0; Col < 10; ++Col)
      if (Rows[K][Col] != '.') Board->PrefillCell(Col, First + static_cast<int>(K));
  // Pre-filling marks every cell as pre-filled; settled cells are ordinary ones.
  for (size_t K = 0; K < Rows.size(); ++K)
    for (int Col = 0; Col < 10; ++Col)
      if (Rows[K][Col] == '#') Board->Model().Field().SetCellValue(Col, First + static_cast<int>(K), 1);
}

void BoardTest::PlaceBrick(int Type, int Frame, int Left, int Top) {
  // The next kind must be set before StartBrick; frame and position are then set on the model, and
  // the sprite is placed from them before it is shown.
  Board->Model().SetNextKind(Type);
  Board->StartBrick();
  Board->Model().SetFrame(Frame);
  Board->Model().MoveTo(Left, Top);
  Board->PlaceBrickSprite();
  Board->ShowBrick();
}

void BoardTest::Step(int Frames) {
  // Frames of zero or less step nothing.
  for (int K = 0; K < Frames; ++K) Board->SpriteBrickPerform(Board->CurrentBrick());
}

int BoardTest::BrickLeft() const { return Board->CurrentBrick()->Left(); }
int BoardTest::BrickTop() const { return Board->CurrentBrick()->Top(); }

void BoardTest::ShowBoard() {
  // Wiping is turned off before the reset and show, so the panel appears at once; ProcessMessages
  // then delivers the show.
  Board->GamePanel->Wiper().WipeType = wtNone;
  Rules->ResetBoard();
  Board->GamePanel->Show();
  Headless().ProcessMessages();
}

std::vector<std::string> BoardTest::TakeSounds() {
  // The list is cleared after copying, so each call returns only the sounds since the previous
  // one.
  std::vector<std::string> Sounds = Headless().Sounds();
  Headless().ClearSounds();
  return Sounds;
}
