#pragma once
// Whole scripted runs of the program on the headless backend, each in a temporary
// folder of its own that holds the program's folder, its settings and its data.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"

class TScriptRunFixture : public testing::Test {
 protected:
  THeadlessBackend& Headless = dynamic_cast<THeadlessBackend&>(Backend());
  std::filesystem::path Folder;
  // Where the program runs from, inside Folder.
  std::string ProgramFolder = "program";
  std::ostringstream Out, Err;

  // Makes Folder with the program's folder holding the build's data files Files.
  void SetUpFolder(const char* Prefix, std::initializer_list<const char*> Files);
  void TearDown() override;
  // Copies the build's data files Files into Target (made when missing).
  static void CopyData(const std::filesystem::path& Target, std::initializer_list<const char*> Files);
  // Runs the script with the settings in Folder/settings and the data in Folder/data.
  int RunScript(const std::string& Text);
  // A run of its own, as a new start of the program is: nothing left of an earlier
  // run in the program's state, and only this run's output.
  int RunScriptAfresh(const std::string& Text);
  // The lines the run printed (its dumps).
  std::vector<std::string> Lines() const;
  // A path inside Folder, as text.
  std::string At(const std::string& Name) const { return (Folder / Name).string(); }
};

inline bool Has(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }
