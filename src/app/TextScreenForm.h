#pragma once
// The text screens: the top-score table, the credits, the messages between Time and
// Clean rounds and the entry of a new top score. The form itself is never shown. Its
// frame panel ShowPanel is lent, for the time one screen is up, to the main window's
// frame panel or to the game board's panel; a typer types the screen's lines onto it;
// the screen waits for the player and hands the panel back. Each screen is one call
// that returns when the screen has gone; messages keep running inside it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/RunController.h"
#include "app/ScoreTableView.h"
#include "game/GameRules.h"
#include "platform/Controls.h"

class TAllGamesStats;
class TGfxPanel;
class TScoreList;
class TSprite;
class TTyper;

class TShowForm : public TForm, public IRunScreens {
 public:
  explicit TShowForm(TComponent* AOwner);
  ~TShowForm() override;

  // ---- Components (owned by the form) ------------------------------------------------
  TGfxPanel* ShowPanel = nullptr;
  // Labels that only carry the screens' fonts.
  TLabel* SmallFont = nullptr;
  TLabel* HeadLineFont = nullptr;
  TLabel* MainTextFont = nullptr;
  TSprite* TyperVorlapA1 = nullptr;
  TSprite* TyperVorlapA2 = nullptr;
  TSprite* TyperVorlapA3 = nullptr;
  TSprite* TyperVorlapB1 = nullptr;
  TSprite* TyperVorlapB2 = nullptr;
  TSprite* TyperVorlapB3 = nullptr;
  TEdit* NameEdit = nullptr;

  // What the main window lends: its top-score list, and its top-score entry, which
  // EnterTopScore uses to show the table with the new name in it. Without the entry
  // the table is shown directly.
  TScoreList* ScoreList = nullptr;
  TNotifyEvent OnTopScoresEntry;
  // The player picked an entry of the table to watch the game kept with it (the row,
  // 0 the best). The table is left first.
  std::function<void(int Row)> OnWatchEntry;
  // The player asked for the statistics of the game kept with an entry (its row in the
  // list). The table is left first.
  std::function<void(int Row)> OnStatsEntry;
  // What the statistics screen reads: the last game's recording (empty when there is
  // none) and the statistics over all games.
  std::function<std::string()> LastGameRecording;
  TAllGamesStats* AllGames = nullptr;
  // The player asked to save the game kept with an entry (its row in the list) as a
  // replay file (the entry's menu, a right click on it). The table stays.
  std::function<void(int Row)> OnSaveEntry;

  // The board panel, over which the round messages show.
  TGfxPanel* BoardPanel = nullptr;
  // A new game has been asked for at the end of this one: the name entry ends at once.
  std::function<bool()> NewGameAsked;
  // A game, the demonstration or a replay runs: the table offers no kept games then.
  std::function<bool()> GameInProgress;

  // ---- Screens -----------------------------------------------------------------------
  void ShowTopScores() override;
  void ShowCredits() override;
  // The statistics of the game kept with the list's entry Row, or of the last game
  // (Row -1), and on a second page those over all games (see TextScreenStats.cpp).
  void ShowStatistics(int Row) override;
  void ShowCleanRoundText();
  void ShowTimeRoundText();
  void EnterTopScore(const TGameResult& Result);

  // A screen is up (ShowPanel is visible).
  bool ScreenShown() const override;
  // The name-entry box is up.
  bool NameEntryShown() const override;
  // The headline of the screen that is up, as written in the program ("TopScores"
  // whatever the player's language: it names the screen), or "" between screens.
  const std::string& Headline() const { return FHeadline; }
  // Enter or Space on a screen: the name entry ends.
  void HideNameEdit() override;
  // The typer of the screen that is up, or nullptr.
  TTyper* Typer() const { return FTyper.get(); }

  // The top-score table of the start menu, once its rows are all there, lets the
  // player pick an entry that has a kept game: Up and Down move the pick among them,
  // Enter or Space watch it, S shows its statistics; Left and Right change the view
  // (all types, or one type's entries). On the statistics screen Left and Right turn
  // its page. True: the key was taken.
  bool TableKey(uint16_t Key);
  // Picks Row (0 the top row of the view) and watches its kept game, when it has one;
  // or shows the game's statistics.
  bool WatchRow(int Row);
  bool ShowRowStatistics(int Row);
  // The view on show: AllTypesView or a game type (kept for the rest of the run).
  int TableView() const { return FView; }
  void SetTableView(int View);
  // The row under the pointer (-1: none).
  int HoveredRow() const { return FHover; }
  // The table's rows with a kept game, and the row picked (-1: none).
  const std::vector<bool>& RowsWithGames() const { return FRowHasGame; }
  int PickedRow() const { return FPick; }
  // The list's entry of the picked row (the views by game type leave some out), or -1.
  int PickedEntry() const;
  // The table is all there and takes picks.
  bool TableTakesPicks() const { return FTableReady; }

  // ---- Event handlers ----------------------------------------------------------------
  void FormCreate(TObject* Sender);
  void ShowPanelShow(TObject* Sender);
  void ShowPanelClick(TObject* Sender);
  void ShowPanelMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ShowPanelMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void NameEditExit(TObject* Sender);

  // The statistics page's name, a line that turns the page when clicked.
  static constexpr int StatsPageNameTop = 50;
  // Where the panel goes on each host.
  static constexpr TPoint FrameHostPos{16, 80};
  static constexpr TPoint BoardHostPos{0, 0};

 private:
  std::unique_ptr<TBitmap> FSavedPicture;
  // The table as drawn (without the pick's frame), where its rows are, which have a
  // kept game, and which is picked; FTableReady while picks are taken.
  TBitmap FTablePicture;
  // A right click on an entry with a kept game: its menu, to watch the game or save it
  // as a replay file (TextScreenFormRows.cpp).
  void ShowRowMenu(int X, int Y);
  TMenuItem* FRowMenu = nullptr;
  int FRowMenuRow = -1;
  std::vector<int> FRowTops;
  int FRowHeight = 0;
  std::vector<bool> FRowHasGame;
  int FPick = -1;
  bool FTableReady = false;
  TPoint FMouseDownAt{-1, -1};
  // The view, each drawn row's entry in the list, the row under the pointer, the
  // picture under the rows, and where the view's name and the hint go.
  int FView = AllTypesView;
  std::vector<TTableRow> FAllRows;
  std::vector<int> FRowEntry;
  int FHover = -1;
  TBitmap FTableBase;
  // The table's columns; Right is the edge its texts keep clear of (the pick's frame
  // and a margin).
  struct {
    int PlaceX, NameX, NameW, ScoreX, Right;
  } FColumns{};
  int FFooterTop = 0;
  // The page of the statistics screen (0 the game, 1 all games; -1 no such screen).
  int FStatsPage = -1;
  void DrawPick();
  // The row at Y, or -1.
  int RowAt(int Y) const;
  // An entry of the list has a kept game: the table offers its views and picks.
  bool TableHasKeptGames() const;
  // The view's rows (one by one when Slowly, as the table first appears) and the line
  // that names the view; the hint line for the pick and the row under the pointer.
  void DrawTableRows(bool Slowly);
  void DrawTableFooter(TBitmap& Bitmap);
  // Text on the table in Font, cut at Clip when there is one; a text that would run
  // past Right (a score of more digits than the column was made for, a long
  // translation of a header) is written smaller, its foot where it was.
  static void TableText(TBitmap& Bitmap, const TFont& Font, int X, int Y, int Right, const std::string& Text, const TRect* Clip);
  void DrawStatsPage(const std::string& Recording);
  std::unique_ptr<TTyper> FTyper;
  std::string FHeadline;

  void BuildComponents();
  TSprite* MakeSparkle(const char* Name, const TBitmap& Strip);
  // Lends ShowPanel to Host at Pos, types Headline (in the player's language) and sets
  // the text font.
  void OpenScreen(const std::string& Headline, TGfxPanel* Host, TPoint Pos, bool OverBoard);
  // Hands the panel back with its own picture; safe to call when nothing is open.
  void CloseScreen();
  // Types each line in the player's language.
  void TypeLines(std::initializer_list<const char*> Lines);
  void DrawScoreTable();
  // Paints ShowPanel's pending areas now.
  void RepaintPanel();
};

// The one text-screen form, set while it exists.
// Global because it is one of the program's named forms: start-up, the whole-program
// tools and the tests find the form by this name. Inside the program only its own
// layer reads it; the other layers are handed the form when the forms are joined.
extern TShowForm* ShowForm;
