#pragma once
// What the application tests share: the installed headless backend put back to a clean
// state, the shared variables at their start values, and private folders for the
// settings and the program, so that no test touches the user's own files.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessBackend.h"

class AppTest : public testing::Test {
 protected:
  THeadlessBackend& Headless = dynamic_cast<THeadlessBackend&>(Backend());
  std::string ConfigHome;     // stands for $XDG_CONFIG_HOME
  std::string ProgramFolder;  // where the program believes it lies, with a trailing "/"
  std::string DataHome;       // stands for $XDG_DATA_HOME

  void SetUp() override;
  void TearDown() override;

  // The settings file of the program "kubelio" in ConfigHome.
  std::string SettingsFile() const { return ConfigHome + "/vorlap/Kubelio.ini"; }
  // Writes Text as the whole settings file.
  void WriteSettingsFile(const std::string& Text) const;
  // The stored value, or "<missing>".
  std::string StoredValue(const std::string& Section, const std::string& Name) const;
  // An 8-bit palette bitmap "MasterP.bmp" in the program folder.
  void WriteMasterPalette() const;

  uint32_t Now() { return Headless.GetTickCount(); }
  void RunFor(uint32_t Milliseconds);
};
