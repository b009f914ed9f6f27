/*
 * Builds the program's five windows on the headless backend for each screen test and takes them
 * down again. SetUp clears the backend and the global game state, makes the main window before the
 * others, joins them, and points the score list into the test's own folder. It then shows the main
 * window and runs messages until its opening wipe ends. The helpers read and write raw files,
 * build score files from (name, score) pairs, print the well as text, and drive virtual time
 * through the backend's tick count and queued calls.
 */
#include "ScreensFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/AppState.h"
#include "app/MainF.h"
#include "app/JoinForms.h"
#include "app/TextScreenForm.h"
#include "app/Typer.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameState.h"
#include "game/Playfield.h"
#include "game/RulesForm.h"
#include "game/Sounds.h"
#include "game/TestArt.h"
#include "gfx/GfxPanel.h"
#include "gfx/Wiper.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ErrorReports.h"
#include "support/ScoreListItem.h"
#include "support/SkipAndEscape.h"

// The reference cast throws std::bad_cast when the backend in use is not the headless one.
THeadlessBackend& Headless() { return dynamic_cast<THeadlessBackend&>(Backend()); }

TTempFolder::TTempFolder() {
  char Template[] = "/tmp/kubelio-app-XXXXXX";
  const char* Made = mkdtemp(Template);
  // mkdtemp fills in the X's of Template; if it fails, the folder falls back to /tmp, which the
  // destructor then leaves in place.
  FPath = Made ? Made : "/tmp";
}

TTempFolder::~TTempFolder() {
  std::error_code Ignored;
  if (FPath != "/tmp") std::filesystem::remove_all(FPath, Ignored);
}

std::string ReadFileBytes(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& FileName, const std::string& Bytes) {
  std::ofstream Out(FileName, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

std::string ScoreFileBytes(const std::vector<std::pair<std::string, int>>& Entries) {
  std::string Bytes;
  for (const auto& [Name, Score] : Entries) {
    TScoreListItem Item;
    Item.SetName(Name);
    Item.SetScore(Score);
    // Each entry adds its item's fixed-size record in the order given, so ten entries make ten
    // records; nothing is sorted here.
    Bytes.append(reinterpret_cast<const char*>(Item.Record().data()), Item.Record().size());
  }
  return Bytes;
}

void ScreensTest::SetUp() {
  // Global state is cleared before any form exists, so nothing left over from an earlier test
  // leaks into this one.
  Headless().Reset();
  ResetAppStateForTests();
  ResetFlowControlForTests();
  ResetErrorLatchForTests();
  SparkleTable().Active = 0;
  SparkleTable().Toggle = false;
  EnableSound();
  RegisterBoardArt();
  // The order of start-up: the board moves its panel into the main window's frame
  // panel while it is made, so the main window comes first.
  Main = Application->CreateForm<TMainForm>();
  Show = new TShowForm(Application);
  Rules = new TGameLogicForm(Application);
  Board = new TGameForm(Application);
  Rules->SetBoard(Board);
  Demo = new TDemoForm(Application);
  JoinForms({Main, Show, Rules, Board, Demo});
  // The path has no .DAT, which ScoreFile() adds for the same file.
  Main->ScoreList->FilePath = Folder.File("Kubelio");
  Main->Show();
  // The first messages paint the window, which runs the frame panel's wipe.
  Headless().ProcessMessages();
  WaitForWipes();
  // Sounds from start-up and the wipe are dropped, so a test sees only the sounds it causes.
  Headless().ClearSounds();
}

void ScreensTest::TearDown() {
  // Every form gets BeforeDestruction before any is deleted, and they are deleted in the reverse
  // of the order SetUp made them.
  for (TForm* Form : {static_cast<TForm*>(Demo), static_cast<TForm*>(Board), static_cast<TForm*>(Rules),
                      static_cast<TForm*>(Show), static_cast<TForm*>(Main)})
    Form->BeforeDestruction();
  delete Demo;
  delete Board;
  delete Rules;
  delete Show;
  delete Main;
  SparkleTable() = {};
  Headless().Reset();
  ResetAppStateForTests();
}

void ScreensTest::UnreachableScores() {
  std::vector<std::pair<std::string, int>> Entries;
  // Scores 9000000 down to 8999991.
  for (int K = 0; K < 10; ++K) Entries.push_back({"TOP", 9000000 - K});
  WriteFileBytes(ScoreFile(), ScoreFileBytes(Entries));
}

std::string ScreensTest::Well() {
  std::string Text;
  for (int Row = 0; Row < 20; ++Row) {
    for (int Col = 0; Col < 10; ++Col) {
      const int V = GameForm->Model().Field().CellValue(Col, Row);
      // Rows run 0 to 19 from the top and columns 0 to 9; a value of 2 prints '+' and any other
      // non-zero value prints '#'.
      Text += V == 0 ? '.' : V == 2 ? '+' : '#';
    }
    Text += '\n';
  }
  return Text;
}

bool ScreensTest::RunUntil(const std::function<bool()>& Done, uint32_t LimitMs) {
  host::IHost& Host = host::Host();
  const uint32_t End = Host.GetTickCount() + LimitMs;
  while (!Done()) {
    // The difference is taken signed so that wrap-around still works: End = 16 after a wrap and a
    // tick of 0xFFFFFFF8 gives -24, so the wait goes on.
    if (static_cast<int32_t>(Host.GetTickCount() - End) >= 0) return false;
    Host.WaitForEvent(End);
  }
  return true;
}

void ScreensTest::At(uint32_t DelayMs, std::function<void()> Action) {
  // The delay counts from the backend's tick count at the time of the call.
  Headless().QueueCall(std::move(Action), Headless().GetTickCount() + DelayMs);
}

TBitmap ScreensTest::Shot() const { return THeadlessBackend::Shot(*Main); }
