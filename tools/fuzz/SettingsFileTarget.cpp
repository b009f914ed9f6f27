// The settings file: any bytes load without a message, each setting reads as its value
// or its default by the stored-number rules, and what is saved reads back the same.
#include <filesystem>
#include <fstream>

#include "FuzzTarget.h"
#include "app/Config.h"
#include "platform/SettingsStore.h"

namespace {

// Every checked setting in the form the program works with; the defaulted == lets one comparison
// tell whether a saved file reads back the same.
struct TValues {
  std::string ScoreListPath;
  int Speed, GameMusicNo;
  bool Clockwise, LandingSpot, GridLines, Sound, Midi, Music;
  bool operator==(const TValues&) const = default;
};

// Each entry goes through the same stored-form reader with the program's default, so a missing or
// unreadable entry gives that default: Speed 0, clockwise on, landing spot off.
TValues Read(const TSettingsStore& Store) {
  return {ReadStoredPath(Store.ReadString("Div", "ScoreListPath")),
          ReadStoredInteger(Store.ReadString("Settings", "Speed"), 0),
          ReadStoredInteger(Store.ReadString("Audio", "GameMusicNo"), 0),
          ReadStoredBoolean(Store.ReadString("Settings", "RotationDirectionClockwise"), true),
          ReadStoredBoolean(Store.ReadString("Settings", "ShowLandingSpot"), false),
          ReadStoredBoolean(Store.ReadString("Settings", "ShowGridLines"), false),
          ReadStoredBoolean(Store.ReadString("Audio", "SoundEffectEnabled"), true),
          ReadStoredBoolean(Store.ReadString("Audio", "MIDIMusicEnabled"), true),
          ReadStoredBoolean(Store.ReadString("Audio", "GameMusicEnabled"), true)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // The static runs once per process, so the config home and its folder are set up before the
  // first input only.
  static const bool Ready = [] {
    TSettingsStore::SetConfigHome(fuzz::Scratch() + "config");
    std::filesystem::create_directories(fuzz::Scratch() + "config/vorlap");
    return true;
  }();
  (void)Ready;
  const std::string File = TSettingsStore::FileNameFor("Kubelio");
  {
    std::ofstream Out(File, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  }
  TSettingsStore Store("Kubelio");
  Store.Load();
  // Loaded already holds defaults wherever the input had no readable value, so the round trip is
  // checked on the program's view, not the raw bytes.
  const TValues Loaded = Read(Store);
  // Saved as the program saves: every value written back in its stored form, the
  // file's other contents kept.
  Store.WriteString("Div", "ScoreListPath", WriteStoredPath(Loaded.ScoreListPath));
  Store.WriteString("Settings", "RotationDirectionClockwise", WriteStoredBoolean(Loaded.Clockwise));
  Store.WriteString("Settings", "Speed", WriteStoredInteger(Loaded.Speed));
  Store.WriteString("Settings", "ShowLandingSpot", WriteStoredBoolean(Loaded.LandingSpot));
  Store.WriteString("Settings", "ShowGridLines", WriteStoredBoolean(Loaded.GridLines));
  Store.WriteString("Audio", "SoundEffectEnabled", WriteStoredBoolean(Loaded.Sound));
  Store.WriteString("Audio", "MIDIMusicEnabled", WriteStoredBoolean(Loaded.Midi));
  Store.WriteString("Audio", "GameMusicEnabled", WriteStoredBoolean(Loaded.Music));
  Store.WriteString("Audio", "GameMusicNo", WriteStoredInteger(Loaded.GameMusicNo));
  std::string Error;
  // Only the result counts here; the error text is not looked at.
  fuzz::Check(Store.Save(Error), "the settings file can be saved");
  // A new store under the same name reads the file from disk, so nothing held in Store can hide a
  // bad save.
  TSettingsStore Again("Kubelio");
  fuzz::Check(Again.Load(), "a saved settings file loads");
  fuzz::Check(Read(Again) == Loaded, "saved settings read back the same");
  return 0;
}
