// The link labels: what a click opens, the active colour while pressed, the "Copy"
// context menu, and the Help menu's two links.
#include "ScreensFixture.h"
#include "app/MainF.h"
#include "app/UrlLabel.h"
#include "gfx/GfxPanel.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

// Fixture for link-label tests: each test gets one fresh label on the main window and counts how
// often its OnClick runs.
class UrlLabelTest : public ScreensTest {
 protected:
  TUrlLabel* Label = nullptr;
  // Counts OnClick calls; the looping test resets it before each case so every case is expected to
  // fire exactly once.
  int Clicks = 0;

  void SetUp() override {
    ScreensTest::SetUp();
    // A visible label on the main window's panel, away from the start-menu entries.
    Label = new TUrlLabel(Main);
    Label->SetParent(Main->FramePanel());
    Label->SetBounds(10, 300, 150, 20);
    Label->SetCaption("Visit us");
    Label->OnClick = [this](TObject*) { ++Clicks; };
    // Lets the new label settle on the panel before any test queues mouse input at its position.
    Headless().ProcessMessages();
  }

  THeadlessWindow& Window() { return *THeadlessBackend::WindowOf(*Main); }
  // Turns a point inside the label into form coordinates by adding FormOrigin; for example, with
  // an origin of (10, 300), At(3, 3) gives (13, 303).
  TPoint At(int X, int Y) const {
    const TPoint O = Label->FormOrigin();
    return {O.X + X, O.Y + Y};
  }
};

TEST_F(UrlLabelTest, ItLooksLikeALink) {
  EXPECT_EQ(Label->Font.Color, clBlue);
  EXPECT_TRUE(Label->Font.Underline);
  EXPECT_EQ(Label->ActiveColor, clPurple);
  EXPECT_EQ(Label->Cursor(), crLinkHand);
  // The hand comes from the program's own cursors, into its slot.
  EXPECT_EQ(Headless().CursorShapes().count(crLinkHand), 1u);
}

// A URL of only whitespace counts as blank and the caption is opened instead; a URL with spaces
// around it is opened unchanged; OnClick runs even when nothing opens.
TEST_F(UrlLabelTest, AClickOpensTheUrlOrElseTheCaptionAndNothingWhenBothAreBlank) {
  const struct {
    std::string Url, Caption, Opened;  // "" for nothing opened
  } Cases[] = {
      {"https://kubelio.example.org/", "Visit us", "https://kubelio.example.org/"},
      {" mailto:a@b.example ", "Mail", " mailto:a@b.example "},  // opened as it stands
      {"", "/tmp/readme.txt", "/tmp/readme.txt"},
      {" \t\r\n", "notes.html", "notes.html"},
      {"", "  ", ""},
      {"\t", "", ""},
  };
  for (const auto& C : Cases) {
    // Clears the opened-URI record from the previous case, so each case checks only its own click.
    Headless().Reset();
    Clicks = 0;
    Label->URL = C.Url;
    Label->SetCaption(C.Caption);
    const TPoint P = At(3, 3);
    Headless().QueueClick(P.X, P.Y);
    Headless().ProcessMessages();
    EXPECT_EQ(Clicks, 1) << C.Caption;
    if (C.Opened.empty())
      EXPECT_TRUE(Headless().OpenedUris().empty()) << C.Caption;
    else
      EXPECT_EQ(Headless().OpenedUris(), std::vector<std::string>{C.Opened}) << C.Caption;
  }
}

TEST_F(UrlLabelTest, TheLeftButtonShowsTheActiveColourUntilReleasedAnywhere) {
  // A non-default colour shows that release restores the colour held before the press, not blue.
  Label->Font.Color = clYellow;
  const TPoint P = At(5, 5);
  Headless().QueueMouseDown(P.X, P.Y);
  Headless().ProcessMessages();
  EXPECT_EQ(Label->Font.Color, clPurple);
  // Released far away: no click, and the colour comes back all the same.
  Headless().QueueMouseMove(180, 20);
  Headless().QueueMouseUp(180, 20);
  Headless().ProcessMessages();
  EXPECT_EQ(Label->Font.Color, clYellow);
  EXPECT_EQ(Clicks, 0);
  EXPECT_TRUE(Headless().OpenedUris().empty());
}

// A right press and release neither recolours nor clicks; it opens a one-item popup where it was
// pressed.
TEST_F(UrlLabelTest, TheRightButtonOffersCopyWhichCopiesTheCaption) {
  Label->URL = "https://kubelio.example.org/";
  const TPoint P = At(7, 4);
  Headless().QueueMouseDown(P.X, P.Y, TMouseButton::Right);
  Headless().QueueMouseUp(P.X, P.Y, TMouseButton::Right);
  Headless().ProcessMessages();
  EXPECT_EQ(Label->Font.Color, clBlue);
  EXPECT_EQ(Clicks, 0);
  ASSERT_EQ(Window().Popups.size(), 1u);
  EXPECT_EQ(Window().Popups[0].X, P.X);
  EXPECT_EQ(Window().Popups[0].Y, P.Y);
  ASSERT_EQ(Label->PopupMenu().Items().size(), 1u);
  EXPECT_EQ(Label->PopupMenu().Items()[0]->Caption(), "Copy");
  EXPECT_TRUE(Window().ChoosePopupItem("Copy"));
  // Copy takes the caption even though a URL is set.
  EXPECT_EQ(Headless().ClipboardText(), "Visit us");
  EXPECT_TRUE(Headless().OpenedUris().empty());
}

// The Help entries open their links through labels that are hidden, disabled and not underlined.
TEST_F(UrlLabelTest, TheHelpMenuOpensTheHomePageAndTheMailThroughHiddenLabels) {
  for (const char* Name : {"INetLabel", "EMailLabel"}) {
    auto* Hidden = dynamic_cast<TUrlLabel*>(Main->FindComponent(Name));
    ASSERT_NE(Hidden, nullptr) << Name;
    EXPECT_FALSE(Hidden->Visible()) << Name;
    EXPECT_FALSE(Hidden->Enabled) << Name;
    EXPECT_FALSE(Hidden->Font.Underline) << Name;
  }
  Headless().QueueMenu("Help/Kubelio on the internet/Kubelio homesite");
  Headless().QueueMenu("Help/Kubelio on the internet/E-mail to vorlap");
  Headless().ProcessMessages();
  // The URIs appear in the order the two menu items were queued.
  EXPECT_EQ(Headless().OpenedUris(), (std::vector<std::string>{HomePageUrl, SupportMailUrl}));
  EXPECT_EQ(std::string(SupportMailUrl), "mailto:support@kubelio.example.org?subject=Kubelio");
  EXPECT_NE(std::string(HomePageUrl).find("/vorlap/Kubelio/Kubelio.htm"), std::string::npos);
}

}  // namespace
