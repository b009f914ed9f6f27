#include "app/MainF.h"

TMainForm* MainForm = nullptr;

namespace {

TMenuItem* NewItem(TComponent* Owner, TMenuItem* Parent, const std::string& Name, const std::string& Caption) {
  auto* Item = new TMenuItem(Owner);
  Item->Name = Name;
  Item->SetCaption(Caption);
  Parent->Add(Item);
  return Item;
}

}  // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
  Name = "MainForm";
  SetCaption("Kubelio");
  Color = clBlack;

  MainMenu1 = new TMainMenu(this);
  MainMenu1->Name = "MainMenu1";
  Game1 = NewItem(this, MainMenu1->Items(), "Game1", "&Game");
  Exit1 = NewItem(this, Game1, "Exit1", "&Exit program");
  Exit1->OnClick = [this](TObject* Sender) { Exit1Click(Sender); };
  SetMenu(MainMenu1);

  // The client area is the size of the frame panel that fills it.
  SetClientSize(192, 416);
  Loaded();
}

void TMainForm::Exit1Click(TObject* Sender) {
  (void)Sender;
  Close();
}
