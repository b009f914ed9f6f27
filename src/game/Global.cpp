/*
 * Defines the shell state and settings declared in the header with their start values, together
 * with the shake request and a test reset.
 */
#include "game/Global.h"

bool GameInProgress = false;
bool DemoPlaying = false;
bool TextScreenShown = false;
bool RestartRequested = false;
std::string TypedKeys;
int TypedKeyCount = 0;
int ShakePos = -1;
int ShakeKind = 1;
bool SplashDone = false;
uint32_t GameSeed = 0;

std::string ScoreListPath;
bool RotationDirectionClockwise = true;
uint8_t Speed = 0;
bool ShowLandingSpot = false;
bool ShowGridLines = false;
bool SoundEffectEnabled = true;
bool MIDIMusicEnabled = true;
bool GameMusicEnabled = true;
int GameMusicNo = 0;

void RequestShake(int Kind) {
  // A request while a shake runs is dropped, so overlapping collapses shake once.
  if (ShakePos != -1) return;
  // Play starts at the table's first entry.
  ShakePos = 0;
  ShakeKind = Kind;
}

// Restores the same values as the initializers above, so each test game starts as a fresh process
// would.
void ResetGlobalsForTests() {
  GameInProgress = false;
  DemoPlaying = false;
  TextScreenShown = false;
  RestartRequested = false;
  TypedKeys.clear();
  TypedKeyCount = 0;
  ShakePos = -1;
  ShakeKind = 1;
  SplashDone = false;
  GameSeed = 0;
  ScoreListPath.clear();
  RotationDirectionClockwise = true;
  Speed = 0;
  ShowLandingSpot = false;
  ShowGridLines = false;
  SoundEffectEnabled = true;
  MIDIMusicEnabled = true;
  GameMusicEnabled = true;
  GameMusicNo = 0;
}
