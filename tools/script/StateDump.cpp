#include "StateDump.h"

#include <cstdio>
#include <sstream>

#include "app/MainF.h"
#include "game/GameF.h"
#include "game/GameLogicF.h"
#include "game/Global.h"
#include "game/KubelioPlayer.h"
#include "game/PlayfieldUnit.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

const char* Bool(bool B) { return B ? "true" : "false"; }

const char* AnswerName(host::TMsgResult R) {
  switch (R) {
    case host::TMsgResult::OK: return "OK";
    case host::TMsgResult::Yes: return "Yes";
    case host::TMsgResult::No: return "No";
    case host::TMsgResult::Abort: return "Abort";
  }
  return "OK";
}

// Which screen the player sees. Screens that the program does not have yet are never
// named.
std::string ScreenName() {
  if (!MainForm || !MainForm->Visible()) return "null";
  if (MainForm->BoardVisible()) return "\"game\"";
  return "\"menu\"";
}

std::string BrickJson() {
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
  for (int Row = 0; Row < 20; ++Row) {
    std::string Line;
    for (int Col = 0; Col < 10; ++Col) {
      const int V = Playfield ? Playfield->CellValue(Col, Row) : 0;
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
  Out << ",\"GameInProgress\":" << Bool(GameInProgress) << ",\"DemoPlaying\":" << Bool(DemoPlaying)
      << ",\"TextScreenShown\":" << Bool(TextScreenShown) << ",\"Terminated\":" << Bool(Backend.Terminated());
  Out << ",\"MessageBoxes\":[";
  bool First = true;
  for (const auto& Box : Backend.MessageBoxes()) {
    Out << (First ? "" : ",") << "{\"Caption\":" << JsonString(Box.Caption) << ",\"Text\":" << JsonString(Box.Text)
        << ",\"Answer\":\"" << AnswerName(Box.Answer) << "\"}";
    First = false;
  }
  Backend.ClearMessageBoxes();
  Out << "]";
  if (GameLogicForm) {
    Out << ",\"GameType\":" << static_cast<int>(GameLogicForm->GameType()) << ",\"Level\":" << GameLogicForm->Level
        << ",\"StartLevel\":" << GameLogicForm->StartLevel << ",\"Score\":" << GameLogicForm->Player().Score;
  } else {
    Out << ",\"GameType\":null,\"Level\":null,\"StartLevel\":null,\"Score\":null";
  }
  Out << ",\"GameSeed\":" << GameSeed;
  Out << ",\"NextBrickType\":" << (GameForm ? std::to_string(GameForm->NextBrickType) : "null");
  Out << ",\"Brick\":" << BrickJson();
  Out << ",\"Playfield\":" << PlayfieldJson();
  Out << ",\"BoardFramesPerSec\":"
      << (GameForm && GameForm->GamePanel ? std::to_string(GameForm->GamePanel->FramesPerSec()) : "null");
  Out << ",\"Screen\":" << ScreenName();
  Out << ",\"Sounds\":[";
  First = true;
  for (const std::string& Sound : Backend.Sounds()) {
    Out << (First ? "" : ",") << JsonString(Sound);
    First = false;
  }
  Backend.ClearSounds();
  Out << "],\"FullScreen\":" << Bool(MainForm && MainForm->FullScreen()) << "}";
  return Out.str();
}
