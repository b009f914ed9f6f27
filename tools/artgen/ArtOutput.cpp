/*
 * Writes each generated resource to its own file in the output folder and records it under an
 * upper-case name for the manifest. Every writer except Preview goes through Add, which checks the
 * name, rejects duplicates and turns it into a lower-case file path. Png and Jpeg flatten a copy
 * over black and pass that copy to Sample, so Colours gathers the colours of those pictures only.
 * WriteManifest lists only what was added before it is called.
 */
#include "ArtOutput.h"

#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace art {

namespace {

// Little-endian order, as the RIFF, cursor and BMP headers below need.
void Put16(std::vector<uint8_t>& B, uint32_t V) {
  B.push_back(V & 0xFF);
  B.push_back((V >> 8) & 0xFF);
}

// Low half first: 0x12345678 becomes the bytes 78 56 34 12.
void Put32(std::vector<uint8_t>& B, uint32_t V) {
  Put16(B, V & 0xFFFF);
  Put16(B, V >> 16);
}

std::string Lower(std::string S) {
  std::transform(S.begin(), S.end(), S.begin(), [](unsigned char C) { return std::tolower(C); });
  return S;
}

// The straight (not premultiplied) colour of a pixel composed over black.
uint32_t OverBlack(uint32_t Argb) { return Argb & 0xFFFFFFu; }

}  // namespace

// A stream that failed to open stays failed, so this one check also catches a bad path.
void WriteFile(const std::string& Path, const std::vector<uint8_t>& Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  if (!Out) throw std::runtime_error("cannot write " + Path);
}

TOutput::TOutput(std::string Folder) : FFolder(std::move(Folder)) {}

// Names are checked after upper-casing, so only letters, digits and underscore pass, and
// "ZapSprite1" collides with "ZAPSPRITE1". It throws before recording, so a rejected name leaves
// the table unchanged; "ZapSprite1" with ".png" records ("ZAPSPRITE1", "zapsprite1.png").
std::string TOutput::Add(const std::string& Name, const std::string& Extension) {
  // Resource names are found without regard to case; the table holds them upper-case.
  std::string Upper = Name;
  std::transform(Upper.begin(), Upper.end(), Upper.begin(), [](unsigned char C) { return std::toupper(C); });
  for (char C : Upper)
    if (!std::isalnum(static_cast<unsigned char>(C)) && C != '_') throw std::runtime_error("bad resource name " + Name);
  for (const auto& Entry : FEntries)
    if (Entry.first == Upper) throw std::runtime_error("resource " + Name + " made twice");
  // Code that rebuilds a path, as CheckBrickShapes does, must use this lower-case form.
  const std::string File = Lower(Name) + Extension;
  FEntries.emplace_back(Upper, File);
  return FFolder + "/" + File;
}

// Flush first so cairo's drawing is in memory. Callers pass flattened, opaque pictures, whose
// premultiplied colour equals the straight colour. Each pixel is appended, duplicates included: a
// 160 by 320 picture adds 51200 entries.
void TOutput::Sample(const TImage& Image) {
  Image.Flush();
  for (int Y = 0; Y < Image.Height(); ++Y)
    for (int X = 0; X < Image.Width(); ++X) FColours.push_back(OverBlack(Image.Pixel(X, Y)));
}

void TOutput::Png(const std::string& Name, const TImage& Image) {
  // A copy, so the caller's picture keeps its transparency.
  TImage Opaque(Image);
  Opaque.FlattenOnBlack();
  const std::string Path = Add(Name, ".png");
  if (cairo_surface_write_to_png(Opaque.Surface(), Path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + Path);
  Sample(Opaque);
}

void TOutput::PngWithAlpha(const std::string& Name, const TImage& Image) {
  const std::string Path = Add(Name, ".png");
  if (cairo_surface_write_to_png(Image.Surface(), Path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + Path);
}

// Written opaque: white where the flattened picture is pure black, black elsewhere. It is not
// sampled into Colours.
void TOutput::MaskFromBlack(const std::string& Name, const TImage& Picture) {
  TImage Flat(Picture);
  Flat.FlattenOnBlack();
  TImage Mask(Picture.Width(), Picture.Height());
  for (int Y = 0; Y < Picture.Height(); ++Y)
    for (int X = 0; X < Picture.Width(); ++X) Mask.SetPixel(X, Y, Flat.IsBlack(X, Y) ? 0xFFFFFFFFu : 0xFF000000u);
  // Needed after SetPixel so cairo sees the direct writes before saving.
  Mask.MarkDirty();
  const std::string Path = Add(Name, ".png");
  if (cairo_surface_write_to_png(Mask.Surface(), Path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + Path);
}

void TOutput::Jpeg(const std::string& Name, const TImage& Image, int Quality) {
  TImage Opaque(Image);
  Opaque.FlattenOnBlack();
  const std::string Path = Add(Name, ".jpg");
  FILE* File = std::fopen(Path.c_str(), "wb");
  if (!File) throw std::runtime_error("cannot write " + Path);
  jpeg_compress_struct Info;
  jpeg_error_mgr Errors;
  Info.err = jpeg_std_error(&Errors);
  jpeg_create_compress(&Info);
  jpeg_stdio_dest(&Info, File);
  // The size comes from Image, the pixels from Opaque, which is a copy of the same size.
  Info.image_width = static_cast<JDIMENSION>(Image.Width());
  Info.image_height = static_cast<JDIMENSION>(Image.Height());
  Info.input_components = 3;
  Info.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so it must follow the lines above; the quality and
  // sampling settings come after it, or it would overwrite them.
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, Quality, TRUE);
  // Full-resolution colour: the pictures have thin coloured lines that chroma
  // subsampling would smear.
  for (int C = 0; C < Info.num_components; ++C) {
    Info.comp_info[C].h_samp_factor = 1;
    Info.comp_info[C].v_samp_factor = 1;
  }
  // Per-picture Huffman tables give a smaller file with the same pixels.
  Info.optimize_coding = TRUE;
  jpeg_start_compress(&Info, TRUE);
  std::vector<JSAMPLE> Row(static_cast<size_t>(Image.Width()) * 3);
  for (int Y = 0; Y < Image.Height(); ++Y) {
    for (int X = 0; X < Image.Width(); ++X) {
      // Opaque pixels need no unpremultiplying; red, green and blue sit at bits 16, 8 and 0.
      const uint32_t P = Opaque.Pixel(X, Y);
      Row[X * 3] = static_cast<JSAMPLE>((P >> 16) & 0xFF);
      Row[X * 3 + 1] = static_cast<JSAMPLE>((P >> 8) & 0xFF);
      Row[X * 3 + 2] = static_cast<JSAMPLE>(P & 0xFF);
    }
    JSAMPROW Rows[1] = {Row.data()};
    jpeg_write_scanlines(&Info, Rows, 1);
  }
  // Must finish before the FILE is closed, or the last data is lost.
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  std::fclose(File);
  Sample(Opaque);
}

void TOutput::Wave(const std::string& Name, const std::vector<double>& Samples, int Rate) {
  std::vector<uint8_t> B;
  // Two bytes per mono sample; 22050 samples give 44100 data bytes and a RIFF size of 44136.
  const uint32_t DataBytes = static_cast<uint32_t>(Samples.size() * 2);
  B.insert(B.end(), {'R', 'I', 'F', 'F'});
  Put32(B, 36 + DataBytes);
  B.insert(B.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(B, 16);
  Put16(B, 1);  // PCM
  Put16(B, 1);  // mono
  Put32(B, static_cast<uint32_t>(Rate));
  // Byte rate is Rate times 2 and block align (next) is 2, for one 16-bit channel.
  Put32(B, static_cast<uint32_t>(Rate) * 2);
  Put16(B, 2);
  Put16(B, 16);
  B.insert(B.end(), {'d', 'a', 't', 'a'});
  Put32(B, DataBytes);
  for (double S : Samples) {
    // Clamped then scaled: 1 gives 32767, -1 gives -32767, 0.5 gives 16384. The int16_t to
    // uint16_t cast keeps the two's-complement bits.
    const long V = std::lround(std::clamp(S, -1.0, 1.0) * 32767.0);
    Put16(B, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(V))));
  }
  WriteFile(Add(Name, ".wav"), B);
}

void TOutput::Cursor(const std::string& Name, const TImage& Picture, TPoint Hot) {
  const int W = Picture.Width(), H = Picture.Height();
  Picture.Flush();
  // Mask rows are padded to 4 bytes: widths 20 and 32 both give 4.
  const uint32_t AndRow = ((W + 31) / 32) * 4;
  // A 32 by 32 cursor needs 40 + 4096 + 128 = 4264 bytes.
  const uint32_t ImageBytes = 40 + static_cast<uint32_t>(W * H * 4) + AndRow * H;
  std::vector<uint8_t> B;
  Put16(B, 0);
  Put16(B, 2);  // a cursor file
  Put16(B, 1);
  // Width and height are single bytes, so 256 is stored as 0.
  B.push_back(static_cast<uint8_t>(W));
  B.push_back(static_cast<uint8_t>(H));
  B.push_back(0);
  B.push_back(0);
  Put16(B, static_cast<uint32_t>(Hot.X));
  Put16(B, static_cast<uint32_t>(Hot.Y));
  Put32(B, ImageBytes);
  // The image starts after the 6-byte header and the one 16-byte entry.
  Put32(B, 6 + 16);
  Put32(B, 40);
  Put32(B, static_cast<uint32_t>(W));
  Put32(B, static_cast<uint32_t>(H * 2));  // picture and mask stacked
  Put16(B, 1);
  Put16(B, 32);
  // Compression, image size, both resolutions and both colour counts, all zero.
  for (int I = 0; I < 6; ++I) Put32(B, 0);
  std::vector<std::vector<bool>> SeeThrough(H, std::vector<bool>(W));
  // Bitmap rows go bottom-up, each pixel as blue, green, red, alpha.
  for (int Y = H - 1; Y >= 0; --Y)
    for (int X = 0; X < W; ++X) {
      const uint32_t P = Picture.Pixel(X, Y);
      const uint32_t A = P >> 24;
      // A pixel is fully see-through below alpha 128 and fully opaque otherwise, so half-covered
      // edges become solid.
      SeeThrough[Y][X] = A < 128;
      uint32_t R = 0, G = 0, Bl = 0;
      if (!SeeThrough[Y][X]) {
        // Undo cairo's premultiplication: the cursor shows the pixel's own colour.
        R = std::min<uint32_t>(255, ((P >> 16) & 0xFF) * 255 / A);
        // A is at least 128 here, so no division by zero: premultiplied 100 at alpha 200 gives
        // 127.
        G = std::min<uint32_t>(255, ((P >> 8) & 0xFF) * 255 / A);
        Bl = std::min<uint32_t>(255, (P & 0xFF) * 255 / A);
      }
      B.push_back(static_cast<uint8_t>(Bl));
      B.push_back(static_cast<uint8_t>(G));
      B.push_back(static_cast<uint8_t>(R));
      B.push_back(SeeThrough[Y][X] ? 0 : 255);
    }
  for (int Y = H - 1; Y >= 0; --Y) {
    std::vector<uint8_t> Row(AndRow, 0);
    for (int X = 0; X < W; ++X)
      if (SeeThrough[Y][X]) Row[X / 8] |= static_cast<uint8_t>(0x80 >> (X % 8));
    B.insert(B.end(), Row.begin(), Row.end());
  }
  WriteFile(Add(Name, ".cur"), B);
}

void TOutput::Preview(const std::string& FileName, const TImage& Image) {
  // FileName is used as given: not checked, not listed, not sampled, and saved with its alpha.
  const std::string Path = FFolder + "/" + FileName;
  if (cairo_surface_write_to_png(Image.Surface(), Path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + Path);
}

void TOutput::WriteManifest(const std::string& FileName) const {
  // FileName is opened as given, not joined to the folder; lines follow the order of Add.
  std::ofstream Out(FileName, std::ios::trunc);
  for (const auto& Entry : FEntries) Out << Entry.first << '\t' << Entry.second << '\n';
  if (!Out) throw std::runtime_error("cannot write " + FileName);
}

std::vector<uint8_t> PaletteBmp(const std::vector<uint32_t>& Palette) {
  if (Palette.size() != 256) throw std::runtime_error("the master palette needs 256 colours");
  // Header bytes are 14 + 40 + 1024 = 1078. Rows of 16 bytes need no padding, being a multiple of
  // 4.
  constexpr uint32_t Side = 16, HeaderBytes = 14 + 40 + 256 * 4, PixelBytes = Side * Side;
  std::vector<uint8_t> B{'B', 'M'};
  Put32(B, HeaderBytes + PixelBytes);
  Put32(B, 0);
  Put32(B, HeaderBytes);
  Put32(B, 40);
  Put32(B, Side);
  Put32(B, Side);
  Put16(B, 1);
  Put16(B, 8);
  Put32(B, 0);
  Put32(B, PixelBytes);
  Put32(B, 2835);  // 72 dots per inch
  Put32(B, 2835);
  Put32(B, 256);
  Put32(B, 256);
  for (uint32_t C : Palette) {
    // Each 0x00RRGGBB entry is stored as blue, green, red, 0.
    B.push_back(C & 0xFF);
    B.push_back((C >> 8) & 0xFF);
    B.push_back((C >> 16) & 0xFF);
    B.push_back(0);
  }
  // Rows bottom-up; entry 0 at the top left.
  for (int Y = Side - 1; Y >= 0; --Y)
    for (uint32_t X = 0; X < Side; ++X) B.push_back(static_cast<uint8_t>(Y * Side + X));
  return B;
}

}  // namespace art
