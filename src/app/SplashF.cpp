/*
 * Builds the splash window in code, then drives it through panel, form and timer events.
 * FormCreate loads the picture and sizes the window. The panel's show event reveals the labels,
 * starts the timeout and lowers the frame rate. The panel's perform event sets FReady. A click, a
 * key or the timer then calls Dismiss, which sets FDone and hides the window. While any wipe is
 * active, a click or key only requests a skip. FormClose stops the panel's frames, the skip and
 * the timer.
 */
#include "app/SplashF.h"

#include "app/CommandLine.h"
#include "game/GameState.h"
#include "gfx/BitmapHelpers.h"
#include "gfx/GfxPanel.h"
#include "gfx/PictureToBitmap.h"
#include "gfx/Wiper.h"
#include "platform/FormBuilder.h"
#include "support/Host.h"
#include "support/SkipAndEscape.h"
#include "support/Translation.h"

#include <tuple>

namespace {

// The splash picture, a JPEG picture of the panel's size.
const char* const SplashPicture = "SPLASHBKG";

constexpr int PanelWidth = 256;
constexpr int PanelHeight = 112;
// Counted from when the panel's show event enables the timer, not from construction.
constexpr uint32_t TimeOutMs = 10000;

}  // namespace

TSplashScreen::TSplashScreen(TComponent* AOwner) : TForm(AOwner) {
  Name = "SplashScreen";
  // Window lists and task bars show the splash under the program's name.
  SetCaption(Application ? Application->Title : std::string("Kubelio"));
  SetBorderStyle(TBorderStyle::None);
  Position = TPosition::ScreenCenter;
  Color = clBlack;

  SplashPanel = Place<TGfxPanel>(this, this, "SplashPanel", 0, 0, PanelWidth, PanelHeight);
  SplashPanel->Color = clBlack;
  // Fast while the mosaic wipe runs; SplashPanelShow drops the rate to 15 afterwards.
  SplashPanel->SetFramesPerSec(72);
  SplashPanel->Wiper().WipeType = wtMosaic;
  SplashPanel->Wiper().BlockSize = 2;
  SplashPanel->Wiper().FrameCount = 36;
  SplashPanel->OnShow = [this](TObject* S) { SplashPanelShow(S); };
  SplashPanel->OnPerform = [this](TObject* S) { SplashPanelPerform(S); };
  SplashPanel->OnClick = [this](TObject* S) { SplashPanelClick(S); };

  SplashTimeOutTimer = new TTimer(this);
  SplashTimeOutTimer->Name = "SplashTimeOutTimer";
  // Left off here, so the timeout cannot end the splash before its picture has been shown.
  SplashTimeOutTimer->SetEnabled(false);
  SplashTimeOutTimer->SetInterval(TimeOutMs);
  SplashTimeOutTimer->SetOnTimer([this](TObject* S) { SplashTimeOutTimerTimer(S); });

  ReleaseNumberLabel = Place<TLabel>(this, SplashPanel, "ReleaseNumberLabel", 185, 31, 44, 16);
  ReleaseNumberLabel->AutoSize = false;
  ReleaseNumberLabel->SetFont(MakeFont("MS Sans Serif", 13, true, clBlack, true));
  ReleaseNumberLabel->Transparent = true;
  ReleaseNumberLabel->SetCaption(std::string("v. ") + ProgramVersion());
  ReleaseNumberLabel->SetVisible(false);
  // A click on the release number acts like one on the panel.
  ReleaseNumberLabel->OnClick = [this](TObject* S) { SplashPanelClick(S); };

  // The splash says that it waits for the player, who may otherwise wait for it.
  for (auto [Label, Name, Offset, Colour] : {std::tuple{&GoOnShadow, "GoOnShadow", 1, clBlack},
                                             std::tuple{&GoOnLabel, "GoOnLabel", 0, clWhite}}) {
    *Label = Place<TLabel>(this, SplashPanel, Name, Offset, PanelHeight - 15 + Offset, PanelWidth, 13);
    (*Label)->AutoSize = false;
    (*Label)->Alignment = TAlignment::Center;
    (*Label)->Transparent = true;
    (*Label)->SetFont(MakeFont("MS Sans Serif", 11, true, Colour));
    (*Label)->SetCaption(_("Click or press a key to go on"));
    (*Label)->SetVisible(false);
    (*Label)->OnClick = [this](TObject* S) { SplashPanelClick(S); };
  }

  OnShow = [this](TObject* S) { FormShow(S); };
  OnKeyDown = [this](TObject* S, uint16_t& Key, TShiftState Shift) { FormKeyDown(S, Key, Shift); };
  OnClose = [this](TObject* S) { FormClose(S); };
  OnCreate = [this](TObject* S) { FormCreate(S); };
  Loaded();
}

TSplashScreen::~TSplashScreen() {
  // The timer must not fire into a window that is going.
  SplashTimeOutTimer->SetEnabled(false);
}

void TSplashScreen::FormCreate(TObject*) {
  TBitmap Picture;
  try {
    // A bad or missing JPEG raises EJpegError, and the fallback keeps the window at full size.
    PictureToBitmap(Picture, SplashPicture);
  } catch (const EJpegError&) {
    // Without its picture the splash still shows its release number on black.
    Picture.SetSize(PanelWidth, PanelHeight, clBlack);
  }
  SplashPanel->SetPicture(Picture);
  // The window takes the panel's size, 256 by 112, so no border of the form shows.
  SetClientSize(SplashPanel->Width(), SplashPanel->Height());
  EnableSkip();
}

void TSplashScreen::FormShow(TObject*) {
  // A mosaic in 256 colours only flickers through the palette: the picture just shows.
  if (Is256ColorDisplay()) SplashPanel->Wiper().WipeType = wtNone;
}

void TSplashScreen::SplashPanelShow(TObject*) {
  ReleaseNumberLabel->Show();
  GoOnShadow->Show();
  GoOnLabel->Show();
  // The ten-second timeout starts here.
  SplashTimeOutTimer->SetEnabled(true);
  SplashPanel->SetFramesPerSec(15);
}

void TSplashScreen::SplashPanelPerform(TObject*) { FReady = true; }

void TSplashScreen::Dismiss() {
  FDone = true;
  Hide();
  // Pending paints of other forms are done now, rather than waiting for start-up to go on.
  if (Application) Application->PaintPendingForms();
}

void TSplashScreen::SplashPanelClick(TObject*) {
  if (AnyWipeActive()) {
    // The click only finishes the wipe.
    RequestSkip();
    return;
  }
  // Before FReady, a click outside a wipe does nothing.
  if (FReady) Dismiss();
}

void TSplashScreen::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
  if (AnyWipeActive()) {
    RequestSkip();
    return;
  }
  // The wipe check comes first, so during a wipe Escape also only ends the wipe.
  if (Key == VK_ESCAPE) {
    host::Host().Terminate();
    return;
  }
  if (FReady) Dismiss();
}

void TSplashScreen::SplashTimeOutTimerTimer(TObject*) {
  // Dismiss leaves the timer running; it is turned off here so that it fires only once.
  SplashTimeOutTimer->SetEnabled(false);
  Dismiss();
}

void TSplashScreen::FormClose(TObject*) {
  // A rate of 0, a cleared skip and a stopped timer mean nothing of the splash runs after it
  // closes.
  SplashPanel->SetFramesPerSec(0);
  ClearSkip();
  SplashTimeOutTimer->SetEnabled(false);
}
