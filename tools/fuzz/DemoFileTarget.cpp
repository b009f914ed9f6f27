// The demo file: any bytes give one action per whole 9-byte record after the seed, and
// save back as the same bytes up to the last whole record.
#include "FuzzTarget.h"
#include "game/DemoRecorder.h"
#include "game/GameState.h"
#include "platform/headless/HeadlessBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::Backend();
  static TDemoForm* Demo = new TDemoForm(nullptr);
  const std::string File = fuzz::WriteInput("DemoData.DAT", Data, Size);
  Demo->SelectDemo();
  Demo->ClearActions();
  Demo->LoadActionsFromFile(File);
  const size_t Count = Size < 4 ? 0 : (Size - 4) / 9;
  fuzz::Check(Demo->ActionCount() == static_cast<int>(Count), "one action per whole record");
  // Stepping through the actions as a replay does touches each one.
  for (int I = 0; I < Demo->ActionCount(); ++I) fuzz::Check(Demo->Action(I).Command == Data[4 + 9 * I + 8], "commands as stored");
  if (Size >= 4) {
    const std::string Copy = fuzz::Scratch() + "Copy.DAT";
    Demo->SaveActionsToFile(Copy);
    fuzz::Check(fuzz::ReadFile(Copy) == std::string(reinterpret_cast<const char*>(Data), 4 + 9 * Count),
                "saved back byte for byte");
  }
  return 0;
}
