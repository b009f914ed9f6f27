#include "app/OptionsF.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "app/PlayerSettings.h"
#include "app/WindowZoom.h"
#include "game/BoardSettings.h"
#include "support/Translation.h"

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
  Page.Caption = _("Game");
  Page.Controls.push_back(MakeControl(TKind::GroupBox, "GroupBox1", _("&Rotation direction"), Bounds(8, 8, 209, 57)));
  TDialogControl Ccw = MakeControl(TKind::ToggleButton, "CounterClockwiseButton", "", Bounds(72, 28, 25, 25));
  Ccw.GroupIndex = 1;
  Ccw.Checked = true;  // pressed at load
  Ccw.Glyph = RotationGlyph(false);
  Page.Controls.push_back(Ccw);
  TDialogControl Cw = MakeControl(TKind::ToggleButton, "ClockwiseButton", "", Bounds(112, 28, 25, 25));
  Cw.GroupIndex = 1;
  Cw.Glyph = RotationGlyph(true);
  Page.Controls.push_back(Cw);
  TDialogControl Nastiness =
      MakeControl(TKind::RadioGroup, "SpeedFactorRadioGroup", _("&Nastiness"), Bounds(8, 72, 209, 89));
  Nastiness.Items = {_("&Normal"), _("T&urbo (for the fanatics)"), _("Too &fast (self torture!)")};
  Nastiness.ItemIndex = 0;
  Page.Controls.push_back(Nastiness);
  TDialogControl PauseLeft =
      MakeControl(TKind::CheckBox, "cbPauseWhenLeft", _("&Pause when the window is left"), Bounds(8, 168, 209, 17));
  PauseLeft.Checked = true;
  Page.Controls.push_back(PauseLeft);
  Page.Controls.push_back(
      MakeControl(TKind::CheckBox, "cbAskBeforeAbort", _("&Ask before Escape ends a game"), Bounds(8, 192, 209, 17)));
  return Page;
}

TDialogPage GraphicsPage() {
  TDialogPage Page;
  Page.Caption = _("Graphics");
  Page.Controls.push_back(
      MakeControl(TKind::CheckBox, "cbShowGridLines", _("Show grid &lines"), Bounds(8, 8, 153, 17)));
  Page.Controls.push_back(
      MakeControl(TKind::CheckBox, "cbShowLandingSpot", _("Show landing s&pot"), Bounds(8, 32, 153, 17)));
  Page.Controls.push_back(MakeControl(TKind::CheckBox, "cbBrickSymbols",
                                      _("Brick s&ymbols (tell bricks apart without colour)"), Bounds(8, 56, 209, 17)));
  Page.Controls.push_back(
      MakeControl(TKind::CheckBox, "cbCalmScreen", _("&Calm screen (no shaking)"), Bounds(8, 80, 209, 17)));
  TDialogControl Zoom = MakeControl(TKind::DropDownList, "WindowZoomList", _("&Window size"), Bounds(8, 108, 209, 21));
  Page.Controls.push_back(Zoom);
  return Page;
}

TDialogPage AudioPage() {
  TDialogPage Page;
  Page.Caption = _("Audio");
  TDialogControl Sound =
      MakeControl(TKind::CheckBox, "cbSoundEffectEnabled", _("Sound &effects"), Bounds(8, 8, 153, 17));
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

// One row per board command: its name and its three key entries, then a line for
// what the page has to say and the button that brings the game's own keys back.
TDialogPage KeysPage() {
  TDialogPage Page;
  Page.Caption = _("Keys");
  for (int A = 0; A < BoardActionCount; ++A) {
    const auto Action = static_cast<TBoardAction>(A);
    const int Top = 8 + 26 * A;
    TDialogControl Caption = MakeControl(TKind::Label, "KeyLabel" + ActionSettingName(Action), ActionCaption(Action),
                                         Bounds(8, Top, 84, 21));
    Page.Controls.push_back(Caption);
    for (int Slot = 0; Slot < KeysPerAction; ++Slot)
      Page.Controls.push_back(MakeControl(TKind::KeyEntry, TOptionsForm::KeyEntryName(Action, Slot), "",
                                          Bounds(96 + 50 * Slot, Top, 48, 21)));
  }
  Page.Controls.push_back(MakeControl(TKind::Label, "KeysMessage", "", Bounds(8, 168, 228, 34)));
  Page.Controls.push_back(MakeControl(TKind::Button, "DefaultKeysButton", _("&Default keys"), Bounds(8, 208, 100, 25)));
  // Held moves repeat as the desktop repeats keys, or at a pace of the game's own.
  Page.Controls.push_back(MakeControl(TKind::CheckBox, "cbOwnRepeat", _("Game's &own repeat for held moves"),
                                      Bounds(8, 240, 228, 17)));
  Page.Controls.push_back(MakeControl(TKind::DropDownList, "RepeatDelayList", _("Repeat &after"), Bounds(8, 264, 228, 21)));
  Page.Controls.push_back(MakeControl(TKind::DropDownList, "RepeatIntervalList", _("Then &every"), Bounds(8, 290, 228, 21)));
  return Page;
}

// The milliseconds a repeat list offers: its choices, and Current among them when it
// is none of them (a value from the settings file), in order.
std::vector<int> MsChoices(std::vector<int> Choices, int Current) {
  if (std::find(Choices.begin(), Choices.end(), Current) == Choices.end()) {
    Choices.push_back(Current);
    std::sort(Choices.begin(), Choices.end());
  }
  return Choices;
}

void ShowMs(TDialogControl& List, const std::vector<int>& Choices, int Current) {
  List.Items.clear();
  for (int Ms : Choices) List.Items.push_back(FillIn(_("%1 ms"), {std::to_string(Ms)}));
  List.ItemIndex = static_cast<int>(std::find(Choices.begin(), Choices.end(), Current) - Choices.begin());
}

int ChosenMs(const TDialogControl& List, const std::vector<int>& Choices, int Current) {
  return List.ItemIndex >= 0 && List.ItemIndex < static_cast<int>(Choices.size()) ? Choices[List.ItemIndex] : Current;
}

}  // namespace

TOptionsForm::TOptionsForm(TComponent* AOwner) : TForm(AOwner) {
  Name = "OptionsForm";
  SetCaption(_("Options"));
  SetClientSize(244, 300);
  Position = TPosition::ScreenCenter;
  Font.Name = "MS Sans Serif";
  Font.Height = 11;
  BuildModel();
  Loaded();
}

void TOptionsForm::BuildModel() {
  FModel.Name = "OptionsForm";
  FModel.Caption = _("Options");
  FModel.ClientWidth = 244;
  FModel.ClientHeight = 300;
  FModel.Pages = {GamePage(), GraphicsPage(), AudioPage(), KeysPage()};
  FModel.OnKeyChosen = [this](TDialogControl& Entry, int Key) { ChooseKey(Entry, Key); };
  Control("DefaultKeysButton").OnClick = [this] {
    ShowKeys(TKeyBindings::Defaults());
    Control("KeysMessage").Caption = _("The game's own keys are back.");
  };
  FModel.OkCaption = _("OK");
  FModel.CancelCaption = _("Cancel");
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
  const TPlayerSettings& S = PlayerSettings();
  const TGameSettings& G = S.Game;
  Control("ClockwiseButton").Checked = G.RotationDirectionClockwise;
  Control("CounterClockwiseButton").Checked = !G.RotationDirectionClockwise;
  // A stored speed above the last choice selects the last choice.
  Control("SpeedFactorRadioGroup").ItemIndex = G.Speed > 2 ? 2 : G.Speed;
  Control("cbShowLandingSpot").Checked = G.ShowLandingSpot;
  Control("cbShowGridLines").Checked = G.ShowGridLines;
  Control("cbSoundEffectEnabled").Checked = G.SoundEffectEnabled;
  Control("cbMIDIMusicEnabled").Checked = S.MIDIMusicEnabled;
  Control("cbGameMusicEnabled").Checked = S.GameMusicEnabled;
  // The music list has no entries, so no entry can be selected.
  TDialogControl& MusicList = Control("DropDownList_GameMusicName");
  MusicList.ItemIndex =
      S.GameMusicNo >= 0 && S.GameMusicNo < static_cast<int>(MusicList.Items.size()) ? S.GameMusicNo : -1;
  Control("cbPauseWhenLeft").Checked = S.PauseWhenLeft;
  Control("cbBrickSymbols").Checked = G.BrickSymbols;
  Control("cbCalmScreen").Checked = S.CalmScreen;
  // Only the zooms this screen can show are offered; a remembered zoom that no longer
  // fits (a smaller screen) shows as the largest that does.
  TDialogControl& Zoom = Control("WindowZoomList");
  Zoom.Items = {_("Automatic (largest that fits)")};
  const int Largest = LargestWindowZoom();
  for (int Z = 1; Z <= Largest; ++Z) Zoom.Items.push_back(FillIn(_("%1 x"), {std::to_string(Z)}));
  Zoom.ItemIndex = S.WindowZoom > Largest ? Largest : S.WindowZoom;
  Control("cbAskBeforeAbort").Checked = S.Input.AskBeforeAbort;
  Control("cbOwnRepeat").Checked = S.Input.OwnRepeat;
  ShowMs(Control("RepeatDelayList"), MsChoices(RepeatDelayChoices(), S.Input.RepeatDelay), S.Input.RepeatDelay);
  ShowMs(Control("RepeatIntervalList"), MsChoices(RepeatIntervalChoices(), S.Input.RepeatInterval),
         S.Input.RepeatInterval);
  ShowKeys(S.Keys);
  Control("KeysMessage").Caption = _("Click a key, then press the new one (Backspace: none).");
}

std::string TOptionsForm::KeyEntryName(TBoardAction Action, int Slot) {
  return "Key" + ActionSettingName(Action) + std::to_string(Slot + 1);
}

void TOptionsForm::ShowKeys(const TKeyBindings& Bindings) {
  for (int A = 0; A < BoardActionCount; ++A) {
    const auto Action = static_cast<TBoardAction>(A);
    for (int Slot = 0; Slot < KeysPerAction; ++Slot) {
      TDialogControl& Entry = Control(KeyEntryName(Action, Slot));
      Entry.Key = Bindings.KeysOf(Action)[Slot];
      Entry.KeyText = KeyName(static_cast<uint16_t>(Entry.Key));
    }
  }
}

TKeyBindings TOptionsForm::ShownKeys() {
  TKeyBindings Bindings;
  for (int A = 0; A < BoardActionCount; ++A)
    for (int Slot = 0; Slot < KeysPerAction; ++Slot)
      Bindings.Keys[A][Slot] = static_cast<uint16_t>(Control(KeyEntryName(static_cast<TBoardAction>(A), Slot)).Key);
  return Bindings;
}

std::optional<TBoardAction> TOptionsForm::ActionOfEntry(const TDialogControl& Entry) {
  for (int A = 0; A < BoardActionCount; ++A)
    for (int Slot = 0; Slot < KeysPerAction; ++Slot)
      if (Entry.Name == KeyEntryName(static_cast<TBoardAction>(A), Slot)) return static_cast<TBoardAction>(A);
  return std::nullopt;
}

void TOptionsForm::ChooseKey(TDialogControl& Entry, int Key) {
  TDialogControl& Message = Control("KeysMessage");
  const uint16_t Code = static_cast<uint16_t>(Key);
  if (Key != 0 && !KeyAssignable(Code)) {
    Message.Caption = FillIn(_("%1 cannot be used: the window keeps it for itself."), {KeyName(Code)});
    return;
  }
  const std::optional<TBoardAction> EntryAction = ActionOfEntry(Entry);
  if (Key != 0 && EntryAction) {
    // A key the menus need goes only to a command that leaves it to them off the board:
    // Pause on Enter would stop Enter starting a game or confirming a name.
    if (const std::string Refusal = KeyRefusal(*EntryAction, Code); !Refusal.empty()) {
      Message.Caption = Refusal;
      return;
    }
  }
  if (Key != 0 && Entry.Key != Key) {
    // A key steers one command only: taking it away from another would leave a
    // command the player did not mean to change without its key.
    const TKeyBindings Shown = ShownKeys();
    if (std::optional<TBoardAction> Owner = Shown.ActionFor(Code)) {
      Message.Caption = FillIn(_("Refused: %1 is already used for %2."), {KeyName(Code), ActionCaption(*Owner)});
      return;
    }
  }
  Entry.Key = Key;
  Entry.KeyText = KeyName(Code);
  Message.Caption = Key == 0 ? std::string(_("Key removed.")) : FillIn(_("%1 taken."), {KeyName(Code)});
}

void TOptionsForm::FormClose(bool Ok) {
  if (!Ok) return;
  // The dialog edits a copy of the settings and hands it back whole.
  TPlayerSettings S = PlayerSettings();
  TGameSettings& G = S.Game;
  G.RotationDirectionClockwise = Control("ClockwiseButton").Checked;
  int Selected = Control("SpeedFactorRadioGroup").ItemIndex;
  G.Speed = static_cast<uint8_t>(Selected < 0 ? 0 : Selected);
  G.ShowLandingSpot = Control("cbShowLandingSpot").Checked;
  G.ShowGridLines = Control("cbShowGridLines").Checked;
  G.SoundEffectEnabled = Control("cbSoundEffectEnabled").Checked;
  S.MIDIMusicEnabled = Control("cbMIDIMusicEnabled").Checked;
  S.GameMusicEnabled = Control("cbGameMusicEnabled").Checked;
  S.GameMusicNo = Control("DropDownList_GameMusicName").ItemIndex;
  S.PauseWhenLeft = Control("cbPauseWhenLeft").Checked;
  G.BrickSymbols = Control("cbBrickSymbols").Checked;
  S.CalmScreen = Control("cbCalmScreen").Checked;
  const int Zoom = Control("WindowZoomList").ItemIndex;
  if (Zoom >= 0 && Zoom <= MaxWindowZoom) S.WindowZoom = Zoom;
  S.Keys = ShownKeys();
  TInputOptions& Input = S.Input;
  Input.AskBeforeAbort = Control("cbAskBeforeAbort").Checked;
  Input.OwnRepeat = Control("cbOwnRepeat").Checked;
  Input.RepeatDelay = ChosenMs(Control("RepeatDelayList"), MsChoices(RepeatDelayChoices(), Input.RepeatDelay), Input.RepeatDelay);
  Input.RepeatInterval =
      ChosenMs(Control("RepeatIntervalList"), MsChoices(RepeatIntervalChoices(), Input.RepeatInterval), Input.RepeatInterval);
  PlayerSettings() = S;
  ApplyInputOptions(S.Input);
  ApplyBoardSettings();
  ApplyWindowZoom();
}
