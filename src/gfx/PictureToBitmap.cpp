#include "gfx/PictureToBitmap.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <jpeglib.h>

#include "gfx/BitmapHelpers.h"
#include "gfx/MergedPalette.h"
#include "platform/Resources.h"

namespace {

// The largest width or height a picture may have.
constexpr unsigned MaxPictureSide = 2048;


// The decoder reports a fatal error by jumping back to the start of the decode, so
// that damaged data never ends the program. Everything the decode writes lives in
// this structure, outside the function that set the jump target.
struct TDecodeState {
  jpeg_error_mgr Errors{};
  std::jmp_buf Escape{};
  char Message[JMSG_LENGTH_MAX] = {};
  const TPalette* Palette = nullptr;  // quantise into this, or full colour when absent
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  std::vector<JSAMPLE> ColorMap;  // 3 rows of 256 entries for the quantiser
  JSAMPROW ColorMapRows[3] = {};
  jpeg_decompress_struct Info{};
};

void ErrorExit(j_common_ptr Info) {
  auto* State = reinterpret_cast<TDecodeState*>(Info->err);
  (*Info->err->format_message)(Info, State->Message);
  std::longjmp(State->Escape, 1);
}

// Warnings (a picture cut short, for example) are not worth a message: the decoder
// fills in what is missing.
void IgnoreMessage(j_common_ptr) {}

void SetUpQuantiser(jpeg_decompress_struct& Info, TDecodeState& State) {
  const std::vector<TColor>& Entries = State.Palette->Entries;
  const int Count = static_cast<int>(std::min<size_t>(Entries.size(), 256));
  State.ColorMap.assign(3 * 256, 0);
  for (int N = 0; N < Count; ++N) {
    State.ColorMap[N] = static_cast<JSAMPLE>(RedOf(Entries[N]));
    State.ColorMap[256 + N] = static_cast<JSAMPLE>(GreenOf(Entries[N]));
    State.ColorMap[512 + N] = static_cast<JSAMPLE>(BlueOf(Entries[N]));
  }
  for (int C = 0; C < 3; ++C) State.ColorMapRows[C] = State.ColorMap.data() + 256 * C;
  Info.out_color_space = JCS_RGB;
  Info.quantize_colors = TRUE;
  Info.colormap = State.ColorMapRows;
  Info.actual_number_of_colors = Count;
  Info.dither_mode = JDITHER_FS;
  Info.two_pass_quantize = FALSE;  // the colour map is given, nothing to choose
  Info.dct_method = JDCT_ISLOW;
  Info.do_fancy_upsampling = TRUE;
}

// Returns false with State.Message set when the decoder gave up.
bool Decode(const unsigned char* Data, size_t Size, TDecodeState& State) {
  jpeg_decompress_struct& Info = State.Info;
  Info.err = jpeg_std_error(&State.Errors);
  State.Errors.error_exit = ErrorExit;
  State.Errors.output_message = IgnoreMessage;
  if (setjmp(State.Escape)) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  jpeg_create_decompress(&Info);
  jpeg_mem_src(&Info, Data, static_cast<unsigned long>(Size));
  jpeg_read_header(&Info, TRUE);
  // A damaged header can claim any size, and a few hundred bytes claiming a huge
  // picture take seconds and hundreds of megabytes to decode; the program's pictures
  // are a few hundred pixels each way.
  if (Info.image_width > MaxPictureSide || Info.image_height > MaxPictureSide) {
    std::snprintf(State.Message, sizeof State.Message, "the picture claims to be %u by %u pixels",
                  static_cast<unsigned>(Info.image_width), static_cast<unsigned>(Info.image_height));
    jpeg_destroy_decompress(&Info);
    return false;
  }
  if (State.Palette) {
    SetUpQuantiser(Info, State);
  } else {
    Info.out_color_space = JCS_RGB;
    Info.dct_method = JDCT_ISLOW;
  }
  jpeg_start_decompress(&Info);
  State.Width = static_cast<int>(Info.output_width);
  State.Height = static_cast<int>(Info.output_height);
  State.Pixels.assign(static_cast<size_t>(State.Width) * State.Height, 0);
  const int Components = Info.output_components;
  JSAMPARRAY Row = (*Info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&Info), JPOOL_IMAGE,
                                              Info.output_width * Components, 1);
  while (Info.output_scanline < Info.output_height) {
    const int Y = static_cast<int>(Info.output_scanline);
    jpeg_read_scanlines(&Info, Row, 1);
    uint32_t* Out = State.Pixels.data() + static_cast<size_t>(Y) * State.Width;
    const JSAMPLE* In = Row[0];
    if (State.Palette) {
      const std::vector<TColor>& Entries = State.Palette->Entries;
      for (int X = 0; X < State.Width; ++X) Out[X] = Entries[In[X]];
    } else {
      for (int X = 0; X < State.Width; ++X, In += 3) Out[X] = RGB(In[0], In[1], In[2]);
    }
  }
  jpeg_finish_decompress(&Info);
  jpeg_destroy_decompress(&Info);
  return true;
}

}  // namespace

void PictureToBitmap(TBitmap& Bitmap, const unsigned char* Data, size_t Size, const std::string& Name) {
  if (!Data || Size == 0) throw EJpegError("The picture \"" + Name + "\" holds no JPEG data.");
  TDecodeState State;
  if (Is256ColorDisplay() && MergedPalette && !MergedPalette->IsEmpty()) State.Palette = MergedPalette;
  if (!Decode(Data, Size, State))
    throw EJpegError("The picture \"" + Name + "\" could not be decoded: " + State.Message);
  if (State.Width <= 0 || State.Height <= 0) throw EJpegError("The picture \"" + Name + "\" is empty.");
  Bitmap.SetSize(State.Width, State.Height);
  for (int Y = 0; Y < State.Height; ++Y)
    std::copy_n(State.Pixels.data() + static_cast<size_t>(Y) * State.Width, State.Width, Bitmap.Scanline(Y));
  Bitmap.Palette = State.Palette;
}

void PictureToBitmap(TBitmap& Bitmap, const std::string& ResourceName) {
  const TResourceEntry* Entry = FindResource(ResourceName);
  if (!Entry) throw EJpegError("The picture \"" + ResourceName + "\" is not built into the program.");
  PictureToBitmap(Bitmap, Entry->Data, Entry->Size, ResourceName);
}

void JpegFileToBitmap(TBitmap& Bitmap, const std::string& FileName) {
  std::ifstream File(FileName, std::ios::binary);
  if (!File) throw EJpegError("The picture file \"" + FileName + "\" cannot be opened.");
  const std::vector<unsigned char> Bytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
  PictureToBitmap(Bitmap, Bytes.data(), Bytes.size(), FileName);
}
