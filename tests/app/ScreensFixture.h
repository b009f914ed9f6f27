#pragma once
// The program's windows on the headless backend, made as start-up makes them (main
// window, text screens, rules, board, demo recorder), joined together, with the main
// window shown and its frame panel revealed. The score file lies in a folder of the
// test's own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"

class THeadlessBackend;
class TMainForm;
class TShowForm;
class TGameLogicForm;
class TGameForm;
class TDemoForm;

THeadlessBackend& Headless();

// A folder of its own for each test, removed afterwards.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  const std::string& Path() const { return FPath; }
  std::string File(const std::string& Name) const { return FPath + "/" + Name; }

 private:
  std::string FPath;
};

std::string ReadFileBytes(const std::string& FileName);
void WriteFileBytes(const std::string& FileName, const std::string& Bytes);

// The score file's records for (name, score) entries, best first as given.
std::string ScoreFileBytes(const std::vector<std::pair<std::string, int>>& Entries);

class ScreensTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TMainForm* Main = nullptr;
  TShowForm* Show = nullptr;
  TGameLogicForm* Rules = nullptr;
  TGameForm* Board = nullptr;
  TDemoForm* Demo = nullptr;
  TTempFolder Folder;

  // The score file of this test ("<folder>/Kubelio.DAT").
  std::string ScoreFile() const { return Folder.File("Kubelio.DAT"); }
  // Ten entries no autoplayed game can reach: games end without the name entry.
  void UnreachableScores();
  // The well as text, rows from the top ('#' settled, '+' pre-filled, '.' empty).
  static std::string Well();
  // Handles messages, sleeping in virtual time, until Done answers true or Limit ms
  // have passed; false on the time limit.
  bool RunUntil(const std::function<bool()>& Done, uint32_t LimitMs);
  // Runs Action as a message at the tick count At (from now when Relative).
  void At(uint32_t DelayMs, std::function<void()> Action);
  // The main window's surface now.
  TBitmap Shot() const;
};
