#pragma once
// The splash screen: a borderless picture window in the middle of the screen, shown
// while the other windows are made at start-up. Its picture comes in with a mosaic
// wipe, the release number appears, and it goes away on a click, a key or after ten
// seconds. Escape ends the program instead. Start-up waits until it is Done and then
// closes and frees the window.
#include "platform/Controls.h"

class TGfxPanel;

class TSplashScreen : public TForm {
 public:
  explicit TSplashScreen(TComponent* AOwner);
  ~TSplashScreen() override;

  TGfxPanel* SplashPanel = nullptr;
  TTimer* SplashTimeOutTimer = nullptr;
  TLabel* ReleaseNumberLabel = nullptr;
  // "Click or press a key to go on", under the picture once it is in, with its shadow.
  TLabel* GoOnLabel = nullptr;
  TLabel* GoOnShadow = nullptr;

  // The panel has shown its first frame; until then clicks and ordinary keys do nothing.
  bool Ready() const { return FReady; }

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void SplashPanelShow(TObject* Sender);
  void SplashPanelPerform(TObject* Sender);
  void SplashPanelClick(TObject* Sender);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void SplashTimeOutTimerTimer(TObject* Sender);
  void FormClose(TObject* Sender);
  void FormPaint(TObject* Sender) { (void)Sender; }

  // Done is set and the window hidden at once.
  void Dismiss();
  // The splash has been dismissed.
  bool Done() const { return FDone; }

 private:
  bool FReady = false;
  bool FDone = false;
};
