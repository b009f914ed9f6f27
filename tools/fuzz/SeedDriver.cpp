// Runs a loader target without libFuzzer, for the normal test suite: every file of the
// seed corpus, then a number of inputs made from them by the usual kinds of damage
// (bytes changed, cut short, lengthened, a part repeated or dropped, boundary values).
// The mutations come from a fixed seed, so a failure repeats; the input being tried is
// kept in the scratch folder (named at the start) and stays there when it fails.
//
//   fuzz-<target> CORPUS-FOLDER [MUTATIONS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "FuzzTarget.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Mutate(const std::vector<TBytes>& Seeds, std::mt19937& Dice) {
  TBytes Bytes = Seeds[Dice() % Seeds.size()];
  const auto Below = [&Dice](size_t N) { return N == 0 ? size_t{0} : Dice() % N; };
  const int Steps = 1 + static_cast<int>(Dice() % 8);
  for (int Step = 0; Step < Steps; ++Step) {
    switch (Dice() % 7) {
      case 0:  // a byte changed
        if (!Bytes.empty()) Bytes[Below(Bytes.size())] = static_cast<uint8_t>(Dice());
        break;
      case 1:  // a boundary value where sizes and counts live
        if (Bytes.size() >= 4) {
          static const uint32_t Values[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
          const uint32_t V = Values[Dice() % std::size(Values)];
          const size_t At = Below(Bytes.size() - 3);
          for (int B = 0; B < 4; ++B) Bytes[At + B] = static_cast<uint8_t>(V >> (8 * B));
        }
        break;
      case 2:  // cut short
        Bytes.resize(Below(Bytes.size() + 1));
        break;
      case 3:  // random bytes added somewhere
        Bytes.insert(Bytes.begin() + static_cast<long>(Below(Bytes.size() + 1)), 1 + Dice() % 64,
                     static_cast<uint8_t>(Dice()));
        break;
      case 4:  // a part dropped
        if (!Bytes.empty()) {
          const size_t From = Below(Bytes.size());
          Bytes.erase(Bytes.begin() + static_cast<long>(From),
                      Bytes.begin() + static_cast<long>(From + Below(Bytes.size() - From) + 1));
        }
        break;
      case 5:  // a part repeated
        if (!Bytes.empty() && Bytes.size() < 100000) {
          const size_t From = Below(Bytes.size()), Length = 1 + Below(std::min<size_t>(Bytes.size() - From, 600));
          const TBytes Part(Bytes.begin() + static_cast<long>(From), Bytes.begin() + static_cast<long>(From + Length));
          Bytes.insert(Bytes.begin() + static_cast<long>(Below(Bytes.size() + 1)), Part.begin(), Part.end());
        }
        break;
      default:  // a bit flipped
        if (!Bytes.empty()) Bytes[Below(Bytes.size())] ^= static_cast<uint8_t>(1u << (Dice() % 8));
        break;
    }
  }
  return Bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS-FOLDER [MUTATIONS]\n", argv[0]);
    return 2;
  }
  const long Mutations = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 2000;
  std::vector<TBytes> Seeds;
  for (const auto& Entry : std::filesystem::directory_iterator(argv[1])) {
    std::ifstream In(Entry.path(), std::ios::binary);
    Seeds.emplace_back(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  if (Seeds.empty()) {
    std::fprintf(stderr, "%s: no seeds in %s\n", argv[0], argv[1]);
    return 2;
  }
  const std::string Pending = fuzz::Scratch() + "input-being-tried";
  std::printf("the input being tried is in %s until it passes\n", Pending.c_str());
  std::fflush(stdout);
  for (const TBytes& Seed : Seeds) LLVMFuzzerTestOneInput(Seed.data(), Seed.size());
  std::mt19937 Dice(20260213);
  for (long N = 0; N < Mutations; ++N) {
    const TBytes Input = Mutate(Seeds, Dice);
    std::ofstream(Pending, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(Input.data()), static_cast<std::streamsize>(Input.size()));
    LLVMFuzzerTestOneInput(Input.data(), Input.size());
  }
  std::printf("%zu seeds and %ld damaged copies: no failure\n", Seeds.size(), Mutations);
  return 0;
}
