/*
 * Writes and reads the replay layout from the header. Encoding appends the fields in order with
 * the little-endian helpers. Decoding walks the same order through a bounds-checked reader, then
 * checks the magic, the version and finally the file's consistency.
 */
#include "game/ReplayFile.h"

#include <cstring>

#include "game/KeptGameFormat.h"
#include "support/LittleEndian.h"
#include "support/Translation.h"

namespace {

const char Magic[8] = {'K', 'U', 'B', 'E', 'L', 'R', 'P', 'L'};

// Text cut to at most 255 bytes without splitting a UTF-8 character.
std::string ShortText(const std::string& Text) {
  if (Text.size() <= 255) return Text;
  // Starting at byte 255 and stepping back over continuation bytes (10xxxxxx) leaves End on a
  // character's first byte. For example, a 3-byte character at 254..256 gives End 254, and that
  // character is dropped whole.
  size_t End = 255;
  while (End > 0 && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80) --End;
  return Text.substr(0, End);
}

void PutText(std::string& Out, const std::string& Text) {
  const std::string Short = ShortText(Text);
  // The length fits in one byte because ShortText keeps at most 255.
  Out += static_cast<char>(Short.size());
  Out += Short;
}

// Reads the fields in order and refuses a file that ends before one of them.
class TReader {
 public:
  explicit TReader(const std::string& Data) : FData(Data) {}
  const uint8_t* Take(size_t Count) {
    // Written as a subtraction so that a huge Count cannot overflow FAt + Count; FAt never passes
    // the size.
    if (FData.size() - FAt < Count) throw Damaged();
    const auto* At = reinterpret_cast<const uint8_t*>(FData.data()) + FAt;
    FAt += Count;
    return At;
  }
  std::string Text(size_t Count) {
    const uint8_t* At = Take(Count);
    return std::string(reinterpret_cast<const char*>(At), Count);
  }
  bool AtEnd() const { return FAt == FData.size(); }
  static EReplayFileError Damaged() {
    return EReplayFileError(EReplayFileError::TKind::Damaged, _("The replay file is damaged or incomplete."));
  }

 private:
  // Only a reference: the reader must not outlive the string it reads.
  const std::string& FData;
  size_t FAt = 0;
};

}  // namespace

std::string EncodeReplayFile(const TReplayFile& Replay) {
  std::string Out(Magic, sizeof Magic);
  AppendLe16(Out, ReplayFileVersion);
  Out += static_cast<char>(Replay.GameType);
  // The reserved byte after the game type; the decoder refuses any other value.
  Out += '\0';
  AppendLe32(Out, static_cast<uint32_t>(Replay.Score));
  PutText(Out, Replay.Name);
  PutText(Out, Replay.Date);
  AppendLe32(Out, static_cast<uint32_t>(Replay.KeptGame.size()));
  Out += Replay.KeptGame;
  return Out;
}

TReplayFile DecodeReplayFile(const std::string& Data) {
  if (Data.size() < sizeof Magic || std::memcmp(Data.data(), Magic, sizeof Magic) != 0)
    throw EReplayFileError(EReplayFileError::TKind::NotAReplay, _("The file is not a Kubelio replay."));
  TReader Read(Data);
  Read.Take(sizeof Magic);
  const uint16_t Version = ReadLe16(Read.Take(2));
  // A later version may have changed anything after the version field.
  if (Version > ReplayFileVersion)
    throw EReplayFileError(EReplayFileError::TKind::NewerVersion,
                           _("The replay was saved by a newer version of Kubelio. Please update the game to watch it."));
  if (Version == 0) throw TReader::Damaged();
  TReplayFile Replay;
  const uint8_t* Type = Read.Take(2);
  Replay.GameType = Type[0];
  Replay.Score = ReadLeInt32(Read.Take(4));
  Replay.Name = Read.Text(*Read.Take(1));
  Replay.Date = Read.Text(*Read.Take(1));
  Replay.KeptGame = Read.Text(ReadLe32(Read.Take(4)));
  // Trailing bytes are refused. The kept game must also be long enough to hold its own game-type
  // byte, and that byte must match the header's.
  if (!Read.AtEnd() || Type[1] != 0 || Replay.KeptGame.size() <= KeptGameTypeAt ||
      static_cast<uint8_t>(Replay.KeptGame[KeptGameTypeAt]) != Replay.GameType)
    throw TReader::Damaged();
  return Replay;
}
