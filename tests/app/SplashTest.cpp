// The splash screen in the real start-up: its wipe, its release number, what clicks and
// keys do while it wipes and afterwards, its time-out, and Escape ending the program.
#include <filesystem>
#include <typeinfo>

#include "ProgramFixture.h"
#include "app/AppState.h"
#include "app/OptionsF.h"
#include "app/SplashF.h"
#include "app/TextScreenForm.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/Wiper.h"

namespace {

TSplashScreen* Splash() {
  if (!Application) return nullptr;
  for (TForm* Form : Application->Forms())
    if (auto* S = dynamic_cast<TSplashScreen*>(Form)) return S;
  return nullptr;
}

bool SplashUp() { return Splash() && Splash()->Visible(); }
bool MenuUp() { return MainForm && MainForm->Visible(); }

class SplashTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ClickSplashAway = false;
  }
  // The splash's panel, seen from the main window's size: a click in the middle.
  void ClickSplash() {
    TSplashScreen* S = Splash();
    ASSERT_NE(S, nullptr);
    S->HandleMouseDown(TMouseButton::Left, ssLeft, 128, 56);
    S->HandleMouseUp(TMouseButton::Left, 0, 128, 56);
  }
};

TEST_F(SplashTest, ItComesFirstAndTheOtherWindowsAreMadeBehindIt) {
  bool Checked = false;
  At(200, [&] {
    Checked = true;
    const auto& Forms = Application->Forms();
    ASSERT_EQ(Forms.size(), 8u);
    EXPECT_EQ(typeid(*Forms[0]), typeid(TSplashScreen));
    EXPECT_EQ(typeid(*Forms[1]), typeid(TMainForm));
    EXPECT_EQ(typeid(*Forms[2]), typeid(TVorlapMMForm));
    EXPECT_EQ(typeid(*Forms[3]), typeid(TShowForm));
    EXPECT_EQ(typeid(*Forms[4]), typeid(TGameLogicForm));
    EXPECT_EQ(typeid(*Forms[5]), typeid(TGameForm));
    EXPECT_EQ(typeid(*Forms[6]), typeid(TDemoForm));
    EXPECT_EQ(typeid(*Forms[7]), typeid(TOptionsForm));
    EXPECT_EQ(Application->MainForm(), Forms[1]);
    TSplashScreen* S = Splash();
    EXPECT_TRUE(S->Visible());
    EXPECT_EQ(S->BorderStyle(), TBorderStyle::None);
    EXPECT_EQ(S->ClientWidth(), 256);
    EXPECT_EQ(S->ClientHeight(), 112);
    EXPECT_EQ(S->SplashPanel->Wiper().WipeType, wtMosaic);
    // The main window waits behind the splash.
    EXPECT_FALSE(MainForm->Visible());
    EXPECT_FALSE(S->Done());
    // The screens and the recorder are joined to the main window.
    EXPECT_TRUE(MainForm->Runs().HasScreens());
    EXPECT_TRUE(MainForm->Runs().HasRecorder());
    EXPECT_EQ(ShowForm->ScoreList, MainForm->ScoreList.get());
  });
  KeyAt(3000, VK_SPACE);
  At(3500, [] {
    EXPECT_EQ(Splash(), nullptr);
    EXPECT_TRUE(MenuUp());
    EXPECT_TRUE(MainForm->DemoItem->Enabled());
    EXPECT_TRUE(MainForm->ShowCreditsItem->Enabled());
    EXPECT_TRUE(MainForm->WWW1->Enabled());
    EXPECT_FALSE(MainForm->ReplayItem->Enabled());
  });
  CloseAt(4000);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Checked);
}

TEST_F(SplashTest, WithoutInputItGoesTenSecondsAfterItsPictureShowed) {
  At(1000, [] {
    // Revealed: the release number shows, the time-out runs, 15 frames a second.
    TSplashScreen* S = Splash();
    ASSERT_NE(S, nullptr);
    EXPECT_FALSE(AnyWipeActive());
    EXPECT_TRUE(S->ReleaseNumberLabel->Visible());
    EXPECT_EQ(S->ReleaseNumberLabel->Caption(), "v. 3.1");
    // Window lists show the splash under the program's name.
    EXPECT_EQ(S->Caption(), "Kubelio");
    EXPECT_TRUE(S->SplashTimeOutTimer->Enabled());
    EXPECT_EQ(S->SplashPanel->FramesPerSec(), 15);
    EXPECT_TRUE(S->Ready());
  });
  // The mosaic takes 36 frames at 72 a second, half a second.
  At(10400, [] { EXPECT_TRUE(SplashUp()); });
  At(10700, [] {
    EXPECT_FALSE(SplashUp());
    EXPECT_TRUE(MenuUp());
    EXPECT_EQ(Splash(), nullptr);  // dismissed, closed and freed
  });
  CloseAt(11000);
  EXPECT_EQ(Run(), 0);
}

TEST_F(SplashTest, KeysAndClicksDuringTheWipeOnlyFinishIt) {
  KeyAt(100, 'A');
  At(150, [] {
    EXPECT_FALSE(AnyWipeActive());
    EXPECT_TRUE(SplashUp());
    // The key went to the splash, not to the main window's typed codes.
    EXPECT_EQ(MainForm->TypedCodes().Count(), 0);
  });
  At(5000, [] { EXPECT_TRUE(SplashUp()); });
  CloseAt(12000);
  EXPECT_EQ(Run(), 0);

  // Escape during the wipe does not end the program either (a fresh start).
  Headless.Reset();
  Headless.SetExecutablePath(ProgramFolder + "kubelio");
  const uint32_t Start = Now();
  Headless.QueueKey(VK_ESCAPE, 0, Start + 100);
  Headless.QueueCall([] { EXPECT_TRUE(SplashUp()); }, Start + 2000);
  Headless.QueueCall([this] { ClickSplash(); }, Start + 3000);
  Headless.QueueCall([] { EXPECT_TRUE(MenuUp()); }, Start + 3500);
  Headless.QueueCall([] { MainForm->HandleCloseRequest(); }, Start + 4000);
  EXPECT_EQ(Run(), 0);
}

TEST_F(SplashTest, EscapeAfterTheWipeEndsTheProgramAndTheSettingsAreSaved) {
  bool MenuSeen = false;
  KeyAt(2000, VK_ESCAPE);
  // Should the program run on, the test closes it.
  At(20000, [&] {
    MenuSeen = true;
    if (MainForm) MainForm->HandleCloseRequest();
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(MenuSeen);
  EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

TEST_F(SplashTest, AClickGoesOnlyOnceThePictureHasShownAFrame) {
  At(510, [this] {
    // The mosaic has just ended, the first frame is yet to come.
    TSplashScreen* S = Splash();
    ASSERT_NE(S, nullptr);
    EXPECT_FALSE(AnyWipeActive());
    EXPECT_FALSE(S->Ready());
    ClickSplash();
    EXPECT_TRUE(SplashUp());
  });
  At(1000, [this] {
    ClickSplash();
    EXPECT_FALSE(SplashUp());
  });
  At(1500, [] { EXPECT_TRUE(MenuUp()); });
  CloseAt(2000);
  EXPECT_EQ(Run(), 0);
}

TEST_F(SplashTest, On256ColoursThePictureShowsWithoutTheMosaic) {
  Headless.SetDisplayDepth(8);
  Headless.QueueAnswer(host::TMsgResult::Yes);
  At(30, [] {
    TSplashScreen* S = Splash();
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->SplashPanel->Wiper().WipeType, wtNone);
    EXPECT_FALSE(AnyWipeActive());
    EXPECT_TRUE(S->ReleaseNumberLabel->Visible());
  });
  CloseAt(11000);
  EXPECT_EQ(Run(), 0);
}

}  // namespace
