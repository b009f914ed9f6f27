/*
 * Gives each application test a clean start and a clean end. SetUp puts the headless backend, the
 * shared program state, the key bindings, flow control and the error latch back to their start
 * values. It then makes three fresh temporary folders and points the settings store, the data home
 * and the program's executable path into them, so every file a test writes lands there. TearDown
 * clears those paths and deletes the folders. The helpers write or read the settings file through
 * GLib's key-file parser, write a small palette bitmap, and run the event loop for a span of
 * ticks.
 */
#include "AppFixture.h"

#include "app/PlayerSettings.h"
#include "app/KeyBindings.h"

#include <glib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/AppState.h"
#include "game/GameState.h"
#include "platform/SettingsStore.h"
#include "support/PathUtils.h"
#include "support/ErrorReports.h"
#include "support/SkipAndEscape.h"

namespace fs = std::filesystem;

namespace {

std::string MakeTempFolder() {
  std::string Template = (fs::temp_directory_path() / "kubelio-apptest-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place; on failure this throws rather than handing back
  // the unchanged template.
  if (!mkdtemp(Template.data())) throw std::runtime_error("cannot make a temporary folder");
  return Template;
}

// Writes the lowest Bytes bytes of V, low byte first; e.g. V = 0x0102 with Bytes = 2 writes 0x02
// then 0x01.
void Put(std::ofstream& Out, uint32_t V, int Bytes) {
  for (int I = 0; I < Bytes; ++I) Out.put(static_cast<char>((V >> (8 * I)) & 0xFF));
}

}  // namespace

void AppTest::SetUp() {
  Headless.Reset();
  ResetAppStateForTests();
  PlayerSettings().Keys = TKeyBindings::Defaults();
  ResetFlowControlForTests();
  ResetErrorLatchForTests();
  ConfigHome = MakeTempFolder();
  // The trailing slash lets later code append a file name directly, as in ProgramFolder +
  // "kubelio".
  ProgramFolder = MakeTempFolder() + "/";
  DataHome = MakeTempFolder();
  TSettingsStore::SetConfigHome(ConfigHome);
  SetDataHome(DataHome);
  Headless.SetExecutablePath(ProgramFolder + "kubelio");
}

void AppTest::TearDown() {
  Headless.Reset();
  Headless.SetExecutablePath("");
  TSettingsStore::SetConfigHome("");
  SetDataHome("");
  // The error_code overloads keep TearDown from throwing when a folder is already gone.
  std::error_code Error;
  fs::remove_all(ConfigHome, Error);
  fs::remove_all(DataHome, Error);
  fs::remove_all(ProgramFolder, Error);
  ResetAppStateForTests();
  PlayerSettings().Keys = TKeyBindings::Defaults();
}

void AppTest::WriteSettingsFile(const std::string& Text) const {
  // The folder must exist before the ofstream opens, or the write fails without a sound.
  fs::create_directories(ConfigHome + "/vorlap");
  std::ofstream(SettingsFile(), std::ios::binary) << Text;
}

std::string AppTest::StoredValue(const std::string& Section, const std::string& Name) const {
  GKeyFile* File = g_key_file_new();
  std::string Result = "<missing>";
  // If the file is absent or does not parse, Result stays "<missing>", as it does when the key is
  // absent.
  if (g_key_file_load_from_file(File, SettingsFile().c_str(), G_KEY_FILE_NONE, nullptr)) {
    gchar* Value = g_key_file_get_string(File, Section.c_str(), Name.c_str(), nullptr);
    if (Value) Result = Value;
    g_free(Value);
  }
  g_key_file_free(File);
  return Result;
}

void AppTest::WriteMasterPalette() const {
  // A 4 by 4 picture with a 256-entry grey palette.
  std::ofstream Out(ProgramFolder + "MasterP.bmp", std::ios::binary);
  // Offset = 14-byte file header + 40-byte info header + 256 palette entries of 4 bytes = 1078;
  // the pixels are 4 by 4 at one byte each, and 4-byte rows need no padding.
  const uint32_t PixelBytes = 16, Offset = 14 + 40 + 1024;
  Out.write("BM", 2);
  // File size, 1078 + 16 = 1094 bytes; the next four bytes are reserved.
  Put(Out, Offset + PixelBytes, 4);
  Put(Out, 0, 4);
  Put(Out, Offset, 4);
  for (uint32_t V : {40u, 4u, 4u}) Put(Out, V, 4);
  Put(Out, 1, 2);
  Put(Out, 8, 2);
  // Compression 0, image size, horizontal and vertical resolution, 256 colours used, 0 of them
  // important.
  for (uint32_t V : {0u, PixelBytes, 2835u, 2835u, 256u, 0u}) Put(Out, V, 4);
  for (int I = 0; I < 256; ++I) Put(Out, static_cast<uint32_t>(I * 0x010101), 4);
  for (uint32_t I = 0; I < PixelBytes; ++I) Out.put(0);
}

void AppTest::RunFor(uint32_t Milliseconds) {
  // The signed difference keeps the wait right across a wrap of the tick counter: with Until = 5
  // just after a wrap and Now() = 0xFFFFFFF0, Now() - Until is negative as int32_t, so the loop
  // keeps waiting.
  const uint32_t Until = Now() + Milliseconds;
  while (static_cast<int32_t>(Now() - Until) < 0) Headless.WaitForEvent(Until);
}
