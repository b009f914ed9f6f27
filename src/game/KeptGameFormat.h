#pragma once
// The file layout of a game kept with a top-score entry. It says everything a replay
// needs (the demonstration file's layout cannot say which brick an action belongs to,
// nor whether level increase was off). Little-endian:
//   0   8  "KUBELREC"
//   8   2  layout version (1)
//   10  1  game type (0 Speed, 1 Time, 2 Clean)       11  1  start level
//   12  1  rotation clockwise (0 or 1)
//   13  1  speed setting (0 to 2)    14  1  level increase switched off (0 or 1)
//   15  1  0
//   16  4  seed of the game
//   20  4  number of actions N
//   24 + 13i  4  brick of action i (1 the first, 0 before it), 4 BrickLeft, 4 BrickTop,
//             1 Command
// Nothing follows the last action.
//
// This is the one place that reads and writes the layout: the recorder replays such a
// file, the statistics are worked out from one, and the top-score table reads the type
// and start level from the header alone; all of them accept and refuse the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr char KeptGameMagic[8] = {'K', 'U', 'B', 'E', 'L', 'R', 'E', 'C'};
inline constexpr uint16_t KeptGameVersion = 1;
inline constexpr size_t KeptGameHeaderSize = 24;
inline constexpr size_t KeptGameRecordSize = 13;
// Where the header keeps the game type (a replay file checks its own copy against it).
inline constexpr size_t KeptGameTypeAt = 10;

struct TKeptGameHeader {
  uint8_t GameType = 0;
  int StartLevel = 0;
  bool RotationClockwise = true;
  uint8_t Speed = 0;
  bool LevelIncreaseDisabled = false;
  uint32_t Seed = 0;
  // The number of action records that follow the header.
  uint32_t ActionCount = 0;

  friend bool operator==(const TKeptGameHeader&, const TKeptGameHeader&) = default;
};

// One recorded command: the brick it belongs to (1 the first of the game, 0 when the
// recording did not know), where the brick was when it was given, and the command. An
// event of the rules (not the player's) has its own places; see TDemoForm.
struct TKeptAction {
  int32_t Brick = 0;
  int32_t BrickLeft = 0;
  int32_t BrickTop = 0;
  uint8_t Command = 0;

  friend bool operator==(const TKeptAction&, const TKeptAction&) = default;
};

// A whole kept game: its header and its actions (Actions.size() == ActionCount).
struct TKeptGame : TKeptGameHeader {
  std::vector<TKeptAction> Actions;

  friend bool operator==(const TKeptGame&, const TKeptGame&) = default;
};

// Why bytes were refused. NotKeptGame: too short for a header, or not starting with the
// magic. OtherVersion: a kept game of a layout version this program does not read.
// Damaged: the header's values are out of range, the actions do not fill the rest of
// the file exactly as the count says, or an action holds a brick or command that no
// game can have.
enum class TKeptGameFault { None, NotKeptGame, OtherVersion, Damaged };

// Reads the header from the first KeptGameHeaderSize bytes of Data; whatever follows is
// not looked at, so the top-score table can read a file's beginning alone. Header is
// set only when the answer is None.
TKeptGameFault ReadKeptGameHeader(const std::string& Data, TKeptGameHeader& Header);
// Reads a whole kept game: the header's checks, then the actions. Game is set only when
// the answer is None.
TKeptGameFault ReadKeptGame(const std::string& Data, TKeptGame& Game);
// The file's bytes for Game; its ActionCount is taken from Actions.
std::string WriteKeptGame(const TKeptGame& Game);
