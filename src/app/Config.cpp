// Loading and saving the settings variables through the per-user settings store.
#include "app/Config.h"

#include "app/AppState.h"
#include "app/InputOptions.h"
#include "app/KeyBindings.h"
#include "game/GameState.h"
#include "game/PlayerOptions.h"
#include "platform/SettingsStore.h"
#include "support/Host.h"
#include "support/Translation.h"

namespace {

// The store is named after the executable, so a renamed copy of the game keeps
// settings of its own.
std::string StoreTitle() { return SettingsTitle(host::Host().ExecutablePath()); }

// The player's comfort settings and own keys, after the game's own settings.
void LoadComforts(const TSettingsStore& Store) {
  BrickSymbols = ReadStoredBoolean(Store.ReadString("Settings", "BrickSymbols"), false);
  CalmScreen = ReadStoredBoolean(Store.ReadString("Settings", "CalmScreen"), false);
  PauseWhenLeft = ReadStoredBoolean(Store.ReadString("Settings", "PauseWhenLeft"), true);
  const int Zoom = ReadStoredInteger(Store.ReadString("Settings", "WindowZoom"), 0);
  WindowZoom = Zoom >= 0 && Zoom <= MaxWindowZoom ? Zoom : 0;
  std::array<std::optional<std::string>, BoardActionCount> Keys;
  for (int A = 0; A < BoardActionCount; ++A)
    Keys[A] = Store.ReadString("Keys", ActionSettingName(static_cast<TBoardAction>(A)));
  KeyBindings = ReadStoredBindings(Keys);
  LoadInputOptions(Store);
}

void SaveComforts(TSettingsStore& Store) {
  Store.WriteString("Settings", "BrickSymbols", WriteStoredBoolean(BrickSymbols));
  Store.WriteString("Settings", "CalmScreen", WriteStoredBoolean(CalmScreen));
  Store.WriteString("Settings", "PauseWhenLeft", WriteStoredBoolean(PauseWhenLeft));
  Store.WriteString("Settings", "WindowZoom", WriteStoredInteger(WindowZoom));
  for (int A = 0; A < BoardActionCount; ++A) {
    const auto Action = static_cast<TBoardAction>(A);
    Store.WriteString("Keys", ActionSettingName(Action), WriteStoredKeys(KeyBindings.KeysOf(Action)));
  }
  SaveInputOptions(Store);
}

}  // namespace

void LoadSettings() {
  TSettingsStore Store(StoreTitle());
  // A missing or damaged file simply leaves every value at its default.
  Store.Load();
  ScoreListPath = ReadStoredPath(Store.ReadString("Div", "ScoreListPath"));
  RotationDirectionClockwise =
      ReadStoredBoolean(Store.ReadString("Settings", "RotationDirectionClockwise"), true);
  // Only the low eight bits of the stored number are kept; values above 2 stay as
  // read until the options dialog is next closed with OK.
  Speed = static_cast<uint8_t>(ReadStoredInteger(Store.ReadString("Settings", "Speed"), 0) & 0xFF);
  ShowLandingSpot = ReadStoredBoolean(Store.ReadString("Settings", "ShowLandingSpot"), false);
  ShowGridLines = ReadStoredBoolean(Store.ReadString("Settings", "ShowGridLines"), false);
  SoundEffectEnabled = ReadStoredBoolean(Store.ReadString("Audio", "SoundEffectEnabled"), true);
  MIDIMusicEnabled = ReadStoredBoolean(Store.ReadString("Audio", "MIDIMusicEnabled"), true);
  GameMusicEnabled = ReadStoredBoolean(Store.ReadString("Audio", "GameMusicEnabled"), true);
  GameMusicNo = ReadStoredInteger(Store.ReadString("Audio", "GameMusicNo"), 0);
  LoadComforts(Store);
}

void SaveSettings() {
  TSettingsStore Store(StoreTitle());
  // Values of other programs or later versions in the same file are kept.
  Store.Load();
  Store.WriteString("Div", "ScoreListPath", WriteStoredPath(ScoreListPath));
  Store.WriteString("Settings", "RotationDirectionClockwise", WriteStoredBoolean(RotationDirectionClockwise));
  Store.WriteString("Settings", "Speed", WriteStoredInteger(Speed));
  Store.WriteString("Settings", "ShowLandingSpot", WriteStoredBoolean(ShowLandingSpot));
  Store.WriteString("Settings", "ShowGridLines", WriteStoredBoolean(ShowGridLines));
  Store.WriteString("Audio", "SoundEffectEnabled", WriteStoredBoolean(SoundEffectEnabled));
  Store.WriteString("Audio", "MIDIMusicEnabled", WriteStoredBoolean(MIDIMusicEnabled));
  Store.WriteString("Audio", "GameMusicEnabled", WriteStoredBoolean(GameMusicEnabled));
  Store.WriteString("Audio", "GameMusicNo", WriteStoredInteger(GameMusicNo));
  SaveComforts(Store);
  std::string Error;
  if (!Store.Save(Error)) {
    host::Host().MessageBox(host::Host().ApplicationTitle(),
                            FillIn(_("Your settings could not be saved to %1:"), {Store.FileName()}) + "\r\n" + Error,
                            host::TMsgButtons::OK, host::TMsgIcon::Error);
  }
}
