#pragma once
// A replay file: one kept game, made to be shared. It carries the kept game's own
// layout (see DemoRecorder.h) whole, after a header that says whose game it is, so that
// a player who opens it sees the same caption as on the table. Little-endian:
//   0   8  "KUBELRPL"
//   8   2  file version (1); a file of a later version is refused, not guessed at
//   10  1  game type (0 Speed, 1 Time, 2 Clean), as the kept game's own
//   11  1  0
//   12  4  score (signed)
//   16  1  length n of the player's name, then n bytes of UTF-8
//   .   1  length d of the date, then d bytes of UTF-8 (as the top-score list writes it)
//   .   4  length k of the kept game, then its k bytes
// Nothing follows. The file name's extension is ".kubelio-replay".
#include <cstdint>
#include <string>

#include "support/SysUtils.h"

struct TReplayFile {
  std::string Name;
  int32_t Score = 0;
  std::string Date;
  uint8_t GameType = 0;
  // The kept game's file contents.
  std::string KeptGame;
};

inline constexpr const char* ReplayFileExtension = ".kubelio-replay";
inline constexpr uint16_t ReplayFileVersion = 1;

// Why a file could not be read as a replay. The message is the player's, translated;
// the caller adds the file's name.
class EReplayFileError : public Exception {
 public:
  enum class TKind { NotAReplay, NewerVersion, Damaged };
  EReplayFileError(TKind Kind, const std::string& Message) : Exception(Message), FKind(Kind) {}
  TKind Kind() const { return FKind; }

 private:
  TKind FKind;
};

// The file's bytes. Name and date longer than 255 bytes are cut at a whole character.
std::string EncodeReplayFile(const TReplayFile& Replay);
// Reads a replay file's bytes: raises EReplayFileError when they are not one of this
// version, whole and consistent. The kept game inside is only checked for its game
// type here; the recorder reads the rest of it.
TReplayFile DecodeReplayFile(const std::string& Data);
