/*
 * Builds the main window and routes its events. The window has a menu bar and a fixed-size frame
 * panel that holds the start-menu pictures, the hover areas over them, the score plate, the
 * gauges, the next-brick preview and the help links. The constructor registers the window as the
 * global MainForm and as the shell before any other form is made. It then wires the handlers,
 * builds the components and calls Loaded, which runs FormCreate. FormCreate loads the background,
 * places the score file and sizes the window. A 75 ms timer makes menu sparkles only while no run
 * is in progress.
 */
#include "app/MainF.h"

#include "app/PlayerSettings.h"
#include "app/Config.h"
#include "app/DesktopHelp.h"
#include "app/TextScreenForm.h"
#include "app/TopScoreFile.h"
#include "app/UrlLabel.h"
#include "game/BoardForm.h"
#include "game/BoardSettings.h"
#include "game/GameState.h"
#include "gfx/GfxPanel.h"
#include "gfx/PictureToBitmap.h"
#include "gfx/Sprite.h"
#include "platform/FormBuilder.h"
#include "support/CursorUtils.h"
#include "support/IntUtils.h"
#include "support/SkipAndEscape.h"
#include "support/Translation.h"

// Set by the constructor. The destructor clears it only if it still points at that window.
TMainForm* MainForm = nullptr;

namespace {

// The embedded pictures of the main window are named after the components that show
// them (the frame's background is "MAINBKG"); a picture drawn through a mask has it as
// "<name>_MASK".

// Cursor slot of the start-menu entries (the board's slots are the game's).
constexpr int crVlHand = 4;

}  // namespace

TMainForm::TMainForm(TComponent* AOwner) : TVorlapMMForm(AOwner) {
  Name = "MainForm";
  MainForm = this;
  // The game board form moves its panel into FramePanel while it is built, and the
  // game reaches the gauges and the preview through the shell: both must be in place
  // before the other forms exist.
  SetShell(this);
  SetCaption("Kubelio");
  Color = clBlack;
  // The main window has no deactivation handler, and its own FormCreate replaces
  // the base form's (which would route the application's activation to it).
  OnDeactivate = nullptr;
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnResize = [this](TObject* Sender) { FormResize(Sender); };
  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
  // Key presses, releases, lost keys and pad buttons all go to this form's own handlers.
  OnKeyDown = [this](TObject* Sender, uint16_t& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  OnKeyUp = [this](TObject* Sender, uint16_t& Key, TShiftState Shift) { FormKeyUp(Sender, Key, Shift); };
  OnKeysLost = [this](TObject* Sender) { FormKeysLost(Sender); };
  OnPadButton = [this](TObject* Sender, TPadButton Button) { FormPadButton(Sender, Button); };
  OnWindowActive = [this](TObject*, bool Active) { FormFocusChanged(Active); };

  // The components must exist before Loaded, because Loaded gives each component its loaded state
  // and then FormCreate uses them.
  BuildComponents();
  // Every component takes its loaded state, then FormCreate runs.
  Loaded();
}

TMainForm::~TMainForm() {
  // The sparkles and the panels go before the window whose state they use.
  DestroyComponents();
  // The checks leave a registration made by another main window in place.
  if (MainForm == this) MainForm = nullptr;
  if (&Shell() == this) SetShell(nullptr);
}

void TMainForm::BuildMenu() {
  MainMenu1 = new TMainMenu(this);
  MainMenu1->Name = "MainMenu1";
  TMenuItem* Bar = MainMenu1->Items();
  // Turns a handler of this form into the callable that OnClick takes.
  auto On = [this](void (TMainForm::*Handler)(TObject*)) {
    return [this, Handler](TObject* Sender) { (this->*Handler)(Sender); };
  };

  Game1 = AddMenuItem(this, Bar, "Game1", _("&Game"));
  NewGameItem = AddMenuItem(this, Game1, "NewGameItem", _("&New"));
  NewGameItem->OnClick = On(&TMainForm::NewGameItemClick);
  DemoItem = AddMenuItem(this, Game1, "DemoItem", _("&Demo"));
  DemoItem->OnClick = On(&TMainForm::DemoItemClick);
  ReplayItem = AddMenuItem(this, Game1, "ReplayItem", _("&Replay"));
  ReplayItem->OnClick = On(&TMainForm::ReplayItemClick);
  // Built after the Replay item and before the separator is added to Game1.
  FReplayMenu = std::make_unique<TReplayMenu>(*this, Game1);
  N3 = AddMenuItem(this, Game1, "N3", "-");
  ShowTopscoresItem = AddMenuItem(this, Game1, "ShowTopscoresItem", _("&Show Topscores"));
  ShowTopscoresItem->OnClick = On(&TMainForm::TopScoreImageClick);
  StatisticsItem = AddMenuItem(this, Game1, "StatisticsItem", _("Stat&istics"));
  StatisticsItem->OnClick = On(&TMainForm::StatisticsItemClick);
  N2 = AddMenuItem(this, Game1, "N2", "-");
  Exit1 = AddMenuItem(this, Game1, "Exit1", _("&Exit program"));
  Exit1->OnClick = On(&TMainForm::Exit1Click);

  Options1 = AddMenuItem(this, Bar, "Options1", _("&Options"));
  GametypeItem = AddMenuItem(this, Options1, "GametypeItem", _("&Gametype"));
  SpeedItem = AddMenuItem(this, GametypeItem, "SpeedItem", _("&Speed"));
  SpeedItem->OnClick = On(&TMainForm::SpeedItemClick);
  TimeItem = AddMenuItem(this, GametypeItem, "TimeItem", _("&Time"));
  TimeItem->OnClick = On(&TMainForm::TimeItemClick);
  CleanItem = AddMenuItem(this, GametypeItem, "CleanItem", _("&Clean"));
  CleanItem->OnClick = On(&TMainForm::CleanItemClick);
  // The three game types form radio group 1, so checking one clears the others. Speed is checked
  // at the start.
  for (TMenuItem* Item : {SpeedItem, TimeItem, CleanItem}) {
    Item->RadioItem = true;
    Item->GroupIndex = 1;
  }
  SpeedItem->SetChecked(true);
  ShowOptionsItem = AddMenuItem(this, Options1, "ShowOptionsItem", _("&Show Options..."));
  ShowOptionsItem->OnClick = On(&TMainForm::ShowOptionsItemClick);
  Fullscreenesccancels1 = AddMenuItem(this, Options1, "Fullscreenesccancels1", _("&Fullscreen (ESC CANCELS!)"));
  Fullscreenesccancels1->OnClick = On(&TMainForm::Fullscreenesccancels1Click);
  DisablelevelincreaseMenuItem = AddMenuItem(this, Options1, "DisablelevelincreaseMenuItem", _("&Disable levelincrease"));
  DisablelevelincreaseMenuItem->OnClick = On(&TMainForm::DisablelevelincreaseMenuItemClick);

  Help1 = AddMenuItem(this, Bar, "Help1", _("&Help"));
  ShowCreditsItem = AddMenuItem(this, Help1, "ShowCreditsItem", _("&Show Credits"));
  ShowCreditsItem->OnClick = On(&TMainForm::CreditsImageClick);
  N4 = AddMenuItem(this, Help1, "N4", "-");
  KubelioontheWWW1 = AddMenuItem(this, Help1, "KubelioontheWWW1", _("Kubelio on the &internet"));
  WWW1 = AddMenuItem(this, KubelioontheWWW1, "WWW1", _("&Kubelio homesite"));
  WWW1->OnClick = On(&TMainForm::WWW1Click);
  Emailtovorlap1 = AddMenuItem(this, KubelioontheWWW1, "Emailtovorlap1", _("&E-mail to vorlap"));
  Emailtovorlap1->OnClick = On(&TMainForm::Emailtovorlap1Click);
  // The desktop help entries are added before SetMenu attaches the finished bar.
  AddDesktopHelp(*this);
  SetMenu(MainMenu1);
}

void TMainForm::BuildComponents() {
  // The list is made first, and FormCreate later places it at the player's score-list path.
  ScoreList = MakeTopScoreList();

  BuildMenu();

  // Disabled until FramePanelShow starts it. Each tick calls TintleTimerTimer.
  TintleTimer = new TTimer(this);
  TintleTimer->Name = "TintleTimer";
  TintleTimer->SetEnabled(false);
  TintleTimer->SetInterval(75);
  TintleTimer->SetOnTimer([this](TObject* Sender) { TintleTimerTimer(Sender); });

  // Repeated keys go through the same RouteKey as fresh ones, using the screen state and bindings
  // current when the timer fires.
  FKeyRepeat = std::make_unique<TKeyRepeatDriver>(this, [this](uint16_t Key) {
    Carry(RouteKey(Key, ScreenState(), PlayerSettings().Keys), Key);
  });

  // The panel sits 24 pixels down at 192 × 416. FormCreate sizes the client area to this panel,
  // and FormResize centers it in larger windows.
  FramePanel_ = Place<TGfxPanel>(this, this, "FramePanel", 0, 24, 192, 416);
  TGfxPanel* P = FramePanel_;
  P->Color = clBlack;
  P->SetFramesPerSec(72);
  P->Wiper().WipeType = wtBlinds;
  P->Wiper().BlockSize = 32;
  P->Wiper().FrameCount = 16;
  P->Font = MakeFont("Times New Roman", 32, true, clWhite);
  P->OnShow = [this](TObject* Sender) { FramePanelShow(Sender); };
  P->OnPerform = [this](TObject* Sender) { FramePanelPerform(Sender); };
  P->OnClick = [this](TObject* Sender) { FramePanelClick(Sender); };

  // The three paint boxes lie almost over the three start-menu pictures. Their mouse-move handlers
  // drive the hover, and they stay hidden until FramePanelShow.
  PaintBox1 = Place<TPaintBox>(this, P, "PaintBox1", 46, 153, 102, 39);
  PaintBox2 = Place<TPaintBox>(this, P, "PaintBox2", 46, 192, 102, 31);
  PaintBox3 = Place<TPaintBox>(this, P, "PaintBox3", 46, 222, 102, 31);
  PaintBox1->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { PaintBox1MouseMove(S, Sh, X, Y); };
  PaintBox2->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { PaintBox2MouseMove(S, Sh, X, Y); };
  PaintBox3->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { PaintBox3MouseMove(S, Sh, X, Y); };
  for (TPaintBox* Box : {PaintBox1, PaintBox2, PaintBox3}) Box->Hide();

  // The plate reports a chosen level through LevelClick.
  Plate = std::make_unique<TScorePlate>(this, P, [this](int Level) { LevelClick(Level); });

  StartImage = Place<TSImage>(this, P, "StartImage", 46, 154, 102, 37);
  TopScoreImage = Place<TSImage>(this, P, "TopScoreImage", 46, 192, 102, 30);
  CreditsImage = Place<TSImage>(this, P, "CreditsImage", 46, 223, 102, 30);
  LoadPictureAndMask(StartImage, "StartImage", false);
  LoadPictureAndMask(TopScoreImage, "TopScoreImage", false);
  LoadPictureAndMask(CreditsImage, "CreditsImage", false);
  for (TSImage* Image : {StartImage, TopScoreImage, CreditsImage}) {
    Image->Opaque = true;
    Image->Tag = SparkleTag;
    Image->Hide();
  }
  StartImage->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { StartImageMouseMove(S, Sh, X, Y); };
  StartImage->OnClick = [this](TObject* Sender) { StartImageClick(Sender); };
  TopScoreImage->OnClick = [this](TObject* Sender) { TopScoreImageClick(Sender); };
  CreditsImage->OnClick = [this](TObject* Sender) { CreditsImageClick(Sender); };

  Plate->PlacePlus(this, P);

  NextBrickImage_ = Place<TSImage>(this, P, "NextBrickImage", 112, 0, 64, 64);
  NextBrickImage_->SetTransparent(true);
  NextBrickImage_->Hide();

  // The two gauges are 8 × 8 sprites with four frames each, played back and forth with a delay of
  // 3, and hidden at the start.
  RowsSprite_ = Place<TSprite>(this, P, "RowsSprite", 2, 144, 8, 8);
  TimeSprite_ = Place<TSprite>(this, P, "TimeSprite", 182, 152, 8, 8);
  LoadPictureAndMask(RowsSprite_, "RowsSprite", true);
  LoadPictureAndMask(TimeSprite_, "TimeSprite", true);
  for (TSprite* Gauge : {RowsSprite_, TimeSprite_}) {
    Gauge->Animation().SetFrameCount(4);
    Gauge->Animation().CurrentFrame = 0;
    Gauge->Animation().Delay = 3;
    Gauge->Animation().AnimMode = amPingPong;
    Gauge->Hide();
  }

  // The button starts disabled and hidden.
  SaveDemoDataButton = Place<TSpeedButton>(this, P, "SaveDemoDataButton", 48, 0, 97, 17);
  SaveDemoDataButton->Caption = _("Save demodata");
  SaveDemoDataButton->OnClick = [this](TObject* Sender) { SaveDemoDataButtonClick(Sender); };
  SaveDemoDataButton->Enabled = false;
  SaveDemoDataButton->Hide();

  // The sparkles are made only after everything on the panel is placed.
  FSparkles = std::make_unique<TMenuSparkles>(this, P);

  // The two help links sit near the bottom of the 416-pixel panel, at 390 and 402.
  INetLabel = PlaceHelpLink(this, P, "INetLabel", 390, _("Visit: ") + std::string(HomePageUrl), HomePageUrl);
  EMailLabel = PlaceHelpLink(this, P, "EMailLabel", 402, _("E-mail: support@kubelio.example.org"), SupportMailUrl);
}

void TMainForm::FormCreate(TObject*) {
  try {
    // If the background picture cannot be decoded, the panel gets a black bitmap of its own size.
    // Changed is called after either path.
    PictureToBitmap(FramePanel_->Picture().Bitmap(), "MAINBKG");
  } catch (const EJpegError&) {
    // Without its background picture the menu still works on black.
    FramePanel_->Picture().Bitmap().SetSize(FramePanel_->Width(), FramePanel_->Height(), clBlack);
  }
  FramePanel_->Picture().Changed();
  // Cursor slot crVlHand is used only for the start-menu entries.
  for (TSImage* Image : {StartImage, TopScoreImage, CreditsImage}) Image->SetCursor(crVlHand);
  RefreshCursor();
  PlaceTopScoreFile(*ScoreList, PlayerSettings().ScoreListPath);
  AllGamesStats.FollowScoreList(ScoreList.get());
  // The client area matches the frame panel exactly.
  SetClientSize(FramePanel_->Width(), FramePanel_->Height());
  EnableSkip();
  ClearSkip();
}

void TMainForm::FormShow(TObject*) {
  // The board settings are applied before the menus are updated.
  ApplyBoardSettings();
  UpdateMenus();
}

void TMainForm::FormResize(TObject*) {
  if (!FramePanel_) return;  // a resize while the window is still being built
  // Both axes go through CenterOffset, so the panel stays centered whatever the window's size.
  FramePanel_->SetLeft(CenterOffset(FramePanel_->Width(), ClientWidth()));
  FramePanel_->SetTop(CenterOffset(FramePanel_->Height(), ClientHeight()));
}

// Closing is never refused.
void TMainForm::FormCloseQuery(TObject*, bool& CanClose) { CanClose = true; }

void TMainForm::FormDestroy(TObject*) {
  // Any control that still holds the mouse capture releases it before the window goes.
  if (CaptureControl()) CaptureControl()->SetMouseCapture(false);
}

void TMainForm::FramePanelShow(TObject*) {
  ClearSkip();
  // Mouse moves over the bare panel also go to PaintBox1's handler.
  FramePanel_->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { PaintBox1MouseMove(S, Sh, X, Y); };
  ShowLevel(0);
  for (TPaintBox* Box : {PaintBox1, PaintBox2, PaintBox3}) Box->Show();
  Highlight(0);
  // The board stays null until the forms are joined, so the board's cursor is set only once it
  // exists.
  if (FParts.Board) FParts.Board->GamePanel->SetCursor(crFlip);
  ClearSkip();
  // Starts the sparkles, which TintleTimerTimer holds back while a run is in progress.
  TintleTimer->SetEnabled(true);
}

void TMainForm::FramePanelClick(TObject*) { RequestSkip(); }

// Read from the menu item's check mark each time; no separate flag is kept.
bool TMainForm::DisableLevelIncrease() { return DisablelevelincreaseMenuItem->Checked(); }

void TMainForm::FramePanelPerform(TObject*) {
  // Called on each frame of the panel, which runs at 72 frames per second. The board's panel is
  // passed when there is a board, otherwise null, together with the player's calm-screen setting.
  FShake.Frame(FramePanel_, FParts.Board ? FParts.Board->GamePanel : nullptr, PlayerSettings().CalmScreen);
}

void TMainForm::TintleTimerTimer(TObject*) {
  // Sparkles appear when there is no run controller yet or when no run is in progress.
  if (!FRuns || !FRuns->InProgress()) FSparkles->Make();
}
