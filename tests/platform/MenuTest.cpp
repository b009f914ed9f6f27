// Menus: items found by caption path or name, radio groups, change notification to
// the window, and clicks from the script that respect the enabled states.
#include "HeadlessFixture.h"

namespace {

// Each test gets a fresh form with a menu tree: Game holds New and a separator, and Options holds
// the Gametype submenu (Speed, Time) and Fancy. Members initialise in declaration order, so Form,
// Menu and Clicked exist before the items below are built.
class MenuTest : public HeadlessTest {
 protected:
  TTestForm Form;
  TMainMenu* Menu = new TMainMenu(Form.Form.get());
  std::vector<std::string> Clicked;

  // Each item is owned by the form, so it is freed with it. Its click handler appends the item's
  // Name to Clicked, so tests see which items ran and in what order.
  TMenuItem* Item(TMenuItem* Parent, const std::string& Name, const std::string& Caption) {
    auto* I = new TMenuItem(Form.Form.get());
    I->Name = Name;
    I->SetCaption(Caption);
    I->OnClick = [this, Name](TObject*) { Clicked.push_back(Name); };
    Parent->Add(I);
    return I;
  }

  // Parents are declared before their children, so each Item call adds to an item that already
  // exists.
  TMenuItem* Game = Item(Menu->Items(), "Game1", "&Game");
  TMenuItem* New = Item(Game, "NewGameItem", "&New");
  TMenuItem* Sep = Item(Game, "N3", "-");
  TMenuItem* Options = Item(Menu->Items(), "Options1", "&Options");
  TMenuItem* Type = Item(Options, "GametypeItem", "&Gametype");
  TMenuItem* Speed = Item(Type, "SpeedItem", "&Speed");
  TMenuItem* Time = Item(Type, "TimeItem", "&Time");
  // "&&" stands for a literal ampersand and "&R" marks the accelerator. The case "Options/Rock &
  // Roll..." shows that lookup matches the caption with these marks removed.
  TMenuItem* Fancy = Item(Options, "FancyItem", "Rock && &Roll...");

  void SetUp() override {
    HeadlessTest::SetUp();
    // Speed and Time form radio group 1, so checking one unchecks the other.
    for (TMenuItem* I : {Speed, Time}) {
      I->RadioItem = true;
      I->GroupIndex = 1;
    }
    Form->SetMenu(Menu);
  }
};

TEST_F(MenuTest, ItemsAreFoundByCaptionPathOrByName) {
  struct TCase {
    std::string Key;
    TMenuItem* Expected;
  };
  // A key is a path of captions without accelerator marks, or an item name. A right caption under
  // the wrong parent, captions still holding "&", and the empty key all give null.
  for (const TCase& C : std::vector<TCase>{{"Game/New", New},
                                           {"Options/Gametype/Time", Time},
                                           {"Options/Rock & Roll...", Fancy},
                                           {"TimeItem", Time},
                                           {"Game", Game},
                                           {"Game/Time", nullptr},
                                           {"&Game/&New", nullptr},
                                           {"", nullptr}}) {
    EXPECT_EQ(Menu->Items()->Find(C.Key), C.Expected) << C.Key;
  }
  EXPECT_TRUE(Sep->IsSeparator());
  EXPECT_EQ(Time->ParentItem(), Type);
}

TEST_F(MenuTest, CheckingARadioItemUnchecksItsGroupAndTellsTheWindow) {
  EXPECT_EQ(THeadlessBackend::WindowOf(*Form)->Menu, Menu);
  const int Before = Form.Window().MenuChanges;
  Speed->SetChecked(true);
  Time->SetChecked(true);
  EXPECT_FALSE(Speed->Checked());
  EXPECT_TRUE(Time->Checked());
  New->SetEnabled(false);
  New->SetEnabled(false);  // no change, no notice
  // These calls give three notices in all; the repeated disable adds none.
  EXPECT_EQ(Form.Window().MenuChanges, Before + 3);
}

TEST_F(MenuTest, ScriptedClicksReachOnlyEnabledVisibleItems) {
  Headless.QueueMenu("Game/New");
  Headless.QueueMenu("SpeedItem");
  Headless.ProcessMessages();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"NewGameItem", "SpeedItem"}));
  Clicked.clear();
  New->SetEnabled(false);
  // Time stays enabled itself, yet its click is dropped because its parent is disabled. Options
  // was already visible, so only New and Time are blocked.
  Type->SetEnabled(false);  // a disabled submenu closes its items too
  Options->SetVisible(true);
  Headless.QueueMenu("Game/New");
  Headless.QueueMenu("Options/Gametype/Time");
  Headless.QueueMenu("FancyItem");
  Headless.ProcessMessages();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"FancyItem"}));
  // An unknown path is caught when the queue is processed, not when it is queued.
  Headless.QueueMenu("Game/Quit");
  EXPECT_THROW(Headless.ProcessMessages(), EHeadlessScript);
}

}  // namespace
