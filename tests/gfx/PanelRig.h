#pragma once
// A frame panel on a form, as the screens place them, for the engine's tests.
#include <memory>

#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "platform/Controls.h"

// A picture whose every pixel is distinct and never pure black.
inline TBitmap NumberedBitmap(int W, int H) {
  TBitmap B(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) B.SetPixel(X, Y, RGB(1 + X, 1 + Y, 0x40));
  return B;
}

struct TPanelRig {
  std::unique_ptr<TForm> Form;
  TGfxPanel* Panel = nullptr;

  // Loaded: the form has been read, so children added later are made at run time.
  explicit TPanelRig(int W = 64, int H = 48, TColor Background = clNavy, bool Loaded = true) {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetClientSize(W, H);
    Panel = new TGfxPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetBounds(0, 0, W, H);
    Panel->SetPicture(TBitmap(W, H, Background));
    Panel->SaveBackground();
    if (Loaded) Form->Loaded();
  }
  // A child image or sprite of the panel, owned by the form.
  template <class T>
  T* Add(int Left, int Top, int Width, int Height, const TBitmap& Picture) {
    T* Child = new T(Form.get());
    Child->SetParent(Panel);
    Child->SetBounds(Left, Top, Width, Height);
    Child->SetPicture(Picture);
    return Child;
  }
  TColor At(int X, int Y) const { return Panel->Picture().Bitmap().Pixel(X, Y); }
  TColor BackgroundAt(int X, int Y) const { return Panel->Background().Pixel(X, Y); }
};
