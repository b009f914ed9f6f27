#include "app/OptionsF.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "app/AppState.h"
#include "game/BoardSettings.h"
#include "game/GameState.h"

TOptionsForm* OptionsForm = nullptr;

namespace {

using TKind = TDialogControl::TKind;

// The light face colour of dialog buttons, so the glyph blends into the button.
constexpr TColor GlyphFace = RGB(240, 240, 240);
constexpr int GlyphSize = 19;

// A round arrow turning one way: three quarters of a circle with a head at its end.
TBitmap RotationGlyph(bool Clockwise) {
  TBitmap Glyph(GlyphSize, GlyphSize, GlyphFace);
  cairo_t* Cr = cairo_create(Glyph.Surface());
  const double C = GlyphSize / 2.0, R = 6.0;
  // Screen angles grow clockwise because y grows downwards.
  const double Start = -std::numbers::pi * 0.75, Sweep = std::numbers::pi * 1.5;
  const double End = Clockwise ? Start + Sweep : Start - Sweep;
  cairo_set_source_rgb(Cr, 0.0, 0.0, 0.5);
  cairo_set_line_width(Cr, 2.0);
  if (Clockwise)
    cairo_arc(Cr, C, C, R, Start, End);
  else
    cairo_arc_negative(Cr, C, C, R, Start, End);
  cairo_stroke(Cr);
  // The head points along the circle in the direction of travel.
  const double Ex = C + R * std::cos(End), Ey = C + R * std::sin(End);
  const double Dir = Clockwise ? 1.0 : -1.0;
  const double Tx = -std::sin(End) * Dir, Ty = std::cos(End) * Dir;  // tangent
  const double Nx = std::cos(End), Ny = std::sin(End);               // outward normal
  cairo_move_to(Cr, Ex + Tx * 4.0, Ey + Ty * 4.0);
  cairo_line_to(Cr, Ex - Tx * 1.5 + Nx * 3.5, Ey - Ty * 1.5 + Ny * 3.5);
  cairo_line_to(Cr, Ex - Tx * 1.5 - Nx * 3.5, Ey - Ty * 1.5 - Ny * 3.5);
  cairo_close_path(Cr);
  cairo_fill(Cr);
  cairo_destroy(Cr);
  Glyph.MarkDirty();
  return Glyph;
}

TDialogControl MakeControl(TKind Kind, const std::string& Name, const std::string& Caption, TRect Bounds) {
  TDialogControl C;
  C.Kind = Kind;
  C.Name = Name;
  C.Caption = Caption;
  C.Bounds = Bounds;
  return C;
}

TDialogPage GamePage() {
  TDialogPage Page;
  Page.Caption = "Game";
  Page.Controls.push_back(MakeControl(TKind::GroupBox, "GroupBox1", "&Rotation direction", Bounds(8, 8, 209, 57)));
  TDialogControl Ccw = MakeControl(TKind::ToggleButton, "CounterClockwiseButton", "", Bounds(72, 28, 25, 25));
  Ccw.GroupIndex = 1;
  Ccw.Checked = true;  // pressed at load
  Ccw.Glyph = RotationGlyph(false);
  Page.Controls.push_back(Ccw);
  TDialogControl Cw = MakeControl(TKind::ToggleButton, "ClockwiseButton", "", Bounds(112, 28, 25, 25));
  Cw.GroupIndex = 1;
  Cw.Glyph = RotationGlyph(true);
  Page.Controls.push_back(Cw);
  TDialogControl Nastiness = MakeControl(TKind::RadioGroup, "SpeedFactorRadioGroup", "&Nastiness", Bounds(8, 72, 209, 89));
  Nastiness.Items = {"&Normal", "T&urbo (for the fanatics)", "Too &fast (self torture!)"};
  Nastiness.ItemIndex = 0;
  Page.Controls.push_back(Nastiness);
  return Page;
}

TDialogPage GraphicsPage() {
  TDialogPage Page;
  Page.Caption = "Graphics";
  Page.Controls.push_back(MakeControl(TKind::CheckBox, "cbShowGridLines", "Show grid &lines", Bounds(8, 8, 153, 17)));
  TDialogControl Landing = MakeControl(TKind::CheckBox, "cbShowLandingSpot", "Show landing spot", Bounds(8, 32, 153, 17));
  Landing.Visible = false;
  Page.Controls.push_back(Landing);
  return Page;
}

TDialogPage AudioPage() {
  TDialogPage Page;
  Page.Caption = "Audio";
  TDialogControl Sound = MakeControl(TKind::CheckBox, "cbSoundEffectEnabled", "Sound &effects", Bounds(8, 8, 153, 17));
  Sound.Checked = true;  // checked at load
  Page.Controls.push_back(Sound);
  // The music controls belong to a feature that was never finished; they keep their
  // values and are stored, but nobody sees them.
  TDialogControl Midi = MakeControl(TKind::CheckBox, "cbMIDIMusicEnabled", "MIDI music", Bounds(8, 32, 153, 17));
  Midi.Visible = false;
  Page.Controls.push_back(Midi);
  TDialogControl Music = MakeControl(TKind::GroupBox, "GroupBox3", "Gamemusic", Bounds(8, 56, 209, 89));
  Music.Visible = false;
  Page.Controls.push_back(Music);
  Page.Controls.push_back(MakeControl(TKind::CheckBox, "cbGameMusicEnabled", "Enabled", Bounds(16, 76, 97, 17)));
  Page.Controls.push_back(MakeControl(TKind::DropDownList, "DropDownList_GameMusicName", "", Bounds(16, 100, 145, 21)));
  Page.Controls.push_back(MakeControl(TKind::Button, "Button2", "Test", Bounds(168, 98, 41, 25)));
  return Page;
}

}  // namespace

TOptionsForm::TOptionsForm(TComponent* AOwner) : TForm(AOwner) {
  Name = "OptionsForm";
  SetCaption("Options");
  SetClientSize(244, 300);
  Position = TPosition::ScreenCenter;
  Font.Name = "MS Sans Serif";
  Font.Height = 11;
  BuildModel();
  Loaded();
}

void TOptionsForm::BuildModel() {
  FModel.Name = "OptionsForm";
  FModel.Caption = "Options";
  FModel.ClientWidth = 244;
  FModel.ClientHeight = 300;
  FModel.Pages = {GamePage(), GraphicsPage(), AudioPage()};
  FModel.OkCaption = "OK";
  FModel.CancelCaption = "Cancel";
}

TDialogControl& TOptionsForm::Control(const std::string& ControlName) {
  TDialogControl* C = FModel.Find(ControlName);
  // Every name asked for is one of the controls built above.
  if (!C) throw std::logic_error("TOptionsForm has no control " + ControlName);
  return *C;
}

bool TOptionsForm::ShowModal() {
  FormShow(this);
  bool Ok = Backend().RunDialog(FModel);
  FormClose(Ok);
  return Ok;
}

void TOptionsForm::FormShow(TObject*) {
  Control("ClockwiseButton").Checked = RotationDirectionClockwise;
  Control("CounterClockwiseButton").Checked = !RotationDirectionClockwise;
  // A stored speed above the last choice selects the last choice.
  Control("SpeedFactorRadioGroup").ItemIndex = Speed > 2 ? 2 : Speed;
  Control("cbShowLandingSpot").Checked = ShowLandingSpot;
  Control("cbShowGridLines").Checked = ShowGridLines;
  Control("cbSoundEffectEnabled").Checked = SoundEffectEnabled;
  Control("cbMIDIMusicEnabled").Checked = MIDIMusicEnabled;
  Control("cbGameMusicEnabled").Checked = GameMusicEnabled;
  // The music list has no entries, so no entry can be selected.
  TDialogControl& MusicList = Control("DropDownList_GameMusicName");
  MusicList.ItemIndex =
      GameMusicNo >= 0 && GameMusicNo < static_cast<int>(MusicList.Items.size()) ? GameMusicNo : -1;
}

void TOptionsForm::FormClose(bool Ok) {
  if (!Ok) return;
  RotationDirectionClockwise = Control("ClockwiseButton").Checked;
  int Selected = Control("SpeedFactorRadioGroup").ItemIndex;
  Speed = static_cast<uint8_t>(Selected < 0 ? 0 : Selected);
  ShowLandingSpot = Control("cbShowLandingSpot").Checked;
  ShowGridLines = Control("cbShowGridLines").Checked;
  SoundEffectEnabled = Control("cbSoundEffectEnabled").Checked;
  MIDIMusicEnabled = Control("cbMIDIMusicEnabled").Checked;
  GameMusicEnabled = Control("cbGameMusicEnabled").Checked;
  GameMusicNo = Control("DropDownList_GameMusicName").ItemIndex;
  ApplyBoardSettings();
}
