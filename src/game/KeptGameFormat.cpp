/*
 * Converts kept-game recordings between bytes and TKeptGame: a 24-byte little-endian header, then
 * 13-byte action records. ReadKeptGame runs the header checks, then requires the records to fill
 * the rest exactly. Both readers write their output only on success. WriteKeptGame emits the same
 * layout and takes the count from the vector.
 */
#include "game/KeptGameFormat.h"

#include <cstring>

#include "game/BoardModel.h"
#include "game/GameRules.h"
#include "support/LittleEndian.h"

namespace {

// The highest speed setting a header may hold.
constexpr uint8_t LastSpeed = 2;

}  // namespace

TKeptGameFault ReadKeptGameHeader(const std::string& Data, TKeptGameHeader& Header) {
  const auto* Bytes = reinterpret_cast<const uint8_t*>(Data.data());
  // The size check comes first, so the magic comparison and later byte reads stay within Data.
  if (Data.size() < KeptGameHeaderSize || std::memcmp(Bytes, KeptGameMagic, sizeof KeptGameMagic) != 0)
    return TKeptGameFault::NotKeptGame;
  if (ReadLe16(Bytes + 8) != KeptGameVersion) return TKeptGameFault::OtherVersion;
  // The start level at byte 11 may take any byte value; byte 15 is not read.
  if (Bytes[10] > gtClean || Bytes[12] > 1 || Bytes[13] > LastSpeed || Bytes[14] > 1) return TKeptGameFault::Damaged;
  Header.GameType = Bytes[10];
  Header.StartLevel = Bytes[11];
  Header.RotationClockwise = Bytes[12] != 0;
  Header.Speed = Bytes[13];
  Header.LevelIncreaseDisabled = Bytes[14] != 0;
  Header.Seed = ReadLe32(Bytes + 16);
  Header.ActionCount = ReadLe32(Bytes + 20);
  return TKeptGameFault::None;
}

TKeptGameFault ReadKeptGame(const std::string& Data, TKeptGame& Game) {
  // Reading into a local leaves Game untouched on any fault.
  TKeptGame Read;
  if (const TKeptGameFault Fault = ReadKeptGameHeader(Data, Read); Fault != TKeptGameFault::None) return Fault;
  const size_t Rest = Data.size() - KeptGameHeaderSize;
  // The header check ensures at least 24 bytes, so Rest cannot wrap. Two actions need exactly 24 +
  // 26 = 50 bytes.
  if (Rest % KeptGameRecordSize != 0 || Rest / KeptGameRecordSize != Read.ActionCount) return TKeptGameFault::Damaged;
  const auto* Bytes = reinterpret_cast<const uint8_t*>(Data.data());
  for (size_t At = KeptGameHeaderSize; At < Data.size(); At += KeptGameRecordSize) {
    TKeptAction Action;
    Action.Brick = ReadLeInt32(Bytes + At);
    Action.BrickLeft = ReadLeInt32(Bytes + At + 4);
    Action.BrickTop = ReadLeInt32(Bytes + At + 8);
    Action.Command = Bytes[At + 12];
    // A negative brick or a command past the force-kind range is refused; positions are not
    // checked.
    if (Action.Brick < 0 || Action.Command > cmdForceKindLast) return TKeptGameFault::Damaged;
    Read.Actions.push_back(Action);
  }
  Game = std::move(Read);
  return TKeptGameFault::None;
}

std::string WriteKeptGame(const TKeptGame& Game) {
  std::string Out(KeptGameMagic, sizeof KeptGameMagic);
  AppendLe16(Out, KeptGameVersion);
  // Header bytes 10 to 15, the last a zero pad; StartLevel keeps only its low byte.
  for (const int Byte : {int{Game.GameType}, Game.StartLevel, int{Game.RotationClockwise}, int{Game.Speed},
                         int{Game.LevelIncreaseDisabled}, 0})
    Out += static_cast<char>(Byte);
  AppendLe32(Out, Game.Seed);
  AppendLe32(Out, static_cast<uint32_t>(Game.Actions.size()));
  for (const TKeptAction& Action : Game.Actions) {
    // Signed fields go out as their 32-bit two's-complement pattern.
    AppendLe32(Out, static_cast<uint32_t>(Action.Brick));
    AppendLe32(Out, static_cast<uint32_t>(Action.BrickLeft));
    AppendLe32(Out, static_cast<uint32_t>(Action.BrickTop));
    Out += static_cast<char>(Action.Command);
  }
  return Out;
}
