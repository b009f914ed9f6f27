// artgen: draws every picture, cursor and sound of the program into a folder, writes
// the manifest that the embedding step turns into the resource table, and writes the
// master palette. It fails (and so fails the build) when a brick picture does not give
// its brick's shape.
//
//   artgen <output folder> <manifest file> <master palette file>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Painters.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: artgen <output folder> <manifest file> <master palette file>\n");
    return 2;
  }
  try {
    std::filesystem::create_directories(argv[1]);
    art::TOutput Out(argv[1]);
    art::DrawBricks(Out);
    art::CheckBrickShapes(Out);
    art::DrawBrickSymbols(Out);
    art::DrawBoard(Out);
    art::DrawMainWindow(Out);
    art::DrawMainSprites(Out);
    art::DrawTextScreens(Out);
    art::DrawSplash(Out);
    art::DrawCursors(Out);
    art::MakeSounds(Out);
    art::DrawIcons(Out);
    art::WriteMasterPalette(Out, argv[3]);
    Out.WriteManifest(argv[2]);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "artgen: %s\n", E.what());
    return 1;
  }
  return 0;
}
