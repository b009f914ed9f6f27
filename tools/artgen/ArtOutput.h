#pragma once
// Where the generated art goes: one file per resource in the output folder, and a
// manifest that lists every resource name with its file, for the embedding step.
#include <cstdint>
#include <string>
#include <vector>

#include "ArtImage.h"

namespace art {

struct TPoint {
  int X = 0, Y = 0;
};

class TOutput {
 public:
  explicit TOutput(std::string Folder);

  // An opaque 32-bit PNG: premultiplied pixels are composed over black first, so a
  // transparent area comes out pure black.
  void Png(const std::string& Name, const TImage& Image);
  // A 32-bit PNG that keeps its transparency (the program icons).
  void PngWithAlpha(const std::string& Name, const TImage& Image);
  // The monochrome mask of a picture whose transparent colour is black: white where
  // the picture is pure black, black elsewhere. Stored as Name.
  void MaskFromBlack(const std::string& Name, const TImage& Picture);
  void Jpeg(const std::string& Name, const TImage& Image, int Quality);
  // 16-bit mono PCM; samples from -1 to 1.
  void Wave(const std::string& Name, const std::vector<double>& Samples, int Rate);
  // A cursor file with one 32-bit image: where the picture's alpha is below one half
  // the cursor is see-through; Hot is the hot spot.
  void Cursor(const std::string& Name, const TImage& Picture, TPoint Hot);
  // A picture written for looking at only; it is not embedded.
  void Preview(const std::string& FileName, const TImage& Image);

  // Every colour written into a picture (0x00RRGGBB), for the master palette.
  const std::vector<uint32_t>& Colours() const { return FColours; }
  // Writes the manifest ("NAME<tab>file" lines) of everything stored so far.
  void WriteManifest(const std::string& FileName) const;
  const std::string& Folder() const { return FFolder; }

 private:
  std::string FFolder;
  std::vector<std::pair<std::string, std::string>> FEntries;
  std::vector<uint32_t> FColours;
  std::string Add(const std::string& Name, const std::string& Extension);
  void Sample(const TImage& Image);
};

// Writes Bytes to Path, failing loudly.
void WriteFile(const std::string& Path, const std::vector<uint8_t>& Bytes);
// A 256-colour BMP whose pixels show each entry of Palette once (16 by 16).
std::vector<uint8_t> PaletteBmp(const std::vector<uint32_t>& Palette);

}  // namespace art
