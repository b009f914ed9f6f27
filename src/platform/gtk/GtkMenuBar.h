#pragma once
// A GTK menu bar that shows a TMainMenu: captions with their access keys, check and
// radio marks, enabled and visible states, separators and submenus. The model stays
// the truth: GTK's own toggling of check items is undone after every command.
#include <gtk/gtk.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

class TMainMenu;
class TMenuItem;

class TGtkMenuBar {
 public:
  // OnCommand is called (from GTK's signal) with the item the user chose.
  TGtkMenuBar(TMainMenu& Menu, std::function<void(TMenuItem*)> OnCommand);
  ~TGtkMenuBar();
  TGtkMenuBar(const TGtkMenuBar&) = delete;
  TGtkMenuBar& operator=(const TGtkMenuBar&) = delete;

  GtkWidget* Widget() const { return FBar; }
  TMainMenu& Menu() const { return FMenu; }
  // Brings the widgets up to the model: states in place, or a rebuild when items were
  // added, removed or changed kind.
  void Sync();
  // Chooses the item whose shortcut the key Event is (Shift aside: it may be what types
  // the character); false when no enabled item has it.
  bool ChooseShortCut(const GdkEventKey* Event);
  // Whether Item is still part of the menu (it may have been freed since it was chosen).
  bool Contains(const TMenuItem* Item) const;

 private:
  enum class TKind { Separator, Submenu, Check, Plain };
  struct TEntry {
    TMenuItem* Item;
    TKind Kind;
    GtkWidget* Widget;
  };
  TMainMenu& FMenu;
  std::function<void(TMenuItem*)> FOnCommand;
  GtkWidget* FBar;
  std::vector<TEntry> FEntries;          // depth first, as built
  std::set<const TMenuItem*> FEverChecked;  // items shown with a check mark from then on
  bool FSyncing = false;

  TKind KindOf(TMenuItem* Item);
  void CollectKinds(TMenuItem* Parent, std::vector<std::pair<TMenuItem*, TKind>>& Out);
  void Rebuild();
  void BuildItems(TMenuItem* Parent, GtkWidget* Shell);
  void UpdateStates();
  static void Activated(GtkMenuItem* Widget, gpointer Self);
};

// A caption with "&" access keys as a GTK mnemonic label ("&Game" -> "_Game",
// "&&" -> "&", "_" -> "__").
std::string MnemonicCaption(const std::string& Caption);
