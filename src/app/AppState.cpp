#include "app/AppState.h"

#include "game/GameState.h"

bool GameInProgress = false;
bool TextScreenShown = false;
bool SplashDone = false;

std::string ScoreListPath;
bool MIDIMusicEnabled = true;
bool GameMusicEnabled = true;
int GameMusicNo = 0;

void ResetAppStateForTests() {
  ResetGlobalsForTests();
  GameInProgress = false;
  TextScreenShown = false;
  SplashDone = false;
  ScoreListPath.clear();
  MIDIMusicEnabled = true;
  GameMusicEnabled = true;
  GameMusicNo = 0;
}
