// The master palette "MasterP.bmp": 256 colours that the pictures share on 256-colour
// displays. It holds the twenty colours the desktop keeps (first ten and last ten, as
// a palette display lays them out), the 96 colours that best represent everything
// the generator drew (median cut over all picture pixels), a 5x5x5 colour cube and
// fifteen greys for whatever else is drawn at run time (text, grid lines, captions).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Painters.h"

namespace art {

namespace {

int Channel(uint32_t C, int K) { return (C >> (16 - 8 * K)) & 0xFF; }

struct TBox {
  std::vector<uint32_t>::iterator First, Last;
  int Longest() const {
    int Best = 0, BestRange = -1;
    for (int K = 0; K < 3; ++K) {
      auto [Lo, Hi] = std::minmax_element(First, Last, [K](uint32_t A, uint32_t B) { return Channel(A, K) < Channel(B, K); });
      const int Range = Channel(*Hi, K) - Channel(*Lo, K);
      if (Range > BestRange) BestRange = Range, Best = K;
    }
    return Best;
  }
  int Range() const {
    int Best = 0;
    for (int K = 0; K < 3; ++K) {
      auto [Lo, Hi] = std::minmax_element(First, Last, [K](uint32_t A, uint32_t B) { return Channel(A, K) < Channel(B, K); });
      Best = std::max(Best, Channel(*Hi, K) - Channel(*Lo, K));
    }
    return Best;
  }
  uint32_t Average() const {
    uint64_t Sum[3] = {0, 0, 0};
    for (auto It = First; It != Last; ++It)
      for (int K = 0; K < 3; ++K) Sum[K] += Channel(*It, K);
    const uint64_t N = std::max<uint64_t>(1, Last - First);
    return static_cast<uint32_t>(((Sum[0] / N) << 16) | ((Sum[1] / N) << 8) | (Sum[2] / N));
  }
};

std::vector<uint32_t> MedianCut(std::vector<uint32_t> Colours, size_t Wanted) {
  std::vector<uint32_t> Result;
  if (Colours.empty()) return Result;
  std::vector<TBox> Boxes{{Colours.begin(), Colours.end()}};
  while (Boxes.size() < Wanted) {
    // Split the box whose spread, weighted by the square root of its population, is
    // largest: big flat areas and rare bright accents both get their share.
    size_t Pick = Boxes.size();
    double Score = 0;
    for (size_t I = 0; I < Boxes.size(); ++I) {
      if (Boxes[I].Last - Boxes[I].First < 2) continue;
      const double S = Boxes[I].Range() * std::sqrt(double(Boxes[I].Last - Boxes[I].First));
      if (S > Score) Score = S, Pick = I;
    }
    if (Pick == Boxes.size() || Score <= 0) break;
    TBox Box = Boxes[Pick];
    const int K = Box.Longest();
    auto Middle = Box.First + (Box.Last - Box.First) / 2;
    std::nth_element(Box.First, Middle, Box.Last, [K](uint32_t A, uint32_t B) { return Channel(A, K) < Channel(B, K); });
    Boxes[Pick] = TBox{Box.First, Middle};
    Boxes.push_back(TBox{Middle, Box.Last});
  }
  for (const TBox& B : Boxes) Result.push_back(B.Average());
  return Result;
}

constexpr std::array<uint32_t, 10> LowStatic = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                                0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
constexpr std::array<uint32_t, 10> HighStatic = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                                 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

}  // namespace

void WriteMasterPalette(const TOutput& Out, const std::string& Path) {
  std::vector<uint32_t> Palette(LowStatic.begin(), LowStatic.end());
  std::vector<uint32_t> Art = MedianCut(Out.Colours(), 96);
  Art.resize(96, 0x000000);
  Palette.insert(Palette.end(), Art.begin(), Art.end());
  const int Levels[5] = {0, 64, 128, 191, 255};
  for (int R : Levels)
    for (int G : Levels)
      for (int B : Levels) Palette.push_back(static_cast<uint32_t>((R << 16) | (G << 8) | B));
  for (int K = 1; K <= 15; ++K) {
    const uint32_t V = static_cast<uint32_t>(K * 16);
    Palette.push_back((V << 16) | (V << 8) | V);
  }
  Palette.insert(Palette.end(), HighStatic.begin(), HighStatic.end());
  WriteFile(Path, PaletteBmp(Palette));
}

}  // namespace art
