// Loading and saving the player's settings through the per-user settings store.
#include "app/Config.h"

#include "app/PlayerSettings.h"
#include "platform/SettingsStore.h"
#include "support/Host.h"
#include "support/Translation.h"

namespace {

// The store is named after the executable, so a renamed copy of the game keeps
// settings of its own.
std::string StoreTitle() { return SettingsTitle(host::Host().ExecutablePath()); }

// The player's comfort settings and own keys, after the game's own settings.
void LoadComforts(const TSettingsStore& Store, TPlayerSettings& S) {
  S.Game.BrickSymbols = ReadStoredBoolean(Store.ReadString("Settings", "BrickSymbols"), false);
  S.CalmScreen = ReadStoredBoolean(Store.ReadString("Settings", "CalmScreen"), false);
  S.PauseWhenLeft = ReadStoredBoolean(Store.ReadString("Settings", "PauseWhenLeft"), true);
  const int Zoom = ReadStoredInteger(Store.ReadString("Settings", "WindowZoom"), 0);
  S.WindowZoom = Zoom >= 0 && Zoom <= MaxWindowZoom ? Zoom : 0;
  std::array<std::optional<std::string>, BoardActionCount> Keys;
  for (int A = 0; A < BoardActionCount; ++A)
    Keys[A] = Store.ReadString("Keys", ActionSettingName(static_cast<TBoardAction>(A)));
  S.Keys = ReadStoredBindings(Keys);
  S.Input = LoadInputOptions(Store);
}

void SaveComforts(TSettingsStore& Store, const TPlayerSettings& S) {
  Store.WriteString("Settings", "BrickSymbols", WriteStoredBoolean(S.Game.BrickSymbols));
  Store.WriteString("Settings", "CalmScreen", WriteStoredBoolean(S.CalmScreen));
  Store.WriteString("Settings", "PauseWhenLeft", WriteStoredBoolean(S.PauseWhenLeft));
  Store.WriteString("Settings", "WindowZoom", WriteStoredInteger(S.WindowZoom));
  for (int A = 0; A < BoardActionCount; ++A) {
    const auto Action = static_cast<TBoardAction>(A);
    Store.WriteString("Keys", ActionSettingName(Action), WriteStoredKeys(S.Keys.KeysOf(Action)));
  }
  SaveInputOptions(Store, S.Input);
}

}  // namespace

TPlayerSettings LoadSettings() {
  TPlayerSettings S;
  TSettingsStore Store(StoreTitle());
  // A missing or damaged file simply leaves every value at its default.
  Store.Load();
  S.ScoreListPath = ReadStoredPath(Store.ReadString("Div", "ScoreListPath"));
  S.Game.RotationDirectionClockwise =
      ReadStoredBoolean(Store.ReadString("Settings", "RotationDirectionClockwise"), true);
  // Only the low eight bits of the stored number are kept; values above 2 stay as
  // read until the options dialog is next closed with OK.
  S.Game.Speed = static_cast<uint8_t>(ReadStoredInteger(Store.ReadString("Settings", "Speed"), 0) & 0xFF);
  S.Game.ShowLandingSpot = ReadStoredBoolean(Store.ReadString("Settings", "ShowLandingSpot"), false);
  S.Game.ShowGridLines = ReadStoredBoolean(Store.ReadString("Settings", "ShowGridLines"), false);
  S.Game.SoundEffectEnabled = ReadStoredBoolean(Store.ReadString("Audio", "SoundEffectEnabled"), true);
  S.MIDIMusicEnabled = ReadStoredBoolean(Store.ReadString("Audio", "MIDIMusicEnabled"), true);
  S.GameMusicEnabled = ReadStoredBoolean(Store.ReadString("Audio", "GameMusicEnabled"), true);
  S.GameMusicNo = ReadStoredInteger(Store.ReadString("Audio", "GameMusicNo"), 0);
  LoadComforts(Store, S);
  return S;
}

void SaveSettings(const TPlayerSettings& S) {
  TSettingsStore Store(StoreTitle());
  // Values of other programs or later versions in the same file are kept.
  Store.Load();
  Store.WriteString("Div", "ScoreListPath", WriteStoredPath(S.ScoreListPath));
  Store.WriteString("Settings", "RotationDirectionClockwise", WriteStoredBoolean(S.Game.RotationDirectionClockwise));
  Store.WriteString("Settings", "Speed", WriteStoredInteger(S.Game.Speed));
  Store.WriteString("Settings", "ShowLandingSpot", WriteStoredBoolean(S.Game.ShowLandingSpot));
  Store.WriteString("Settings", "ShowGridLines", WriteStoredBoolean(S.Game.ShowGridLines));
  Store.WriteString("Audio", "SoundEffectEnabled", WriteStoredBoolean(S.Game.SoundEffectEnabled));
  Store.WriteString("Audio", "MIDIMusicEnabled", WriteStoredBoolean(S.MIDIMusicEnabled));
  Store.WriteString("Audio", "GameMusicEnabled", WriteStoredBoolean(S.GameMusicEnabled));
  Store.WriteString("Audio", "GameMusicNo", WriteStoredInteger(S.GameMusicNo));
  SaveComforts(Store, S);
  std::string Error;
  if (!Store.Save(Error)) {
    host::Host().MessageBox(host::Host().ApplicationTitle(),
                            FillIn(_("Your settings could not be saved to %1:"), {Store.FileName()}) + "\r\n" + Error,
                            host::TMsgButtons::OK, host::TMsgIcon::Error);
  }
}
