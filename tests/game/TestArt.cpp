#include "TestArt.h"

#include <cstdio>

#include <jpeglib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <vector>

#include "EmbeddedResources.h"
#include "game/BoardModel.h"
#include "platform/Bitmap.h"
#include "platform/Resources.h"

namespace {

// Edge of one well cell in pixels.
constexpr int Cell = 16;

// Keeps the bytes and names of the pictures made here for the life of the program,
// since the resource table only points at them.
struct TMadeResource {
  std::string Name;
  std::vector<unsigned char> Bytes;
  TResourceEntry Entry{};
};
// A deque, because emplace_back never moves elements already stored, so the pointers held by
// earlier entries stay valid.
std::deque<TMadeResource>& Made() {
  static std::deque<TMadeResource> List;
  return List;
}

void Register(const std::string& Name, std::vector<unsigned char> Bytes) {
  TMadeResource& R = Made().emplace_back();
  R.Name = Name;
  R.Bytes = std::move(Bytes);
  // The entry points into this element's own Name and Bytes, so the element must stay in place for
  // as long as the resource is used.
  R.Entry = {R.Name.c_str(), R.Bytes.data(), R.Bytes.size()};
  RegisterResources(&R.Entry, 1);
}

std::vector<unsigned char> PngBytes(const TBitmap& Bitmap) {
  char Path[] = "/tmp/kubelio-art-XXXXXX";
  // mkstemp makes a unique file; the descriptor is closed at once because SaveToPng opens the path
  // itself. The file is read back whole and then removed.
  const int Fd = mkstemp(Path);
  if (Fd >= 0) close(Fd);
  Bitmap.SaveToPng(Path);
  std::ifstream In(Path, std::ios::binary);
  std::vector<unsigned char> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  std::remove(Path);
  return Bytes;
}

std::vector<unsigned char> JpegBytes(int Width, int Height, TColor Color) {
  jpeg_compress_struct Info{};
  jpeg_error_mgr Errors{};
  Info.err = jpeg_std_error(&Errors);
  jpeg_create_compress(&Info);
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  // libjpeg allocates Buffer and sets Size during compression; the bytes are copied out and the
  // buffer freed with free().
  jpeg_mem_dest(&Info, &Buffer, &Size);
  Info.image_width = Width;
  Info.image_height = Height;
  Info.input_components = 3;
  Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, 95, TRUE);
  jpeg_start_compress(&Info, TRUE);
  // Every scanline has the same colour, so one RGB row is built once and written Height times.
  std::vector<unsigned char> Row(Width * 3);
  for (int X = 0; X < Width; ++X) {
    Row[X * 3] = static_cast<unsigned char>(RedOf(Color));
    Row[X * 3 + 1] = static_cast<unsigned char>(GreenOf(Color));
    Row[X * 3 + 2] = static_cast<unsigned char>(BlueOf(Color));
  }
  while (Info.next_scanline < Info.image_height) {
    JSAMPROW Line = Row.data();
    jpeg_write_scanlines(&Info, &Line, 1);
  }
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  std::vector<unsigned char> Bytes(Buffer, Buffer + Size);
  free(Buffer);
  return Bytes;
}

// A brick strip: four frames side by side, solid cells in the brick's colour with a
// lighter rim, black (see-through) elsewhere.
TBitmap BrickStrip(int Type, TColor Color) {
  // The brick's square is Cells cells on a side; the strip puts four such squares side by side,
  // one per frame.
  const int Cells = BrickCells(Type);
  TBitmap Strip(4 * Cells * Cell, Cells * Cell, clBlack);
  for (int Frame = 0; Frame < 4; ++Frame) {
    for (int J = 0; J < Cells; ++J)
      for (int I = 0; I < Cells; ++I) {
        if (!BrickCellSolid(Type, Frame, I, J)) continue;
        // Cell (I, J) of frame Frame starts at x = (Frame * Cells + I) * 16, y = J * 16.
        const TRect Square = Bounds((Frame * Cells + I) * Cell, J * Cell, Cell, Cell);
        Strip.Fill(Square, Color);
      }
  }
  return Strip;
}

}  // namespace

void RegisterBoardArt() {
  // Static flag: later calls return at once, so pictures are never registered twice.
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterEmbeddedResources();
  // The first seven colours paint brick types 0 to 6; all eight paint SmallType1 to SmallType8.
  static const TColor Colors[8] = {RGB(197, 117, 3),  RGB(152, 0, 215),  RGB(31, 30, 221),  RGB(43, 155, 234),
                                   RGB(127, 152, 17), RGB(172, 29, 8),   RGB(230, 71, 164), RGB(203, 203, 255)};
  for (int Type = 0; Type < 7; ++Type) {
    const std::string Name = "SpriteBrickType" + std::to_string(Type);
    // Checked first, so art already registered by RegisterEmbeddedResources is kept.
    if (!FindResource(Name)) Register(Name, PngBytes(BrickStrip(Type, Colors[Type])));
  }
  for (int K = 0; K < 8; ++K) {
    const std::string Name = "SmallType" + std::to_string(K + 1);
    if (!FindResource(Name)) Register(Name, PngBytes(TBitmap(Cell, Cell, Colors[K])));
  }
  if (!FindResource("ZapSprite1")) {
    TBitmap Zap(8 * 160, Cell, clBlack);
    // Frame F's bar starts at 170F and is 160 - 10F wide, so it ends at (F + 1) * 160, its frame's
    // right edge. For example, F = 7 runs from 1190 to 1280.
    for (int F = 0; F < 8; ++F) Zap.Fill(Bounds(F * 160 + F * 10, 4, 160 - 20 * F / 2, 8), clWhite);
    Register("ZapSprite1", PngBytes(Zap));
  }
  // 160 by 320 pixels is the 10 by 20 cells of the well.
  if (!FindResource("GAMEBKG")) Register("GAMEBKG", JpegBytes(160, 320, RGB(20, 30, 60)));
}
