#include "app/AppState.h"

#include "game/GameState.h"

bool GameInProgress = false;
bool TextScreenShown = false;
bool RestartRequested = false;
std::string TypedKeys;
int TypedKeyCount = 0;
int ShakePos = -1;
int ShakeKind = 1;
bool SplashDone = false;

std::string ScoreListPath;
bool MIDIMusicEnabled = true;
bool GameMusicEnabled = true;
int GameMusicNo = 0;

void RequestShake(int Kind) {
  // A request while a shake runs is dropped, so overlapping collapses shake once.
  if (ShakePos != -1) return;
  ShakePos = 0;
  ShakeKind = Kind;
}

void ResetAppStateForTests() {
  ResetGlobalsForTests();
  GameInProgress = false;
  TextScreenShown = false;
  RestartRequested = false;
  TypedKeys.clear();
  TypedKeyCount = 0;
  ShakePos = -1;
  ShakeKind = 1;
  SplashDone = false;
  ScoreListPath.clear();
  MIDIMusicEnabled = true;
  GameMusicEnabled = true;
  GameMusicNo = 0;
}
