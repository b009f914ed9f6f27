// The game board form: construction, the board pictures and the captions. The falling
// brick's view, the mouse control and the row clearing are in BoardFormBrick.cpp,
// BoardFormMouse.cpp and BoardFormRows.cpp; the rules of the brick are the model's.
#include "game/BoardForm.h"

#include "game/BrickSymbols.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "game/LandingSpot.h"
#include "game/ShellLink.h"
#include "gfx/BitmapHelpers.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/PictureToBitmap.h"
#include "gfx/Sprite.h"
#include "platform/FormBuilder.h"
#include "support/Host.h"
#include "support/SkipAndEscape.h"
#include "support/SysUtils.h"
#include "support/Translation.h"

TGameForm* GameForm = nullptr;

namespace {

// The embedded pictures of the board: the background is a JPEG picture, the others
// are bitmaps named after the components that show them ("SpriteBrickType0" ..
// "SpriteBrickType6", "ZapSprite1", "SmallType1" .. "SmallType8").
const char* const GameBkgJPEGImage = "GAMEBKG";

// Colour of the grid lines on the board background.
constexpr TColor GridLineColor = RGB(0, 0, 128);

TSprite* MakeSprite(TGameForm* Form, TWinControl* Parent, const char* Name, int Width, int Height,
                    int FrameCount) {
  auto* Sprite = Place<TSprite>(Form, Parent, Name, 0, 0, Width, Height);
  Sprite->SetVisible(false);
  Sprite->Animation().SetFrameCount(FrameCount);
  Sprite->Animation().CurrentFrame = 0;
  return Sprite;
}

TSImage* MakeImage(TGameForm* Form, const char* Name, int Width, int Height) {
  auto* Image = Place<TSImage>(Form, Form, Name, 0, 0, Width, Height);
  Image->SetVisible(false);
  return Image;
}

// Loads the embedded picture Name into Image; a missing picture is a broken build.
void LoadPicture(TVL_CustomImage* Image, const std::string& Name) {
  if (!Image->Picture().LoadFromResource(Name))
    throw Exception("The picture \"" + Name + "\" is missing from the program.");
}

TLabel* MakeCaption(TGameForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, TColor Color) {
  auto* Label = Place<TLabel>(Form, Parent, Name, Left, Top, 158, 36);
  Label->AutoSize = false;
  Label->Alignment = TAlignment::Center;
  Label->Transparent = true;
  Label->SetFont(MakeFont("Times New Roman", 32, true, Color));
  Label->SetCaption(_("Game Over"));
  Label->SetVisible(false);
  return Label;
}

}  // namespace

TGameForm::TGameForm(TComponent* AOwner) : TForm(AOwner) {
  GameForm = this;
  Name = "GameForm";
  BuildComponents();
  FormCreate(this);
}

TGameForm::~TGameForm() {
  FormDestroy(this);
  if (GameForm == this) GameForm = nullptr;
}

void TGameForm::BuildComponents() {
  GamePanel = new TGfxPanel(this);
  GamePanel->Name = "GamePanel";
  GamePanel->SetParent(this);
  GamePanel->SetBounds(16, 80, BoardWidth, BoardHeight);
  GamePanel->SetVisible(false);
  GamePanel->Color = clBlack;
  GamePanel->SetFramesPerSec(1);
  GamePanel->Wiper().WipeType = wtPlait;
  GamePanel->Wiper().BlockSize = 40;
  GamePanel->Wiper().FrameCount = 20;
  GamePanel->OnShow = [this](TObject* S) { GamePanelShow(S); };
  GamePanel->OnPerform = [this](TObject* S) { GamePanelPerform(S); };
  GamePanel->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { GamePanelMouseMove(S, Sh, X, Y); };
  GamePanel->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
    GamePanelMouseDown(S, B, Sh, X, Y);
  };
  GamePanel->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
    GamePanelMouseUp(S, B, Sh, X, Y);
  };

  // The brick sprites: four frames side by side, each frame a square of 2, 3 or 4 cells.
  static constexpr const char* BrickNames[7] = {"SpriteBrickType0", "SpriteBrickType1", "SpriteBrickType2",
                                                "SpriteBrickType3", "SpriteBrickType4", "SpriteBrickType5",
                                                "SpriteBrickType6"};
  for (int Type = 0; Type < 7; ++Type) {
    const int Size = BrickCells(Type) * CellSize;
    // On the board from FormCreate on, above everything else there.
    TSprite* Brick = MakeSprite(this, this, BrickNames[Type], Size, Size, 4);
    LoadPicture(Brick, BrickNames[Type]);
    // The frame is chosen by the brick logic, never by the animation.
    Brick->Animation().Delay = -1;
    Brick->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
      SpriteBrickType0MouseDown(S, B, Sh, X, Y);
    };
    Brick->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { SpriteBrickType2MouseMove(S, Sh, X, Y); };
    FBrickSprites[Type] = Brick;
  }
  SpriteBrickType0 = FBrickSprites[0];
  SpriteBrickType1 = FBrickSprites[1];
  SpriteBrickType2 = FBrickSprites[2];
  SpriteBrickType3 = FBrickSprites[3];
  SpriteBrickType4 = FBrickSprites[4];
  SpriteBrickType5 = FBrickSprites[5];
  SpriteBrickType6 = FBrickSprites[6];

  // The row-clear flashes: eight frames played once, one per board frame.
  static constexpr const char* ZapNames[4] = {"ZapSprite1", "ZapSprite2", "ZapSprite3", "ZapSprite4"};
  for (int K = 0; K < 4; ++K) {
    TSprite* Zap = MakeSprite(this, GamePanel, ZapNames[K], BoardWidth, CellSize, 8);
    Zap->Animation().Delay = 0;
    Zap->Animation().AnimMode = amOnce;
    Zap->OnPerform = [this](TObject* S) { ZapSpritePerform(S); };
    Zap->OnAnimFinished = [this](TObject* S) { ZapSpriteAnimFinished(S); };
    FZapSprites[K] = Zap;
  }
  ZapSprite1 = FZapSprites[0];
  ZapSprite2 = FZapSprites[1];
  ZapSprite3 = FZapSprites[2];
  ZapSprite4 = FZapSprites[3];
  LoadPicture(ZapSprite1, "ZapSprite1");
  ZapSprite1->SetTransparent(true);

  // The collapsing block: one frame, its picture made for every collapse.
  FallSprite = MakeSprite(this, this, "FallSprite", 1, 1, 1);
  FallSprite->Animation().Delay = -1;
  FallSprite->OnPerform = [this](TObject* S) { FallSpritePerform(S); };

  static constexpr const char* CellNames[8] = {"SmallType1", "SmallType2", "SmallType3", "SmallType4",
                                               "SmallType5", "SmallType6", "SmallType7", "SmallType8"};
  for (int K = 0; K < 8; ++K) {
    FCellImages[K] = MakeImage(this, CellNames[K], CellSize, CellSize);
    LoadPicture(FCellImages[K], CellNames[K]);
  }
  SmallType1 = FCellImages[0];
  SmallType2 = FCellImages[1];
  SmallType3 = FCellImages[2];
  SmallType4 = FCellImages[3];
  SmallType5 = FCellImages[4];
  SmallType6 = FCellImages[5];
  SmallType7 = FCellImages[6];
  SmallType8 = FCellImages[7];

  GameBkgImage = MakeImage(this, "GameBkgImage", BoardWidth, BoardHeight);
  BricksImage = MakeImage(this, "BricksImage", BoardWidth, BoardHeight);
  MaskImage = MakeImage(this, "MaskImage", BoardWidth, BoardHeight);

  // The caption: white, black and red copies of one text, offset by a pixel each, make
  // an outlined word with the red on top.
  GameOverLabel = MakeCaption(this, GamePanel, "GameOverLabel", 1, 105, clWhite);
  Label2 = MakeCaption(this, GamePanel, "Label2", 3, 107, clBlack);
  Label3 = MakeCaption(this, GamePanel, "Label3", 2, 106, clRed);

  for (TComponent* Component : Components()) Component->Loaded();
  Loaded();
}

void TGameForm::FormCreate(TObject*) {
  // The other flashes share the first one's picture.
  for (int K = 1; K < 4; ++K) {
    FZapSprites[K]->SetPicture(ZapSprite1->Picture().Bitmap());
    FZapSprites[K]->SetMask(ZapSprite1->Mask().Bitmap());
    FZapSprites[K]->SetTransparent(true);
  }
  // The board background is stored as a JPEG picture and kept as a bitmap.
  TBitmap Background;
  PictureToBitmap(Background, GameBkgJPEGImage);
  GameBkgImage->SetPicture(Background);
  // Black is the see-through colour of the brick pictures.
  for (TSprite* Brick : FBrickSprites) Brick->SetTransparent(true);
  FModel.ClearCommands();
  if (TGfxPanel* Frame = Shell().FramePanel()) GamePanel->SetParent(Frame);
  CleanBackground().SetSize(BoardWidth, BoardHeight);
  BricksImage->Picture().Assign(TBitmap(BoardWidth, BoardHeight, clBlack));
  TBitmap Mask(BoardWidth, BoardHeight, clWhite);
  Mask.Monochrome = true;
  MaskImage->Picture().Assign(Mask);
  // The falling bricks must be drawn above the collapsing block.
  FallSprite->SetParent(GamePanel);
  // The landing spot lies beneath the falling bricks.
  LandingSpot = new TLandingSpot(*this);
  LandingSpot->SetParent(GamePanel);
  for (TSprite* Brick : FBrickSprites) Brick->SetParent(GamePanel);
  GamePanel->SetBounds(16, 80, BoardWidth, BoardHeight);
  ApplyBackgroundSettings();
}

void TGameForm::FormDestroy(TObject*) { FModel.ClearCommands(); }

void TGameForm::ApplyBackgroundSettings() {
  TBitmap& Picture = GamePanel->Picture().Bitmap();
  Picture = GameBkgImage->Picture().Bitmap();
  if (Picture.Empty()) Picture.SetSize(BoardWidth, BoardHeight, clBlack);
  if (GameSettings().ShowGridLines) {
    // The right-most pixel column of each of the first nine cell columns.
    for (int I = 0; I <= 8; ++I) Picture.Fill(Bounds(CellSize * I + CellSize - 1, 0, 1, BoardHeight), GridLineColor);
  }
  GamePanel->Picture().Changed();
  FCleanBackground = Picture;
  if (LandingSpot) LandingSpot->SetVisible(GameSettings().ShowLandingSpot);
  if (GameSettings().BrickSymbols != FBrickSymbolsShown) {
    ApplyBrickSymbols(*this, GameSettings().BrickSymbols);
    FBrickSymbolsShown = GameSettings().BrickSymbols;
  }
}

void TGameForm::ClearBoardPictures() {
  BricksImage->Picture().Bitmap().Fill(Bounds(0, 0, BoardWidth, BoardHeight), clBlack);
  MaskImage->Picture().Bitmap().Fill(Bounds(0, 0, BoardWidth, BoardHeight), clWhite);
}

void TGameForm::DrawCell(const TBitmap& Cell, int Col, int Row) {
  const TRect Square = Bounds(Col * CellSize, Row * CellSize, CellSize, CellSize);
  const TRect Source = Bounds(0, 0, CellSize, CellSize);
  CopyBitmapRect(GamePanel->Picture().Bitmap(), Square, Cell, Source, TCopyMode::SrcCopy);
  CopyBitmapRect(GamePanel->Background(), Square, Cell, Source, TCopyMode::SrcCopy);
  CopyBitmapRect(BricksImage->Picture().Bitmap(), Square, Cell, Source, TCopyMode::SrcCopy);
  MaskImage->Picture().Bitmap().Fill(Square, clBlack);
  GamePanel->InvalidateRect(Square);
}

void TGameForm::PrefillCell(int Col, int Row) {
  DrawCell(SmallType8->Picture().Bitmap(), Col, Row);
  FModel.Prefill(Col, Row);
}

void TGameForm::RedrawBoard() {
  TBitmap& Picture = GamePanel->Picture().Bitmap();
  Picture = FCleanBackground;
  TRect All = Bounds(0, 0, BoardWidth, BoardHeight);
  CopyBitmapMasked(Picture, All, MaskImage->Picture().Bitmap(), All, BricksImage->Picture().Bitmap(), All);
  GamePanel->Background() = Picture;
  GamePanel->Invalidate();
}

void TGameForm::ShowGameOver(bool Visible) {
  for (TLabel* Label : {GameOverLabel, Label2, Label3}) {
    Label->SetCaption(_("Game Over"));
    Label->SetVisible(Visible);
  }
}

void TGameForm::ShowPaused(bool Visible) {
  for (TLabel* Label : {GameOverLabel, Label2, Label3}) {
    Label->SetCaption(_("Paused"));
    Label->SetVisible(Visible);
    host::Host().ProcessMessages();
  }
}

void TGameForm::GamePanelShow(TObject*) { ClearSkip(); }

void TGameForm::GamePanelPerform(TObject*) {}
