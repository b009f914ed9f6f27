// The replay file: any bytes are either refused with the loader's own error, or give a
// replay whose fields save back as the same bytes and whose kept game the recorder
// reads or refuses with its own error, never leaving the watched slot half filled.
#include "FuzzTarget.h"
#include "game/BoardModel.h"
#include "game/DemoRecorder.h"
#include "game/ReplayFile.h"
#include "platform/headless/HeadlessBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::Backend();
  static TDemoForm* Demo = new TDemoForm(nullptr);
  const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
  TReplayFile Replay;
  try {
    Replay = DecodeReplayFile(Bytes);
  } catch (const EReplayFileError&) {
    return 0;
  }
  fuzz::Check(EncodeReplayFile(Replay) == Bytes, "a replay saves back byte for byte");
  Demo->SelectLastGame();
  const int Before = Demo->DemoSelected();
  try {
    Demo->LoadWatched(Replay.KeptGame, "fuzz");
  } catch (const EReadError&) {
    fuzz::Check(Demo->DemoSelected() == Before, "a refused game changes no selection");
    return 0;
  }
  fuzz::Check(Demo->DemoSelected() == 2, "a read game is selected");
  for (int I = 0; I < Demo->ActionCount(); ++I)
    fuzz::Check(Demo->Action(I).Command <= cmdForceKindLast, "commands as the recorder knows them");
  return 0;
}
