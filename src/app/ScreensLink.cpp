#include "app/ScreensLink.h"

#include "app/KeptGames.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "app/UrlLabel.h"
#include "game/DemoRecorder.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "platform/FormBuilder.h"
#include "support/Host.h"
#include "support/ScoreList.h"

const char* const HomePageUrl = "https://kubelio.example.org/vorlap/Kubelio/Kubelio.htm";
const char* const SupportMailUrl = "mailto:support@kubelio.example.org?subject=Kubelio";

namespace {

// A link label of the main window: hidden and disabled, white Arial of 9 pixels
// without underline, centred; the Help menu clicks it.
TUrlLabel* MakeLinkLabel(TMainForm& Main, const char* Name, int Top, const std::string& Caption,
                         const std::string& Url) {
  auto* Label = Place<TUrlLabel>(&Main, Main.FramePanel(), Name, 0, Top, 192, 12);
  Label->Alignment = TAlignment::Center;
  Label->AutoSize = false;
  Label->SetFont(MakeFont("Arial", 9, false, clWhite));
  Label->Transparent = true;
  Label->SetCaption(Caption);
  Label->URL = Url;
  Label->Enabled = false;
  Label->Hide();
  return Label;
}

// Reads the game kept with the entry at Row into the recorder and puts the player's
// settings aside for it. A missing or damaged file is told in a message box; the list
// itself is only read.
bool PrepareKeptGame(TScoreList& List, int Row) {
  std::string File;
  {
    List.Open();
    if (Row >= 0 && Row < List.Count()) File = KeptGameFile(List.FilePath, List.Items(Row));
    List.Close();
  }
  if (File.empty()) return false;
  try {
    DemoForm->LoadWatchedFromFile(File);
  } catch (const Exception& E) {
    host::Host().MessageBox("Kubelio", std::string("This game cannot be watched.\n") + E.what(), host::TMsgButtons::OK,
                            host::TMsgIcon::Information);
    return false;
  }
  Recording = false;
  DemoForm->BeginReplay();
  return true;
}

}  // namespace

void LinkScreens(TMainForm& Main) {
  TMainFormLinks& L = Main.Links;
  if (ShowForm) {
    ShowForm->ScoreList = Main.ScoreList.get();
    ShowForm->OnTopScoresEntry = [&Main](TObject*) { Main.ShowTextScreen([] { ShowForm->ShowTopScores(); }, true); };
    L.ShowTopScores = [] { ShowForm->ShowTopScores(); };
    L.ShowCredits = [] { ShowForm->ShowCredits(); };
    L.ShowTimeRoundText = [] { ShowForm->ShowTimeRoundText(); };
    L.ShowCleanRoundText = [] { ShowForm->ShowCleanRoundText(); };
    L.EnterTopScore = [](const TGameResult& Result) { ShowForm->EnterTopScore(Result); };
    L.TextScreenVisible = [] { return ShowForm && ShowForm->ScreenShown(); };
    L.HideNameEdit = [] { ShowForm->HideNameEdit(); };
    L.NameEntryShown = [] { return ShowForm && ShowForm->ScreenShown() && ShowForm->NameEdit->Visible(); };
    L.TableKey = [](uint16_t Key) { return ShowForm->TableKey(Key); };
    ShowForm->OnWatchEntry = [&Main](int Row) {
      Main.WatchRow = Row;
      Main.RequestRun(TRunRequest::Watch);
    };
  }
  if (DemoForm) {
    L.StartRecording = [] {
      DemoForm->SelectLastGame();
      DemoForm->StartRecording(GameLogicForm->GameType(), GameLogicForm->Level(), RotationDirectionClockwise, Speed);
    };
    L.StopRecording = [] { DemoForm->StopRecording(); };
    L.HasLastGame = [] { return DemoForm->HasLastGame(); };
    L.PrepareDemo = [] {
      // The built-in demonstration is a Speed game at level index 4, turning clockwise,
      // at the "Turbo" speed setting. A missing file raises the file error, which the
      // application shows; the demonstration then does not start.
      DemoForm->SelectDemo();
      DemoForm->StartRecording(0, 4, true, 1);
      DemoForm->LoadActions("DemoData");
      Recording = false;
      DemoForm->BeginReplay();
      return true;
    };
    L.PrepareReplay = [] {
      if (!DemoForm->HasLastGame()) return false;
      DemoForm->SelectLastGame();
      DemoForm->BeginReplay();
      return true;
    };
    L.EndReplay = [] { DemoForm->EndReplay(); };
    L.PrepareWatch = [&Main](int Row) { return PrepareKeptGame(*Main.ScoreList, Row); };
    L.SaveDemoData = [] { DemoForm->SaveActions("DemoData"); };
  }
  TUrlLabel* INetLabel = MakeLinkLabel(Main, "INetLabel", 390, std::string("Visit: ") + HomePageUrl, HomePageUrl);
  TUrlLabel* EMailLabel =
      MakeLinkLabel(Main, "EMailLabel", 402, "E-mail: support@kubelio.example.org", SupportMailUrl);
  L.OpenWebPage = [INetLabel] { INetLabel->Click(); };
  L.OpenMail = [EMailLabel] { EMailLabel->Click(); };
  Main.UpdateMenus();
}
