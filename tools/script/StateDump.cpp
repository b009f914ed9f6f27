/*
 * Builds the "dump" command's one-line JSON snapshot of the running program from the global forms
 * and the headless backend. Each helper returns a JSON fragment, or the literal null when the form
 * it reads does not exist yet, so a dump can be taken at any point in a run, including before the
 * forms are joined. DumpState assembles the object with its keys in a fixed order. It also empties
 * the backend's message-box and sound records after writing them, so each dump reports only what
 * happened since the previous one.
 */
#include "StateDump.h"

#include <cstdio>
#include <sstream>

#include "app/AppState.h"
#include "app/KeptGames.h"
#include "app/MainF.h"
#include "app/SplashF.h"
#include "app/TextScreenForm.h"
#include "app/Typer.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/Playfield.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScoreList.h"

namespace {

const char* Bool(bool B) { return B ? "true" : "false"; }

// Values outside the four named ones fall back to "OK".
const char* AnswerName(host::TMsgResult R) {
  switch (R) {
    case host::TMsgResult::OK: return "OK";
    case host::TMsgResult::Yes: return "Yes";
    case host::TMsgResult::No: return "No";
    case host::TMsgResult::Abort: return "Abort";
  }
  return "OK";
}

// Scans every form of the application; a splash that exists but is hidden does not count.
bool SplashShown() {
  if (!Application) return false;
  for (TForm* Form : Application->Forms())
    if (dynamic_cast<TSplashScreen*>(Form) && Form->Visible()) return true;
  return false;
}

// Which screen the player sees: the splash, the start menu, the board, or a text
// screen (over the menu or the board).
std::string ScreenName() {
  // Checked in order of precedence: with no visible main form only the splash can show; a text
  // screen wins over the board, and the board over the menu.
  if (!MainForm || !MainForm->Visible()) return SplashShown() ? "\"splash\"" : "null";
  if (ShowForm && ShowForm->ScreenShown()) return "\"text\"";
  if (MainForm->BoardVisible()) return "\"game\"";
  return "\"menu\"";
}

// The text screen that is up: its headline, what its typer has typed so far, and the
// name being entered.
std::string TextScreenJson() {
  // Same test as ScreenName, so "TextScreen" is null exactly when "Screen" is not "text".
  if (!ShowForm || !ShowForm->ScreenShown()) return "null";
  std::ostringstream Out;
  Out << "{\"Headline\":" << JsonString(ShowForm->Headline()) << ",\"Typed\":[";
  // Without a typer "Typed" is an empty array rather than null.
  if (const TTyper* Typer = ShowForm->Typer()) {
    bool First = true;
    for (const std::string& Line : Typer->Lines()) {
      Out << (First ? "" : ",") << JsonString(Line);
      First = false;
    }
  }
  // NameEntry is the edit's current text only while the edit is visible; otherwise null.
  Out << "],\"NameEntry\":" << (ShowForm->NameEdit->Visible() ? JsonString(ShowForm->NameEdit->Text()) : "null")
      << "}";
  return Out.str();
}

// The top-score list as the program holds it in memory (read at its last use).
std::string ScoreListJson() {
  if (!MainForm || !MainForm->ScoreList) return "null";
  const TScoreList& List = *MainForm->ScoreList;
  std::ostringstream Out;
  Out << "[";
  // Entries come out in the list's own index order, each with whether HasKeptGame reports a kept
  // game at that index.
  for (int I = 0; I < List.Count(); ++I) {
    const TScoreListItem& Item = List.Items(I);
    Out << (I ? "," : "") << "{\"Name\":" << JsonString(Item.Name()) << ",\"Score\":" << Item.Score()
        << ",\"Date\":" << JsonString(Item.Date()) << ",\"KeptGame\":"
        << (HasKeptGame(List, I) ? "true" : "false") << "}";
  }
  Out << "]";
  return Out.str();
}

std::string DemoJson() {
  if (!DemoForm) return "null";
  std::ostringstream Out;
  // DemoSelected maps 2 to "kept", any other non-zero value to "demo" and 0 to "last".
  Out << "{\"Recording\":" << Bool(DemoForm->Recording()) << ",\"Selected\":\""
      << (DemoForm->DemoSelected() == 2 ? "kept" : DemoForm->DemoSelected() ? "demo" : "last") << "\",\"Actions\":" << DemoForm->ActionCount()
      << ",\"Position\":" << DemoForm->Position() << ",\"HasLastGame\":" << Bool(DemoForm->HasLastGame())
      << ",\"Replaying\":" << Bool(DemoForm->Replaying()) << "}";
  return Out.str();
}

std::string BrickJson() {
  // Null either when there is no board form or when it has no current brick.
  if (!GameForm || !GameForm->CurrentBrick()) return "null";
  TSprite* Brick = GameForm->CurrentBrick();
  std::ostringstream Out;
  Out << "{\"Type\":" << GameForm->CurrentType() << ",\"Frame\":" << GameForm->BrickFrame()
      << ",\"Left\":" << Brick->Left() << ",\"Top\":" << Brick->Top() << ",\"Visible\":" << Bool(Brick->Visible())
      << "}";
  return Out.str();
}

std::string PlayfieldJson() {
  std::ostringstream Out;
  Out << "[";
  // Always 20 strings of 10 characters, all '.' when there is no board form, so the shape never
  // changes.
  for (int Row = 0; Row < 20; ++Row) {
    std::string Line;
    for (int Col = 0; Col < 10; ++Col) {
      const int V = GameForm ? GameForm->Model().Field().CellValue(Col, Row) : 0;
      // Empty cells show '.', others their last decimal digit: 3 gives '3' and 12 gives '2'.
      Line += V == 0 ? '.' : static_cast<char>('0' + (V % 10));
    }
    Out << (Row ? "," : "") << JsonString(Line);
  }
  Out << "]";
  return Out.str();
}

}  // namespace

std::string JsonString(const std::string& Text) {
  std::string Out = "\"";
  // Iterating as unsigned char keeps bytes of 0x80 and above out of the control-character branch;
  // they are copied unchanged.
  for (unsigned char C : Text) {
    switch (C) {
      case '"': Out += "\\\""; break;
      case '\\': Out += "\\\\"; break;
      case '\n': Out += "\\n"; break;
      case '\r': Out += "\\r"; break;
      case '\t': Out += "\\t"; break;
      default:
        if (C < 0x20) {
          char Buf[8];
          std::snprintf(Buf, sizeof(Buf), "\\u%04x", C);
          Out += Buf;
        } else {
          Out += static_cast<char>(C);
        }
    }
  }
  return Out + "\"";
}

std::string DumpState(THeadlessBackend& Backend) {
  std::ostringstream Out;
  Out << "{\"Tick\":" << Backend.GetTickCount();
  // Before the forms are joined nothing runs.
  const TRunController* Runs = MainForm && MainForm->Joined() ? &MainForm->Runs() : nullptr;
  Out << ",\"GameInProgress\":" << Bool(Runs && Runs->InProgress())
      << ",\"DemoPlaying\":" << Bool(GameLogicForm && GameLogicForm->TheGame->Replaying())
      << ",\"TextScreenShown\":" << Bool(Runs && Runs->TextScreenShown()) << ",\"Terminated\":" << Bool(Backend.Terminated());
  Out << ",\"MessageBoxes\":[";
  bool First = true;
  for (const auto& Box : Backend.MessageBoxes()) {
    Out << (First ? "" : ",") << "{\"Caption\":" << JsonString(Box.Caption) << ",\"Text\":" << JsonString(Box.Text)
        << ",\"Answer\":\"" << AnswerName(Box.Answer) << "\"}";
    First = false;
  }
  // Cleared right after writing, so the next dump lists only boxes shown since this one.
  Backend.ClearMessageBoxes();
  Out << "]";
  if (GameLogicForm) {
    // All four game fields come from GameLogicForm together, so they are either all numbers or all
    // null.
    Out << ",\"GameType\":" << static_cast<int>(GameLogicForm->GameType()) << ",\"Level\":" << GameLogicForm->Level()
        << ",\"StartLevel\":" << GameLogicForm->Model().StartLevel() << ",\"Score\":" << GameLogicForm->Player().Score;
  } else {
    Out << ",\"GameType\":null,\"Level\":null,\"StartLevel\":null,\"Score\":null";
  }
  // Written on every dump, even before any game exists.
  Out << ",\"GameSeed\":" << DemoRecorder().GameSeed();
  Out << ",\"NextBrickType\":" << (GameForm ? std::to_string(GameForm->Model().NextKind()) : "null");
  Out << ",\"Brick\":" << BrickJson();
  Out << ",\"Playfield\":" << PlayfieldJson();
  Out << ",\"BoardFramesPerSec\":"
      << (GameForm && GameForm->GamePanel ? std::to_string(GameForm->GamePanel->FramesPerSec()) : "null");
  Out << ",\"Screen\":" << ScreenName();
  Out << ",\"TextScreen\":" << TextScreenJson();
  Out << ",\"ScoreList\":" << ScoreListJson();
  Out << ",\"Demo\":" << DemoJson();
  Out << ",\"Sounds\":[";
  First = true;
  for (const std::string& Sound : Backend.Sounds()) {
    Out << (First ? "" : ",") << JsonString(Sound);
    First = false;
  }
  // Like the message boxes, sounds are reported once and then dropped.
  Backend.ClearSounds();
  Out << "],\"FullScreen\":" << Bool(MainForm && MainForm->FullScreen()) << "}";
  return Out.str();
}
