#pragma once
// One entry of the top-score list. Its data is exactly one 520-byte record of the
// score file, so an entry read from the file is written back byte for byte:
//   0  256  Name     length byte, then up to 255 characters in Windows-1252
//   256  4  Score    signed 32-bit, little-endian
//   260 256 Date     as Name, dd/mm/yy (empty for the default entries)
//   516  4  Seconds  signed 32-bit, little-endian, a duration (always 0 here)
// Text goes in and out as UTF-8; characters Windows-1252 cannot hold become "?".
#include <array>
#include <cstdint>
#include <string>

#include "support/Classes.h"

class TScoreListItem : public TObject {
 public:
  static constexpr int RecordSize = 520;
  using TRecord = std::array<uint8_t, RecordSize>;

  // A new entry: every byte of the record zero.
  TScoreListItem();
  explicit TScoreListItem(const TRecord& Record);

  std::string Name() const;
  // Stored cut to 255 characters. The bytes after the text are left as they were.
  void SetName(const std::string& Value);
  int32_t Score() const;
  void SetScore(int32_t Value);
  std::string Date() const;
  void SetDate(const std::string& Value);
  int32_t Seconds() const;
  void SetSeconds(int32_t Value);

  const TRecord& Record() const { return FRecord; }

 private:
  TRecord FRecord{};
};
