#include "app/AppState.h"

#include "app/InputOptions.h"
#include "game/GameState.h"

bool GameInProgress = false;
bool TextScreenShown = false;
bool SplashDone = false;

bool CalmScreen = false;
bool PauseWhenLeft = true;
int WindowZoom = 0;
std::string ScoreListPath;
bool MIDIMusicEnabled = true;
bool GameMusicEnabled = true;
int GameMusicNo = 0;

void ResetAppStateForTests() {
  ResetGlobalsForTests();
  GameInProgress = false;
  TextScreenShown = false;
  SplashDone = false;
  CalmScreen = false;
  PauseWhenLeft = true;
  WindowZoom = 0;
  ScoreListPath.clear();
  MIDIMusicEnabled = true;
  GameMusicEnabled = true;
  GameMusicNo = 0;
  InputOptions = {};
  ApplyInputOptions();
}
