/*
 * Fields of a score entry are read and written straight in its fixed 520-byte record: each getter
 * decodes bytes at a fixed offset and each setter encodes into them, so the record is the entry's
 * only state.
 */
#include "support/ScoreListItem.h"

#include <algorithm>

#include "support/AnsiText.h"
#include "support/LittleEndian.h"

namespace {

constexpr size_t NameOffset = 0;
constexpr size_t ScoreOffset = 256;
constexpr size_t DateOffset = 260;
constexpr size_t SecondsOffset = 516;
constexpr size_t MaxTextLength = 255;

std::string ReadText(const TScoreListItem::TRecord& Record, size_t Offset) {
  // The first byte gives the length, 0 to 255, so the read stays within the field's 256 bytes.
  const size_t Length = Record[Offset];
  return AnsiToUtf8(std::string_view(reinterpret_cast<const char*>(&Record[Offset + 1]), Length));
}

void WriteText(TScoreListItem::TRecord& Record, size_t Offset, const std::string& Value) {
  std::string Ansi = Utf8ToAnsi(Value);
  // The cut is made after conversion and counts bytes, so the length always fits its single byte.
  if (Ansi.size() > MaxTextLength) Ansi.resize(MaxTextLength);
  Record[Offset] = static_cast<uint8_t>(Ansi.size());
  // Bytes past the new length keep their old values; ReadText stops at the length, so they are
  // never shown.
  std::copy(Ansi.begin(), Ansi.end(), Record.begin() + Offset + 1);
}

int32_t ReadInt(const TScoreListItem::TRecord& Record, size_t Offset) {
  return ReadLeInt32(Record.data() + Offset);
}

void WriteInt(TScoreListItem::TRecord& Record, size_t Offset, int32_t Value) {
  // The cast keeps the bit pattern, so -1 is stored as four bytes of 0xFF.
  WriteLe32(Record.data() + Offset, static_cast<uint32_t>(Value));
}

}  // namespace

TScoreListItem::TScoreListItem() = default;

TScoreListItem::TScoreListItem(const TRecord& Record) : FRecord(Record) {}

std::string TScoreListItem::Name() const { return ReadText(FRecord, NameOffset); }
void TScoreListItem::SetName(const std::string& Value) { WriteText(FRecord, NameOffset, Value); }
int32_t TScoreListItem::Score() const { return ReadInt(FRecord, ScoreOffset); }
void TScoreListItem::SetScore(int32_t Value) { WriteInt(FRecord, ScoreOffset, Value); }
std::string TScoreListItem::Date() const { return ReadText(FRecord, DateOffset); }
void TScoreListItem::SetDate(const std::string& Value) { WriteText(FRecord, DateOffset, Value); }
int32_t TScoreListItem::Seconds() const { return ReadInt(FRecord, SecondsOffset); }
void TScoreListItem::SetSeconds(int32_t Value) { WriteInt(FRecord, SecondsOffset, Value); }
