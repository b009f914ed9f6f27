#include "gfx/MergedPalette.h"

#include <algorithm>
#include <array>
#include <memory>

#include "support/Translation.h"

const TPalette* MergedPalette = nullptr;

namespace {

// The storage behind MergedPalette; freed at program end with the other statics.
std::unique_ptr<TPalette>& MergedStorage() {
  static std::unique_ptr<TPalette> Storage;
  return Storage;
}

// The twenty colours a palette display keeps for the desktop: ten at the start of its
// table and ten at the end.
constexpr std::array<TColor, 10> LowStatic = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),   RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240)};
constexpr std::array<TColor, 10> HighStatic = {
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};

}  // namespace

TPalette MergeWithSystemPalette(const TPalette& Master) {
  constexpr size_t FreeFirst = LowStatic.size();
  constexpr size_t FreeEnd = 256 - HighStatic.size();
  TPalette Result;
  Result.Entries.assign(256, clBlack);
  std::copy(LowStatic.begin(), LowStatic.end(), Result.Entries.begin());
  std::copy(HighStatic.begin(), HighStatic.end(), Result.Entries.begin() + FreeEnd);
  const auto Reserved = [](TColor C) {
    return std::find(LowStatic.begin(), LowStatic.end(), C) != LowStatic.end() ||
           std::find(HighStatic.begin(), HighStatic.end(), C) != HighStatic.end();
  };
  size_t Next = FreeFirst;
  for (TColor C : Master.Entries) {
    if (Next == FreeEnd) break;
    // An exact match among the reserved colours is used where it is, as a palette
    // display does; everything else takes the next free entry.
    if (!Reserved(C)) Result.Entries[Next++] = C;
  }
  // Entries the master palette did not fill stay black, as on the display.
  return Result;
}

void MakeMergedPalette(const std::string& FileName) {
  if (MergedPalette) return;
  TPalette Master;
  if (!ReadBmpPalette(FileName, Master) || Master.IsEmpty())
    throw EMasterPaletteError(FillIn(
        _("The master palette \"%1\" is missing or is not a 256-colour bitmap; the program cannot start without it."),
        {FileName}));
  MergedStorage() = std::make_unique<TPalette>(MergeWithSystemPalette(Master));
  MergedPalette = MergedStorage().get();
}

void FreeMergedPalette() {
  MergedPalette = nullptr;
  MergedStorage().reset();
}
