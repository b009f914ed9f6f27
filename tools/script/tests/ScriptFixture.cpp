/*
 * Gives each test a temporary folder of its own, runs a parsed script through TScriptRunner on the
 * shared headless backend, and splits the captured output into lines. SetUpFolder must come before
 * RunScript, because every path of a run points inside Folder. Out and Err keep growing across
 * runs unless a test clears them.
 */
#include "ScriptFixture.h"

#include <cstdlib>

#include "EmbeddedResources.h"
#include "Runner.h"
#include "Script.h"
#include "app/AppState.h"
#include "gfx/MergedPalette.h"
#include "platform/SettingsStore.h"
#include "support/ErrorReports.h"
#include "support/PathUtils.h"
#include "support/SkipAndEscape.h"

namespace fs = std::filesystem;

void TScriptRunFixture::SetUpFolder(const char* Prefix, std::initializer_list<const char*> Files) {
  // Embedded resources are registered once per process, however many tests set up a folder.
  static bool Registered = false;
  if (!Registered) RegisterEmbeddedResources();
  Registered = true;
  Headless.Reset();
  std::string Template = (fs::temp_directory_path() / (std::string(Prefix) + "-XXXXXX")).string();
  // mkdtemp fills in the XXXXXX in place. If it fails, ASSERT_NE returns from this method, so
  // Folder stays empty and TearDown removes nothing.
  ASSERT_NE(mkdtemp(Template.data()), nullptr);
  Folder = Template;
  CopyData(Folder / ProgramFolder, Files);
}

void TScriptRunFixture::TearDown() {
  FreeMergedPalette();
  TSettingsStore::SetConfigHome("");
  SetDataHome("");
  Headless.SetExecutablePath("");
  Headless.Reset();
  std::error_code E;
  // The error_code overload keeps a failed removal from throwing out of TearDown.
  if (!Folder.empty()) fs::remove_all(Folder, E);
}

void TScriptRunFixture::CopyData(const fs::path& Target, std::initializer_list<const char*> Files) {
  fs::create_directories(Target);
  for (const char* Name : Files) fs::copy_file(fs::path(KUBELIO_BIN_DIR) / Name, Target / Name);
}

int TScriptRunFixture::RunScript(const std::string& Text) {
  std::istringstream Script(Text);
  TScriptRunner Runner(Headless, Out, Err);
  return Runner.Run(ParseScript(Script), TRunOptions{At("settings"), At(ProgramFolder), At("data")});
}

int TScriptRunFixture::RunScriptAfresh(const std::string& Text) {
  Out.str("");
  Err.str("");
  FreeMergedPalette();
  Headless.Reset();
  ResetAppStateForTests();
  ResetFlowControlForTests();
  ResetErrorLatchForTests();
  return RunScript(Text);
}

std::vector<std::string> TScriptRunFixture::Lines() const {
  std::vector<std::string> Result;
  std::istringstream Text(Out.str());
  std::string Line;
  while (std::getline(Text, Line)) Result.push_back(Line);
  return Result;
}
