// Message boxes and model dialogs, answered by a timer as a user would answer them,
// while a frame timer keeps ticking.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GtkTestUtils.h"
#include "platform/Controls.h"
#include "platform/gtk/GtkDialogs.h"
#include "platform/gtk/GtkTickWorker.h"

namespace {

// Collects the texts of every button in the dialog that has a text label, in the order AllWidgets
// gives them; buttons without a label are skipped.
std::vector<std::string> ButtonLabels(GtkWidget* Dialog) {
  std::vector<std::string> Labels;
  for (GtkWidget* W : AllWidgets(Dialog)) {
    if (GTK_IS_BUTTON(W) && gtk_button_get_label(GTK_BUTTON(W))) Labels.emplace_back(gtk_button_get_label(GTK_BUTTON(W)));
  }
  return Labels;
}

}  // namespace

TEST(MessageBox, ShowsCaptionTextAndButtonsWhileTheFramesGoOn) {
  int Ticks = 0;
  // The worker ticks on its own while the box is open; the test checks that the box's loop keeps
  // those ticks coming.
  TGtkTickWorker Worker([&] { ++Ticks; });
  Worker.SetInterval(5);
  Worker.Resume();
  int TicksWhileOpen = -1;
  std::string Title, Text;
  std::vector<std::string> Buttons;
  AnswerWhenShown(GTK_TYPE_MESSAGE_DIALOG, [&](GtkWidget* Dialog) {
    // Let the box stay open for a while, as a user reading it would: the frames go
    // on meanwhile (waited for rather than counted over a fixed time, which a busy
    // machine may not give them).
    const int AtOpen = Ticks;
    // Counts three ticks from the moment the box showed, however long a busy machine takes to
    // deliver them.
    PumpUntil([&] { return Ticks - AtOpen >= 3; });
    TicksWhileOpen = Ticks - AtOpen;
    Title = gtk_window_get_title(GTK_WINDOW(Dialog));
    gchar* Shown = nullptr;
    g_object_get(Dialog, "text", &Shown, nullptr);
    // g_object_get hands back a string that must be freed; a null text is kept as an empty string.
    Text = Shown ? Shown : "";
    g_free(Shown);
    Buttons = ButtonLabels(Dialog);
    gtk_dialog_response(GTK_DIALOG(Dialog), GTK_RESPONSE_YES);
  });
  // The text ends in a line break, but the expected shown text below has none, so the box shows it
  // without the trailing line break.
  const host::TMsgResult Result = host::Host().MessageBox(
      "Information", "Precondition violated in: TvorlapMMForm.BackToWindow. Continue?\r\n", host::TMsgButtons::YesNo,
      host::TMsgIcon::Information);
  EXPECT_EQ(Result, host::TMsgResult::Yes);
  EXPECT_EQ(Title, "Information");
  EXPECT_EQ(Text, "Precondition violated in: TvorlapMMForm.BackToWindow. Continue?");
  // GTK labels carry underscores that mark their mnemonic letters.
  EXPECT_EQ(Buttons, (std::vector<std::string>{"_Yes", "_No"}));
  EXPECT_GE(TicksWhileOpen, 3);
}

TEST(MessageBox, ClosingTheBoxGivesTheAnswerThatChangesNothing) {
  // Each case gives the button set, the response the timer sends, and the result the call must
  // return; a close by the window box yields OK, No or Abort, depending on the buttons.
  const struct {
    host::TMsgButtons Buttons;
    int Response;
    host::TMsgResult Expected;
  } Cases[] = {
      {host::TMsgButtons::OK, GTK_RESPONSE_DELETE_EVENT, host::TMsgResult::OK},
      {host::TMsgButtons::YesNo, GTK_RESPONSE_DELETE_EVENT, host::TMsgResult::No},
      {host::TMsgButtons::YesNo, GTK_RESPONSE_NO, host::TMsgResult::No},
      {host::TMsgButtons::OKAbort, GTK_RESPONSE_DELETE_EVENT, host::TMsgResult::Abort},
      {host::TMsgButtons::OKAbort, GTK_RESPONSE_OK, host::TMsgResult::OK},
  };
  for (const auto& Case : Cases) {
    // Armed again before each call, since MessageBox blocks until the timer answers.
    AnswerWhenShown(GTK_TYPE_MESSAGE_DIALOG,
                    [&](GtkWidget* Dialog) { gtk_dialog_response(GTK_DIALOG(Dialog), Case.Response); });
    EXPECT_EQ(host::Host().MessageBox("Confirm", "Try again?", Case.Buttons, host::TMsgIcon::Warning), Case.Expected)
        << Case.Response;
  }
  // The Abort button itself.
  AnswerWhenShown(GTK_TYPE_MESSAGE_DIALOG, [](GtkWidget* Dialog) {
    // Clicks the button itself instead of sending a response, so the Abort button's own response
    // must map to Abort.
    gtk_button_clicked(GTK_BUTTON(FindButton(Dialog, "_Abort")));
  });
  EXPECT_EQ(host::Host().MessageBox("Confirm", "Try again?", host::TMsgButtons::OKAbort, host::TMsgIcon::None),
            host::TMsgResult::Abort);
}

namespace {

using TKind = TDialogControl::TKind;

// Same as the layout tests' helper, with a caption added.
TDialogControl Make(TKind Kind, const std::string& Name, const std::string& Caption, TRect Bounds,
                    bool Visible = true) {
  TDialogControl C;
  C.Kind = Kind;
  C.Name = Name;
  C.Caption = Caption;
  C.Bounds = Bounds;
  C.Visible = Visible;
  return C;
}

// A dialog laid out as the options dialog is.
TDialogModel OptionsModel() {
  // Three pages; the landing spot check box is hidden, and the GameMusic group box is hidden, so
  // its visible check box, list and button should not appear either.
  TDialogModel Model;
  Model.Name = "OptionsForm";
  Model.Caption = "Options";
  Model.ClientWidth = 244;
  Model.ClientHeight = 300;
  TDialogPage Game{"Game", {}};
  Game.Controls.push_back(Make(TKind::GroupBox, "GroupBox1", "&Rotation direction", Bounds(8, 8, 210, 60)));
  TDialogControl Counter = Make(TKind::ToggleButton, "CounterClockwiseButton", "", Bounds(60, 28, 25, 25));
  // Both toggles share group index 1, so pressing one releases the other, as ChangeEverything
  // checks.
  Counter.GroupIndex = 1;
  Counter.Checked = true;
  Counter.Glyph = TBitmap(16, 16, clBlue);
  TDialogControl Clockwise = Make(TKind::ToggleButton, "ClockwiseButton", "", Bounds(120, 28, 25, 25));
  Clockwise.GroupIndex = 1;
  Clockwise.Glyph = TBitmap(16, 16, clRed);
  Game.Controls.push_back(Counter);
  Game.Controls.push_back(Clockwise);
  TDialogControl Nastiness = Make(TKind::RadioGroup, "SpeedFactorRadioGroup", "&Nastiness", Bounds(8, 76, 210, 90));
  // Ampersands mark mnemonics: buttons show them as underscores ("T_urbo ...") and the plain
  // labels drop them ("Normal").
  Nastiness.Items = {"&Normal", "T&urbo (for the fanatics)", "Too &fast (self torture!)"};
  Nastiness.ItemIndex = 0;
  Game.Controls.push_back(Nastiness);
  TDialogPage Graphics{"Graphics", {}};
  Graphics.Controls.push_back(Make(TKind::CheckBox, "cbShowGridLines", "Show grid &lines", Bounds(8, 8, 150, 17)));
  Graphics.Controls.push_back(
      Make(TKind::CheckBox, "cbShowLandingSpot", "Show landing spot", Bounds(8, 30, 150, 17), false));
  TDialogPage Audio{"Audio", {}};
  TDialogControl Sound = Make(TKind::CheckBox, "cbSoundEffectEnabled", "Sound &effects", Bounds(8, 8, 150, 17));
  Sound.Checked = true;
  Audio.Controls.push_back(Sound);
  Audio.Controls.push_back(Make(TKind::GroupBox, "GroupBox3", "Gamemusic", Bounds(8, 40, 210, 100), false));
  Audio.Controls.push_back(Make(TKind::CheckBox, "cbGameMusicEnabled", "Enabled", Bounds(16, 60, 100, 17)));
  Audio.Controls.push_back(Make(TKind::DropDownList, "DropDownList_GameMusicName", "", Bounds(16, 84, 150, 21)));
  Audio.Controls.push_back(Make(TKind::Button, "Button2", "Test", Bounds(16, 110, 60, 21)));
  Model.Pages = {Game, Graphics, Audio};
  return Model;
}

// Presses Clockwise (and tries to release it again), picks Turbo and turns grid lines on.
void ChangeEverything(GtkWidget* Dialog) {
  GtkWidget* Clockwise = FindButton(Dialog, "Clockwise");
  // The toggles have no caption in the model; the dialog gives them these texts.
  GtkWidget* Counter = FindButton(Dialog, "Counter clockwise");
  ASSERT_TRUE(Clockwise && Counter);
  gtk_button_clicked(GTK_BUTTON(Clockwise));
  EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Clockwise)));
  EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Counter)));
  // Clicking the pressed button of a group a second time does not release it.
  gtk_button_clicked(GTK_BUTTON(Clockwise));  // one of the two stays pressed
  EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Clockwise)));
  gtk_button_clicked(GTK_BUTTON(FindButton(Dialog, "T_urbo (for the fanatics)")));
  gtk_button_clicked(GTK_BUTTON(FindButton(Dialog, "Show grid _lines")));
}

}  // namespace

TEST(ModelDialog, ShowsThePagesWithoutTheHiddenControlsAndWritesBackOnOk) {
  TDialogModel Model = OptionsModel();
  std::vector<std::string> Labels;
  // Answered when the model dialog is shown, from inside RunDialog's own loop.
  AnswerWhenShown(GTK_TYPE_DIALOG, [&](GtkWidget* Dialog) {
    Labels = LabelTexts(Dialog);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(Dialog)), "Options");
    // Hidden controls, and the visible ones within a hidden group box, get no widget at all.
    EXPECT_EQ(FindButton(Dialog, "Show landing spot"), nullptr);
    EXPECT_EQ(FindButton(Dialog, "Enabled"), nullptr);
    EXPECT_EQ(FindButton(Dialog, "Test"), nullptr);
    ChangeEverything(Dialog);
    gtk_button_clicked(GTK_BUTTON(FindButton(Dialog, "OK")));
  });
  // RunDialog returns true on OK and writes the widgets' states back into Model.
  ASSERT_TRUE(Backend().RunDialog(Model));
  for (const char* Expected : {"Game", "Graphics", "Audio", "Rotation direction", "Nastiness", "Normal"}) {
    EXPECT_NE(std::find(Labels.begin(), Labels.end(), Expected), Labels.end()) << Expected;
  }
  // The hidden group box's caption is not shown.
  EXPECT_EQ(std::find(Labels.begin(), Labels.end(), "Gamemusic"), Labels.end());
  EXPECT_TRUE(Model.Find("ClockwiseButton")->Checked);
  EXPECT_FALSE(Model.Find("CounterClockwiseButton")->Checked);
  EXPECT_EQ(Model.Find("SpeedFactorRadioGroup")->ItemIndex, 1);
  EXPECT_TRUE(Model.Find("cbShowGridLines")->Checked);
  // A value the user left alone keeps what the model had.
  EXPECT_TRUE(Model.Find("cbSoundEffectEnabled")->Checked);
}

TEST(ModelDialog, CancelAndTheCloseBoxChangeNothing) {
  // Cancel and the close box must both return false and leave every value as OptionsModel built
  // it, even after ChangeEverything ran.
  for (const int Response : {GTK_RESPONSE_CANCEL, GTK_RESPONSE_DELETE_EVENT}) {
    TDialogModel Model = OptionsModel();
    AnswerWhenShown(GTK_TYPE_DIALOG, [&](GtkWidget* Dialog) {
      ChangeEverything(Dialog);
      gtk_dialog_response(GTK_DIALOG(Dialog), Response);
    });
    // Each pass builds a fresh model, so the previous pass cannot affect this one.
    EXPECT_FALSE(Backend().RunDialog(Model));
    EXPECT_FALSE(Model.Find("ClockwiseButton")->Checked);
    EXPECT_TRUE(Model.Find("CounterClockwiseButton")->Checked);
    EXPECT_EQ(Model.Find("SpeedFactorRadioGroup")->ItemIndex, 0);
    EXPECT_FALSE(Model.Find("cbShowGridLines")->Checked);
  }
}

TEST(ModelDialog, EnterOnACheckBoxClosesWithOk) {
  TDialogModel Model = OptionsModel();
  AnswerWhenShown(GTK_TYPE_DIALOG, [&](GtkWidget* Dialog) {
    for (GtkWidget* W : AllWidgets(Dialog)) {
      // Page 1 is Graphics, where the check box lives; it must be on the shown page to take the
      // focus.
      if (GTK_IS_NOTEBOOK(W)) gtk_notebook_set_current_page(GTK_NOTEBOOK(W), 1);
    }
    GtkWidget* Grid = FindButton(Dialog, "Show grid _lines");
    gtk_widget_grab_focus(Grid);
    EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(Dialog)), Grid);
    // Return on the focused check box closes the dialog as OK, since RunDialog returns true below.
    SendKeyPress(Dialog, GDK_KEY_Return);
  });
  EXPECT_TRUE(Backend().RunDialog(Model));
  EXPECT_FALSE(Model.Find("cbShowGridLines")->Checked);  // Enter did not toggle it
}
