/*
 * Turns a picture and its mask into desktop cursors kept in numbered slots. CursorPixels makes
 * opaque ARGB32 pixels and leaves the pixels that are white in the mask fully transparent;
 * SetShape copies them into a cairo surface, builds a cursor from it and puts it in the slot. Get
 * falls back to slot 0, then to the desktop's default arrow.
 */
#include "platform/gtk/GtkCursors.h"

#include <cairo.h>

#include <cstring>

std::vector<uint32_t> CursorPixels(const TBitmap& Picture, const TBitmap& Mask) {
  const int W = Picture.Width(), H = Picture.Height();
  // Zero is fully transparent in cairo's premultiplied ARGB32, so masked pixels need no further
  // writing.
  std::vector<uint32_t> Pixels(static_cast<size_t>(W) * H, 0);
  for (int Y = 0; Y < H; ++Y) {
    for (int X = 0; X < W; ++X) {
      // Without a mask the whole picture shows. Opaque pixels need no premultiplying.
      const bool Transparent = !Mask.Empty() && (Mask.Pixel(X, Y) & 0xFFFFFF) == 0xFFFFFF;
      if (!Transparent) Pixels[static_cast<size_t>(Y) * W + X] = 0xFF000000u | (Picture.Pixel(X, Y) & 0xFFFFFF);
    }
  }
  return Pixels;
}

TGtkCursorSlots::TGtkCursorSlots() {
  FArrow = gdk_cursor_new_from_name(gdk_display_get_default(), "default");
}

TGtkCursorSlots::~TGtkCursorSlots() {
  for (auto& Entry : FSlots) g_object_unref(Entry.second);
  if (FArrow) g_object_unref(FArrow);
}

void TGtkCursorSlots::SetShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot) {
  if (Picture.Empty()) return;
  const std::vector<uint32_t> Pixels = CursorPixels(Picture, Mask);
  cairo_surface_t* Image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Picture.Width(), Picture.Height());
  cairo_surface_flush(Image);
  unsigned char* Data = cairo_image_surface_get_data(Image);
  const int Stride = cairo_image_surface_get_stride(Image);
  // Rows are copied one at a time because the surface's stride may be wider than Width times four
  // bytes.
  for (int Y = 0; Y < Picture.Height(); ++Y) {
    std::memcpy(Data + static_cast<size_t>(Y) * Stride, Pixels.data() + static_cast<size_t>(Y) * Picture.Width(),
                sizeof(uint32_t) * Picture.Width());
  }
  cairo_surface_mark_dirty(Image);
  GdkCursor* Cursor = gdk_cursor_new_from_surface(gdk_display_get_default(), Image, HotSpot.X, HotSpot.Y);
  cairo_surface_destroy(Image);
  if (!Cursor) return;
  auto Old = FSlots.find(Slot);
  // Replacing a slot releases its old cursor, so the map holds one reference per slot.
  if (Old != FSlots.end()) g_object_unref(Old->second);
  FSlots[Slot] = Cursor;
}

GdkCursor* TGtkCursorSlots::Get(int Slot) const {
  auto Found = FSlots.find(Slot);
  if (Found != FSlots.end()) return Found->second;
  Found = FSlots.find(0);
  if (Found != FSlots.end()) return Found->second;
  return FArrow;
}
