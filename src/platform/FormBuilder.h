#pragma once
// Building a form's controls in code, as the forms' constructors do.
#include <string>

#include "platform/Controls.h"

// A control of class T owned by Owner, named Name, on Parent at the given place.
template <class T>
T* Place(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top, int Width, int Height) {
  auto* Control = new T(Owner);
  Control->Name = Name;
  Control->SetParent(Parent);
  Control->SetBounds(Left, Top, Width, Height);
  return Control;
}

// A font of the given face, height in pixels, weight and colour.
inline TFont MakeFont(const std::string& Name, int Height, bool Bold, TColor Color, bool Italic = false) {
  TFont Font;
  Font.Name = Name;
  Font.Height = Height;
  Font.Bold = Bold;
  Font.Italic = Italic;
  Font.Color = Color;
  return Font;
}

// A menu item named Name with Caption, added to Parent.
inline TMenuItem* AddMenuItem(TComponent* Owner, TMenuItem* Parent, const std::string& Name,
                              const std::string& Caption) {
  auto* Item = new TMenuItem(Owner);
  Item->Name = Name;
  Item->SetCaption(Caption);
  Parent->Add(Item);
  return Item;
}

// A transparent, auto-sized label showing Caption in Font.
inline TLabel* PlaceLabel(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top,
                          const std::string& Caption, const TFont& Font) {
  auto* L = Place<TLabel>(Owner, Parent, Name, Left, Top, 0, 0);
  L->SetFont(Font);
  L->Transparent = true;
  L->SetCaption(Caption);
  return L;
}
