// The text-screen form: its components, lending the panel out and taking it back, and
// the five screens.
#include "app/TextScreenForm.h"

#include <algorithm>

#include "app/KeptGames.h"
#include "app/TextFit.h"
#include "app/Typer.h"
#include "game/GameState.h"
#include "game/ShellLink.h"
#include "gfx/GfxPanel.h"
#include "gfx/PictureToBitmap.h"
#include "gfx/Sprite.h"
#include "platform/FormBuilder.h"
#include "support/Host.h"
#include "support/PumpUntil.h"
#include "support/OnExit.h"
#include "support/ScoreList.h"
#include "support/SkipAndEscape.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

TShowForm* ShowForm = nullptr;

namespace {

constexpr int PanelWidth = 160;
constexpr int PanelHeight = 320;
// Every line keeps this many clear pixels between its ink and the frame around the
// panel (the main window's bevel, or the board's).
constexpr int TextMargin = 2;
// The table's rows keep the same distance from the gold frame of the pick, which lies
// this far inside the panel.
constexpr int PickInset = 2;
constexpr int TableRight = PanelWidth - PickInset - 1 - TextMargin;

// The embedded pictures: the screens' background (a JPEG picture) and the two sparkle
// designs of the typer, each a strip of four 22 by 32 frames with its mask.
const char* const ShowBkgJPEGImage = "SHOWBKG";
const char* const SparkleA = "TyperVorlapA";
const char* const SparkleB = "TyperVorlapB";

constexpr int SparkleWidth = 22;
constexpr int SparkleHeight = 32;
constexpr int SparkleFrames = 4;

// The screens' typewriter face.
TFont CourierFont(int Height, bool Bold, bool Italic, TColor Color) {
  return MakeFont("Courier New", Height, Bold, Color, Italic);
}

TLabel* MakeFontLabel(TShowForm* Form, const char* Name, const TFont& Font) {
  auto* Label = Place<TLabel>(Form, Form->ShowPanel, Name, 0, 0, 0, 0);
  Label->SetVisible(false);
  Label->Transparent = true;
  Label->SetFont(Font);
  return Label;
}

// A sparkle strip with its mask; a missing mask is made from the strip's black.
struct TStrip {
  TBitmap Picture, Mask;
};

TStrip LoadStrip(const char* Name) {
  TStrip Strip;
  if (!Strip.Picture.LoadFromResource(Name))
    Strip.Picture.SetSize(SparkleWidth * SparkleFrames, SparkleHeight, clBlack);
  if (Strip.Mask.LoadFromResource(std::string(Name) + "_MASK")) Strip.Mask.Monochrome = true;
  return Strip;
}

// The screens' background; without its picture the screens still work on black.
TBitmap ScreenBackground() {
  TBitmap Bitmap;
  try {
    PictureToBitmap(Bitmap, ShowBkgJPEGImage);
  } catch (const EJpegError&) {
    Bitmap.SetSize(PanelWidth, PanelHeight, clBlack);
  }
  return Bitmap;
}

// Closes the score list at the end of a scope. When an exception is on its way out,
// a failing close must not replace it.
class TListUse {
 public:
  explicit TListUse(TScoreList& List) : FList(List), FExceptions(std::uncaught_exceptions()) { FList.Open(); }
  ~TListUse() noexcept(false) {
    if (std::uncaught_exceptions() > FExceptions) {
      try {
        FList.Close();
      } catch (...) {
      }
      return;
    }
    FList.Close();
  }
  TListUse(const TListUse&) = delete;
  TListUse& operator=(const TListUse&) = delete;

 private:
  TScoreList& FList;
  int FExceptions;
};

}  // namespace

TShowForm::TShowForm(TComponent* AOwner) : TForm(AOwner) {
  ShowForm = this;
  Name = "ShowForm";
  BuildComponents();
  Loaded();
  FormCreate(this);
}

TShowForm::~TShowForm() {
  // The sparkle table points at this form's sprites.
  for (TSprite*& Sprite : SparkleTable())
    if (Sprite && Sprite->Owner() == this) Sprite = nullptr;
  SparkleTable().Active = 0;
  FTyper.reset();
  if (ShowForm == this) ShowForm = nullptr;
}

void TShowForm::BuildComponents() {
  ShowPanel = new TGfxPanel(this);
  ShowPanel->Name = "ShowPanel";
  ShowPanel->SetParent(this);
  ShowPanel->SetBounds(0, 0, PanelWidth, PanelHeight);
  ShowPanel->Color = clBlack;
  ShowPanel->SetVisible(false);
  ShowPanel->SetFramesPerSec(36);
  ShowPanel->Wiper().WipeType = wtPlait;
  ShowPanel->Wiper().BlockSize = 40;
  ShowPanel->Wiper().FrameCount = 20;
  ShowPanel->OnShow = [this](TObject* S) { ShowPanelShow(S); };
  ShowPanel->OnClick = [this](TObject* S) { ShowPanelClick(S); };
  ShowPanel->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
    ShowPanelMouseDown(S, B, Sh, X, Y);
  };
  ShowPanel->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { ShowPanelMouseMove(S, Sh, X, Y); };

  SmallFont = MakeFontLabel(this, "SmallFont", CourierFont(16, true, false, clWhite));
  HeadLineFont = MakeFontLabel(this, "HeadLineFont", CourierFont(29, true, true, clWhite));
  MainTextFont = MakeFontLabel(this, "MainTextFont", CourierFont(19, true, false, clSilver));

  const TStrip A = LoadStrip(SparkleA), B = LoadStrip(SparkleB);
  TyperVorlapA1 = MakeSparkle("TyperVorlapA1", A.Picture);
  TyperVorlapA2 = MakeSparkle("TyperVorlapA2", A.Picture);
  TyperVorlapA3 = MakeSparkle("TyperVorlapA3", A.Picture);
  TyperVorlapB1 = MakeSparkle("TyperVorlapB1", B.Picture);
  TyperVorlapB2 = MakeSparkle("TyperVorlapB2", B.Picture);
  TyperVorlapB3 = MakeSparkle("TyperVorlapB3", B.Picture);
  for (TSprite* Sprite : {TyperVorlapA1, TyperVorlapA2, TyperVorlapA3})
    if (!A.Mask.Empty()) Sprite->SetMask(A.Mask);
  for (TSprite* Sprite : {TyperVorlapB1, TyperVorlapB2, TyperVorlapB3})
    if (!B.Mask.Empty()) Sprite->SetMask(B.Mask);

  NameEdit = new TEdit(this);
  NameEdit->Name = "NameEdit";
  NameEdit->SetParent(ShowPanel);
  NameEdit->SetBounds(40, 223, 81, 34);
  NameEdit->Color = clPurple;
  NameEdit->Font = CourierFont(29, true, false, clYellow);
  NameEdit->MaxLength = 3;
  NameEdit->SetText("XXX");
  NameEdit->SetVisible(false);
  NameEdit->OnExit = [this](TObject* S) { NameEditExit(S); };
}

TSprite* TShowForm::MakeSparkle(const char* Name, const TBitmap& Strip) {
  auto* Sprite = new TSprite(this);
  Sprite->Name = Name;
  Sprite->SetParent(ShowPanel);
  Sprite->SetBounds(0, 0, SparkleWidth, SparkleHeight);
  Sprite->SetPicture(Strip);
  Sprite->SetTransparent(true);
  Sprite->SetRespondToPaint(false);
  TAnimation& Animation = Sprite->Animation();
  Animation.SetFrameCount(SparkleFrames);
  Animation.CurrentFrame = 0;
  Animation.Delay = 2;
  Animation.AnimMode = amOnce;
  Animation.AnimDirection = adUp;
  Sprite->Enabled = false;
  Sprite->SetVisible(false);
  Sprite->OnAnimFinished = [](TObject* S) { TyperVorlapA1AnimFinished(S); };
  return Sprite;
}

void TShowForm::FormCreate(TObject*) { ShowPanel->SetPicture(ScreenBackground()); }

void TShowForm::ShowPanelShow(TObject*) {
  ClearSkip();
  // The revealed picture, with what is typed on it so far, is the clean background.
  ShowPanel->SaveBackground();
}

void TShowForm::ShowPanelMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  FMouseDownAt = {X, Y};
  if (Button == TMouseButton::Right) ShowRowMenu(X, Y);
}

void TShowForm::ShowPanelClick(TObject*) {
  // A click on an entry with a kept game watches it, one on the line of the view
  // changes the view; anywhere else it hurries or ends the screen.
  if (FStatsPage >= 0 && FMouseDownAt.Y >= StatsPageNameTop - 2 && FMouseDownAt.Y < StatsPageNameTop + 14)
    FStatsPage = 1 - FStatsPage;
  if (FTableReady) {
    const int Row = RowAt(FMouseDownAt.Y);
    if (Row >= 0 && WatchRow(Row)) return;
    if (TableHasKeptGames() && FMouseDownAt.Y >= FFooterTop - 2 && FMouseDownAt.Y < FFooterTop + 12) {
      SetTableView(NextTableView(FView, FMouseDownAt.X < PanelWidth / 2 ? -1 : 1));
      return;
    }
  }
  RequestSkip();
}

bool TShowForm::TableKey(uint16_t Key) {
  if (FStatsPage >= 0 && (Key == VK_LEFT || Key == VK_RIGHT)) {
    FStatsPage = 1 - FStatsPage;
    RequestSkip();
    return true;
  }
  if (!FTableReady) return false;
  if ((Key == VK_LEFT || Key == VK_RIGHT) && TableHasKeptGames()) {
    SetTableView(NextTableView(FView, Key == VK_LEFT ? -1 : 1));
    return true;
  }
  std::vector<int> Rows;
  for (size_t Row = 0; Row < FRowHasGame.size(); ++Row)
    if (FRowHasGame[Row]) Rows.push_back(static_cast<int>(Row));
  if (Rows.empty()) return false;
  switch (Key) {
    case VK_UP:
    case VK_DOWN: {
      // The pick goes round among the entries that have a game; the first key picks the
      // best (Down) or the last (Up).
      const auto At = std::find(Rows.begin(), Rows.end(), FPick);
      int Index = At == Rows.end() ? (Key == VK_DOWN ? 0 : static_cast<int>(Rows.size()) - 1)
                                   : static_cast<int>(At - Rows.begin()) + (Key == VK_DOWN ? 1 : -1);
      Index = (Index + static_cast<int>(Rows.size())) % static_cast<int>(Rows.size());
      FPick = Rows[static_cast<size_t>(Index)];
      // The keys take over from the pointer: the hint speaks of them.
      FHover = -1;
      DrawPick();
      return true;
    }
    case VK_RETURN:
    case VK_SPACE:
      return FPick >= 0 && WatchRow(FPick);
    case 'S':
      return FPick >= 0 && ShowRowStatistics(FPick);
    default:
      return false;
  }
}

bool TShowForm::WatchRow(int Row) {
  if (!FTableReady || Row < 0 || Row >= static_cast<int>(FRowHasGame.size()) || !FRowHasGame[Row]) return false;
  FPick = Row;
  DrawPick();
  FTableReady = false;
  if (OnWatchEntry) OnWatchEntry(FRowEntry[static_cast<size_t>(Row)]);
  return true;
}

void TShowForm::NameEditExit(TObject*) { NameEdit->Hide(); }

bool TShowForm::ScreenShown() const { return ShowPanel->Visible(); }

bool TShowForm::NameEntryShown() const { return ScreenShown() && NameEdit->Visible(); }

void TShowForm::HideNameEdit() { NameEdit->Hide(); }

void TShowForm::RepaintPanel() {
  ShowPanel->Invalidate();
  if (TForm* Form = ShowPanel->ParentForm()) Form->PaintPending();
}

// ---- Opening and closing a screen -------------------------------------------------------

void TShowForm::OpenScreen(const std::string& Headline, TGfxPanel* Host, TPoint Pos, bool OverBoard) {
  // Taken off and put back, the panel lies above everything else in its host.
  ShowPanel->SetParent(nullptr);
  ShowPanel->SetParent(Host ? static_cast<TWinControl*>(Host) : this);
  ShowPanel->SetBounds(Pos.X, Pos.Y, PanelWidth, PanelHeight);
  FSavedPicture = std::make_unique<TBitmap>(ShowPanel->Picture().Bitmap());
  // A round message is typed over the board as it looks at this moment.
  if (OverBoard && Host) ShowPanel->Picture().Assign(Host->Picture().Bitmap());
  ShowPanel->Show();

  FHeadline = Headline;
  FTyper = std::make_unique<TTyper>();
  FTyper->SetPosition({4, 10});
  FTyper->SetPanel(ShowPanel);
  FTyper->AreaWidth = ShowPanel->Width() + 6;
  // Lines are centred on the panel and kept off its frame: a headline or a translation
  // too long for the width is typed smaller.
  FTyper->Room = TTyper::TRoom{TextMargin, ShowPanel->Width() - TextMargin};
  TyperFont() = HeadLineFont->Font;
  ClearRequests();
  EnableSkipAndEscape();
  FTyper->TypeLn(_(Headline));
  FTyper->TypeLn("");
  Wait(1);
  TyperFont() = MainTextFont->Font;
}

void TShowForm::CloseScreen() {
  // Sparkles cut off by an exception would keep their sprites busy for ever. They go
  // first: hiding one puts the panel's background back where it was drawn, which must
  // not land on the restored picture.
  for (TSprite* Sprite : SparkleTable()) {
    if (!Sprite || !Sprite->Enabled) continue;
    Sprite->Enabled = false;
    Sprite->Hide();
    Sprite->Animation().Reset();
  }
  SparkleTable().Active = 0;
  if (FSavedPicture) ShowPanel->Picture().Assign(*FSavedPicture);
  FSavedPicture.reset();
  FTyper.reset();
  FHeadline.clear();
  FTableReady = false;
  FPick = -1;
  FHover = -1;
  FStatsPage = -1;
  FRowTops.clear();
  FRowHasGame.clear();
  FRowEntry.clear();
  NameEdit->Hide();
  ShowPanel->Hide();
  ClearRequests();
}

void TShowForm::TypeLines(std::initializer_list<const char*> Lines) {
  for (const char* Line : Lines) FTyper->TypeLn(_(Line));
}

// ---- The screens ------------------------------------------------------------------------

void TShowForm::ShowTopScores() {
  TOnExit Close([this] { CloseScreen(); });
  OpenScreen(N_("TopScores"), Shell().FramePanel(), FrameHostPos, false);
  DrawScoreTable();
  ClearSkip();
  // From the start menu the player may pick an entry to watch (not at the end of a
  // game, whose run is still on).
  FTablePicture = ShowPanel->Picture().Bitmap();
  FTableReady = !(GameInProgress && GameInProgress()) && OnWatchEntry != nullptr;
  // The line of the view and the hint.
  if (FTableReady) DrawPick();
  Wait(1000);
}

void TShowForm::ShowCredits() {
  TOnExit Close([this] { CloseScreen(); });
  OpenScreen(N_("Credits"), Shell().FramePanel(), FrameHostPos, false);
  TypeLines({N_("Based on the"), N_("original idea by"), "Orvan Delisk"});
  Wait(2);
  TypeLines({"", N_("Design, gfx &"), N_("programming by"), "Teodor Vanke", "Ilmarsson", ""});
  Wait(2);
  TypeLines({N_("Thanks to"), N_("Mirela for"), N_("testing (a lot!)")});
  ClearSkip();
  Wait(100);
}

void TShowForm::ShowCleanRoundText() {
  TOnExit Close([this] { CloseScreen(); });
  OpenScreen(N_("Cleaned"), BoardPanel, BoardHostPos, true);
  TypeLines({"", N_("Can you do the"), N_("next one too?")});
  ClearSkip();
  Wait(3);
}

void TShowForm::ShowTimeRoundText() {
  TOnExit Close([this] { CloseScreen(); });
  OpenScreen(N_("Puh..."), BoardPanel, BoardHostPos, true);
  TypeLines({"", N_("Are you"), N_("fast enough"), N_("to continue?")});
  ClearSkip();
  Wait(3);
}

void TShowForm::DrawScoreTable() {
  if (!ScoreList) return;
  TScoreList& List = *ScoreList;
  TListUse Use(List);
  TBitmap& Bitmap = ShowPanel->Picture().Bitmap();
  const TFont Font = SmallFont->Font;
  TCanvas Measure(&Bitmap);
  Measure.Font = Font;
  const int PlaceX = 17;
  const int NameX = PlaceX + Measure.TextWidth(std::to_string(List.MaxScores)) + 7 + 10;
  const int NameW = Measure.TextWidth("MMM");
  const int ScoreX = NameX + NameW + 15;
  FColumns = {PlaceX, NameX, NameW, ScoreX, TableRight};

  TableText(Bitmap, Font, NameX, 50, TableRight, _("Name"), nullptr);
  TableText(Bitmap, Font, ScoreX, 50, TableRight, C_("score table", "Score"), nullptr);
  RepaintPanel();
  Wait(1);

  FAllRows = ScoreTableView(List);
  // A table with kept games keeps room below its rows for the line of its view and
  // the hint.
  FRowHeight = Measure.TextHeight("Tjeck") + (TableHasKeptGames() ? 2 : 5);
  FTableBase = Bitmap;
  DrawTableRows(true);
}

void TShowForm::EnterTopScore(const TGameResult& Result) {
  if (!ScoreList) return;
  // A new game asked for at the end of this one (its game has been aborted since) must
  // start within a moment without costing the player the score: the score is entered
  // at once under the name in the box (the name entered last, "XXX" at first), or,
  // during the entry, under the name typed so far; the table is then left out.
  const auto NewGame = [this] { return NewGameAsked && NewGameAsked(); };
  bool Added = false;
  {
    TListUse Use(*ScoreList);
    const int Score = Result.Score;
    if (Score <= 0 || ScoreList->ScorePosition(Score) == -1) return;
    host::IHost& Host = host::Host();
    TOnExit Close([this] { CloseScreen(); });
    if (!NewGame()) {
      OpenScreen(N_("Oh la'la'"), Shell().FramePanel(), FrameHostPos, false);
      TypeLines({N_("You've beaten")});
      FTyper->TypeLn(FillIn(_("the %1. place"), {std::to_string(ScoreList->ScorePosition(Score) + 1)}));
      TypeLines({N_("on the list!"), "", N_("Please, what's"), N_("your name?")});

      // The main window sees Enter, Space and Escape before the edit box: they end the
      // entry there.
      TForm* Main = Application ? Application->MainForm() : nullptr;
      const bool SavedPreview = Main && Main->KeyPreview;
      TOnExit Restore([Main, SavedPreview] {
        if (Main) Main->KeyPreview = SavedPreview;
      });
      if (Main) Main->KeyPreview = true;
      NameEdit->SelectAll();
      if (!NewGame()) {
        NameEdit->Show();
        NameEdit->SetFocus();
      }
      host::PumpUntil([&] { return !NameEdit->Visible() || EscapeRequested() || NewGame(); });
      NameEdit->Hide();
      if (Main) Main->KeyPreview = SavedPreview;
    }

    // Escape, or the program closing, leaves the list as it was.
    if (!EscapeRequested() && !Host.Terminated()) {
      auto Item = std::make_unique<TScoreListItem>();
      Item->SetName(NameEdit->Text());
      Item->SetScore(Score);
      Item->SetDate(TodayString());
      // The seconds from the game's start to this moment: they also tell apart two
      // entries of the same name, score and day, whose kept games are named after their
      // records.
      Item->SetSeconds(static_cast<int>((host::Host().GetTickCount() - Result.GameStartTick) / 1000));
      const int Row = ScoreList->ScorePosition(Score);
      ScoreList->InsertScore(std::move(Item));
      // The game behind the entry is kept beside the list.
      KeepGame(Result.KeptGame, *ScoreList, Row);
      if (!NewGame()) Wait(1);
      Added = true;
    }
  }
  // The list has been saved: the games of entries that have left it go.
  if (Added) PruneKeptGames(*ScoreList);
  // The list has been saved and closed: the table shows the new name in its place.
  if (!Added || host::Host().Terminated() || NewGame()) return;
  if (OnTopScoresEntry)
    OnTopScoresEntry(this);
  else
    ShowTopScores();
}
