/*
 * Builds and runs a modal GTK dialog from a TDialogModel: a single page is placed directly,
 * several go into a notebook, each page built by its own TDialogBuilder from LayoutDialogPage's
 * rows. Each builder keeps maps from control index to widget; buttons and key entries change the
 * model at once, after which every builder's ShowModel refreshes labels and key entries on all
 * pages. Other control values (checks, toggles, radio and list choices) reach the model only
 * through WriteBack when the dialog ends with OK. The dialog's key-press handler lets a waiting
 * key entry take keys first and makes Enter accept the dialog.
 */
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/gtk/GtkDialogLayout.h"
#include "platform/gtk/GtkDialogs.h"
#include "platform/gtk/GtkKeyMap.h"
#include "support/Translation.h"
#include "platform/gtk/GtkMenuBar.h"

// Drops a trailing "Button" only if something remains, then puts a space before each later capital
// and lowers it; e.g. "NewGameButton" gives "NewGame", then "New game", while "Button" alone stays
// as it is.
std::string HumanizeName(const std::string& Name) {
  std::string Base = Name;
  const std::string Suffix = "Button";
  if (Base.size() > Suffix.size() && Base.compare(Base.size() - Suffix.size(), Suffix.size(), Suffix) == 0) {
    Base.erase(Base.size() - Suffix.size());
  }
  std::string Result;
  for (size_t I = 0; I < Base.size(); ++I) {
    const unsigned char C = static_cast<unsigned char>(Base[I]);
    if (I > 0 && std::isupper(C)) {
      Result += ' ';
      Result += static_cast<char>(std::tolower(C));
    } else {
      Result += static_cast<char>(C);
    }
  }
  return Result;
}

namespace {

using TKind = TDialogControl::TKind;

// The widgets of one page's controls, and the groups of toggle buttons of which
// exactly one is pressed.
class TDialogBuilder {
 public:
  // ModelChanged shows the whole model again after a button or a key entry changed it.
  TDialogBuilder(TDialogModel& Model, std::vector<TDialogControl>& Controls, std::function<void()> ModelChanged)
      : FModel(Model), FControls(Controls), FModelChanged(std::move(ModelChanged)) {}
  // The builders are cleared before the dialog is destroyed, so the widgets outlive the builder;
  // disconnecting keeps their signals from reaching it afterwards.
  ~TDialogBuilder() {
    for (auto& Entry : FValueWidgets) g_signal_handlers_disconnect_by_data(Entry.second, this);
    for (auto& Entry : FShownWidgets) g_signal_handlers_disconnect_by_data(Entry.second, this);
    // The widgets keep the groups they are in for as long as they need them.
    g_object_unref(FKeyColumns);
    g_object_unref(FKeyRowNames);
  }

  // Labels and key entries show the model's present captions and keys.
  void ShowModel() {
    // Buttons in FShownWidgets are neither labels nor key entries and are left alone; clearing the
    // waiting flag ends any capture, so a chosen key is one key per click.
    for (auto& [Index, Widget] : FShownWidgets) {
      const TDialogControl& Control = FControls[Index];
      if (Control.Kind == TKind::Label) gtk_label_set_text(GTK_LABEL(Widget), Control.Caption.c_str());
      if (Control.Kind == TKind::KeyEntry) {
        g_object_set_data(G_OBJECT(Widget), CapturingKey, nullptr);
        gtk_button_set_label(GTK_BUTTON(Widget), KeyEntryText(Control).c_str());
      }
    }
  }

  // The key entry that has the focus waits for a key: the key is handed to the model
  // (Backspace empties the entry) and true is answered. False when no entry waits.
  static bool CaptureKey(GtkWidget* Focus, const GdkEventKey* Event) {
    // Only key entries ever get the waiting flag, so any other focus, or no focus, leaves the key
    // to the dialog.
    if (!Focus || !g_object_get_data(G_OBJECT(Focus), CapturingKey)) return false;
    auto* B = static_cast<TDialogBuilder*>(g_object_get_data(G_OBJECT(Focus), BuilderKey));
    const int Index = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(Focus), IndexKey));
    // Backspace gives key 0, which the model takes as "no key"; 0 from VirtualKeyFromKeyval
    // instead means an unmapped key.
    const int Key = Event->keyval == GDK_KEY_BackSpace ? 0 : VirtualKeyFromKeyval(Event->keyval);
    // Keys the game cannot tell apart (Shift with a digit gives a sign) wait on.
    if (Key == 0 && Event->keyval != GDK_KEY_BackSpace) return true;
    // OnKeyChosen is optional; the refresh that follows also clears this entry's waiting flag
    // through ShowModel.
    if (B->FModel.OnKeyChosen) B->FModel.OnKeyChosen(B->FControls[Index], Key);
    B->FModelChanged();
    return true;
  }
  TDialogBuilder(const TDialogBuilder&) = delete;
  TDialogBuilder& operator=(const TDialogBuilder&) = delete;

  GtkWidget* BuildPage() {
    const TLayoutNode Page = LayoutDialogPage(FControls);
    GtkWidget* Box = BuildRows(Page);
    gtk_container_set_border_width(GTK_CONTAINER(Box), 10);
    return Box;
  }

  // Writes the state of every control shown back into the model.
  void WriteBack() {
    // Only controls in FValueWidgets are read; buttons, labels and key entries are never put
    // there.
    for (auto& [Index, Widget] : FValueWidgets) {
      TDialogControl& Control = FControls[Index];
      switch (Control.Kind) {
        case TKind::CheckBox:
        case TKind::ToggleButton:
          Control.Checked = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Widget));
          break;
        case TKind::RadioGroup:
          // Stays -1 when only the hidden "none" radio is pressed.
          Control.ItemIndex = -1;
          for (size_t I = 0; I < FRadios[Index].size(); ++I) {
            if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(FRadios[Index][I]))) Control.ItemIndex = static_cast<int>(I);
          }
          break;
        case TKind::DropDownList:
          // Gives -1 when the list has no active item.
          Control.ItemIndex = gtk_combo_box_get_active(GTK_COMBO_BOX(Widget));
          break;
        case TKind::GroupBox:
        case TKind::Button:
        case TKind::Label:
        case TKind::KeyEntry:  // the model holds the keys already
          break;
      }
    }
  }

 private:
  static constexpr const char* CapturingKey = "kubelio-capturing";
  static constexpr const char* BuilderKey = "kubelio-builder";
  static constexpr const char* IndexKey = "kubelio-index";
  TDialogModel& FModel;
  std::vector<TDialogControl>& FControls;
  std::function<void()> FModelChanged;
  // For a radio group this holds the frame; its buttons are in FRadios.
  std::map<int, GtkWidget*> FValueWidgets;
  // Labels and key entries, whose text follows the model.
  std::map<int, GtkWidget*> FShownWidgets;
  // Visible radio buttons of each group in item order, without the hidden "none" one, so a
  // position is the item index.
  std::map<int, std::vector<GtkWidget*>> FRadios;
  // Set while GroupToggled changes buttons itself, so the toggled signals it raises return at
  // once.
  bool FGrouping = false;
  // Rows of key entries line up in columns: their names are as wide as the widest
  // one, and every entry is as wide as the widest entry.
  GtkSizeGroup* FKeyColumns = gtk_size_group_new(GTK_SIZE_GROUP_HORIZONTAL);
  GtkSizeGroup* FKeyRowNames = gtk_size_group_new(GTK_SIZE_GROUP_HORIZONTAL);

  // A child alone in its row expands to the full width; in a row that has a key entry, the entries
  // join one size group and a leading non-entry joins the names' group.
  GtkWidget* BuildRows(const TLayoutNode& Node) {
    GtkWidget* Column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    for (const TLayoutRow& Row : Node.Rows) {
      GtkWidget* Line = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
      const bool KeyRow = std::any_of(Row.begin(), Row.end(), [this](const TLayoutNode& Child) {
        return FControls[Child.Control].Kind == TKind::KeyEntry;
      });
      for (const TLayoutNode& Child : Row) {
        GtkWidget* Widget = BuildControl(Child);
        gtk_widget_set_sensitive(Widget, FControls[Child.Control].Enabled);
        gtk_box_pack_start(GTK_BOX(Line), Widget, Row.size() == 1, TRUE, 0);
        if (!KeyRow) continue;
        if (FControls[Child.Control].Kind == TKind::KeyEntry)
          gtk_size_group_add_widget(FKeyColumns, Widget);
        else if (&Child == &Row.front())
          gtk_size_group_add_widget(FKeyRowNames, Widget);
      }
      gtk_box_pack_start(GTK_BOX(Column), Line, FALSE, FALSE, 0);
    }
    return Column;
  }

  // An empty caption leaves the frame without a label; the content gets a 6-pixel border inside
  // it.
  static GtkWidget* Frame(const std::string& Caption, GtkWidget* Content) {
    GtkWidget* Frame = gtk_frame_new(nullptr);
    if (!Caption.empty()) {
      GtkWidget* Label = gtk_label_new_with_mnemonic(MnemonicCaption(Caption).c_str());
      gtk_frame_set_label_widget(GTK_FRAME(Frame), Label);
    }
    gtk_container_set_border_width(GTK_CONTAINER(Content), 6);
    gtk_container_add(GTK_CONTAINER(Frame), Content);
    gtk_widget_set_hexpand(Frame, TRUE);
    return Frame;
  }

  // The access key of a frame's caption moves the focus to the first control inside.
  static void PointFrameMnemonicAt(GtkWidget* FrameWidget, GtkWidget* Target) {
    GtkWidget* Label = gtk_frame_get_label_widget(GTK_FRAME(FrameWidget));
    if (Label && Target) gtk_label_set_mnemonic_widget(GTK_LABEL(Label), Target);
  }

  // Depth first, the widget itself before its children; null when nothing inside can take the
  // focus.
  static GtkWidget* FirstFocusable(GtkWidget* Widget) {
    if (gtk_widget_get_can_focus(Widget)) return Widget;
    if (!GTK_IS_CONTAINER(Widget)) return nullptr;
    GtkWidget* Found = nullptr;
    GList* Children = gtk_container_get_children(GTK_CONTAINER(Widget));
    for (GList* Child = Children; Child && !Found; Child = Child->next) Found = FirstFocusable(GTK_WIDGET(Child->data));
    g_list_free(Children);
    return Found;
  }

  static GtkWidget* GlyphImage(const TBitmap& Glyph) {
    // The glyph is copied: the image widget must not depend on the model's pixels.
    cairo_surface_t* Copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Glyph.Width(), Glyph.Height());
    // Cairo requires a flush before its pixels are written directly and mark_dirty after, so its
    // cached state matches the new bytes.
    cairo_surface_flush(Copy);
    unsigned char* Data = cairo_image_surface_get_data(Copy);
    const int Stride = cairo_image_surface_get_stride(Copy);
    for (int Y = 0; Y < Glyph.Height(); ++Y) {
      std::memcpy(Data + static_cast<size_t>(Y) * Stride, Glyph.Scanline(Y), sizeof(uint32_t) * Glyph.Width());
    }
    cairo_surface_mark_dirty(Copy);
    GtkWidget* Image = gtk_image_new_from_surface(Copy);
    // Only this function's reference is dropped; the image widget holds its own.
    cairo_surface_destroy(Copy);
    return Image;
  }

  GtkWidget* BuildControl(const TLayoutNode& Node) {
    TDialogControl& Control = FControls[Node.Control];
    // Computed once for the kinds that show a mnemonic caption; labels and list items use their
    // text as is.
    const std::string Label = MnemonicCaption(Control.Caption);
    switch (Control.Kind) {
      case TKind::GroupBox: {
        GtkWidget* Widget = Frame(Control.Caption, BuildRows(Node));
        PointFrameMnemonicAt(Widget, FirstFocusable(gtk_bin_get_child(GTK_BIN(Widget))));
        return Widget;
      }
      case TKind::ToggleButton: {
        GtkWidget* Button = gtk_toggle_button_new();
        if (!Control.Glyph.Empty()) {
          gtk_button_set_image(GTK_BUTTON(Button), GlyphImage(Control.Glyph));
          gtk_button_set_always_show_image(GTK_BUTTON(Button), TRUE);
        }
        if (!Control.Caption.empty()) {
          gtk_button_set_label(GTK_BUTTON(Button), Label.c_str());
          gtk_button_set_use_underline(GTK_BUTTON(Button), TRUE);
        }
        // The tooltip comes from the control's name, e.g. "NewGameButton" shows "New game".
        gtk_widget_set_tooltip_text(Button, HumanizeName(Control.Name).c_str());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Button), Control.Checked);
        // GroupIndex 0 marks an independent toggle button, which gets no group handler.
        if (Control.GroupIndex != 0) g_signal_connect(Button, "toggled", G_CALLBACK(GroupToggled), this);
        FValueWidgets[Node.Control] = Button;
        return Button;
      }
      case TKind::RadioGroup: {
        GtkWidget* Column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
        // GTK always keeps one radio button pressed; a hidden extra one stands for "none".
        GtkWidget* None = gtk_radio_button_new(nullptr);
        // The group list is fetched again after each new radio button, because adding one changes
        // the list's head.
        GSList* Group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(None));
        std::vector<GtkWidget*>& Radios = FRadios[Node.Control];
        for (const std::string& Item : Control.Items) {
          GtkWidget* Radio = gtk_radio_button_new_with_mnemonic(Group, MnemonicCaption(Item).c_str());
          Group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(Radio));
          gtk_box_pack_start(GTK_BOX(Column), Radio, FALSE, FALSE, 0);
          Radios.push_back(Radio);
        }
        gtk_box_pack_start(GTK_BOX(Column), None, FALSE, FALSE, 0);
        // Keeps the "none" button hidden even through gtk_widget_show_all on the content area.
        gtk_widget_set_no_show_all(None, TRUE);
        // An index out of range, such as -1, or 5 with three items, presses "none" so no visible
        // button looks chosen.
        const bool Selected = Control.ItemIndex >= 0 && Control.ItemIndex < static_cast<int>(Radios.size());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Selected ? Radios[Control.ItemIndex] : None), TRUE);
        GtkWidget* Widget = Frame(Control.Caption, Column);
        // The frame's access key goes to the chosen radio, else the first one, else nowhere when
        // the group has no items.
        PointFrameMnemonicAt(Widget, Selected ? Radios[Control.ItemIndex] : (Radios.empty() ? nullptr : Radios[0]));
        FValueWidgets[Node.Control] = Widget;
        return Widget;
      }
      case TKind::CheckBox: {
        GtkWidget* Check = gtk_check_button_new_with_mnemonic(Label.c_str());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Check), Control.Checked);
        FValueWidgets[Node.Control] = Check;
        return Check;
      }
      case TKind::Button: {
        GtkWidget* Button = gtk_button_new_with_mnemonic(Label.c_str());
        // A button without OnClick gets no handler and is not tracked; one with it is tracked in
        // FShownWidgets so the destructor disconnects it.
        if (Control.OnClick) {
          g_object_set_data(G_OBJECT(Button), IndexKey, GINT_TO_POINTER(Node.Control));
          g_signal_connect(Button, "clicked", G_CALLBACK(ButtonClicked), this);
          FShownWidgets[Node.Control] = Button;
        }
        return Button;
      }
      case TKind::Label: {
        GtkWidget* Text = gtk_label_new(Control.Caption.c_str());
        gtk_label_set_xalign(GTK_LABEL(Text), 0.0f);
        gtk_label_set_line_wrap(GTK_LABEL(Text), TRUE);
        // Long captions wrap at about 36 characters, left-aligned, instead of widening the dialog.
        gtk_label_set_max_width_chars(GTK_LABEL(Text), 36);
        FShownWidgets[Node.Control] = Text;
        return Text;
      }
      case TKind::KeyEntry: {
        // The entry is a plain button: a click starts the wait for a key, and its label shows the
        // chosen key.
        GtkWidget* Entry = gtk_button_new_with_label(KeyEntryText(Control).c_str());
        gtk_widget_set_size_request(Entry, 72, -1);
        // CaptureKey is static and reached with only the focus widget, so the builder and control
        // index travel as object data.
        g_object_set_data(G_OBJECT(Entry), BuilderKey, this);
        g_object_set_data(G_OBJECT(Entry), IndexKey, GINT_TO_POINTER(Node.Control));
        g_signal_connect(Entry, "clicked", G_CALLBACK(KeyEntryClicked), this);
        g_signal_connect(Entry, "focus-out-event", G_CALLBACK(KeyEntryLeft), this);
        FShownWidgets[Node.Control] = Entry;
        return Entry;
      }
      case TKind::DropDownList: {
        GtkWidget* Combo = gtk_combo_box_text_new();
        for (const std::string& Item : Control.Items) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(Combo), Item.c_str());
        const bool Selected = Control.ItemIndex >= 0 && Control.ItemIndex < static_cast<int>(Control.Items.size());
        gtk_combo_box_set_active(GTK_COMBO_BOX(Combo), Selected ? Control.ItemIndex : -1);
        FValueWidgets[Node.Control] = Combo;
        // With a caption the combo sits beside its mnemonic label; FValueWidgets still holds the
        // combo, not the line.
        if (Control.Caption.empty()) return Combo;
        GtkWidget* Line = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
        GtkWidget* Caption = gtk_label_new_with_mnemonic(Label.c_str());
        gtk_label_set_mnemonic_widget(GTK_LABEL(Caption), Combo);
        gtk_box_pack_start(GTK_BOX(Line), Caption, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(Line), Combo, TRUE, TRUE, 0);
        return Line;
      }
    }
    // Reached only for a kind outside the enum, so callers always get a widget to pack.
    return gtk_label_new("");
  }

  static std::string KeyEntryText(const TDialogControl& Control) {
    // Key 0 means no key chosen and shows a placeholder mark instead of KeyText.
    return Control.Key == 0 ? "\u2013" : Control.KeyText;
  }

  static void ButtonClicked(GtkButton* Button, gpointer Self) {
    auto* B = static_cast<TDialogBuilder*>(Self);
    const int Index = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(Button), IndexKey));
    if (B->FControls[Index].OnClick) B->FControls[Index].OnClick();
    // The handler may change captions or keys on any page, so every builder shows the model again.
    B->FModelChanged();
  }

  // A click on a key entry makes it wait for the next key.
  static void KeyEntryClicked(GtkButton* Button, gpointer) {
    g_object_set_data(G_OBJECT(Button), CapturingKey, GINT_TO_POINTER(1));
    gtk_button_set_label(Button, _("press a key"));
    // The focus makes the dialog's key-press handler find this entry in CaptureKey.
    gtk_widget_grab_focus(GTK_WIDGET(Button));
  }

  // Leaving a waiting entry keeps its key.
  static gboolean KeyEntryLeft(GtkWidget* Widget, GdkEvent*, gpointer Self) {
    // An entry not waiting needs nothing; FALSE lets GTK's own focus handling go on.
    if (!g_object_get_data(G_OBJECT(Widget), CapturingKey)) return FALSE;
    auto* B = static_cast<TDialogBuilder*>(Self);
    const int Index = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(Widget), IndexKey));
    g_object_set_data(G_OBJECT(Widget), CapturingKey, nullptr);
    // The label goes back to the model's key, since no key was chosen.
    gtk_button_set_label(GTK_BUTTON(Widget), KeyEntryText(B->FControls[Index]).c_str());
    return FALSE;
  }

  // Toggle buttons of a group behave as one choice: pressing one releases the others,
  // and the pressed one cannot be released by clicking it again.
  static void GroupToggled(GtkToggleButton* Button, gpointer Self) {
    auto* B = static_cast<TDialogBuilder*>(Self);
    // GTK also emits toggled when this function itself calls set_active on a button; the flag
    // makes those emissions return here.
    if (B->FGrouping) return;
    int Group = 0;
    // Groups are looked up only among this builder's widgets, so group numbers apply per page.
    for (auto& [Index, Widget] : B->FValueWidgets) {
      if (Widget == GTK_WIDGET(Button)) Group = B->FControls[Index].GroupIndex;
    }
    B->FGrouping = true;
    // E.g. in group 2 with A pressed, clicking B presses B and releases A; clicking B again
    // releases it, and the else branch presses it back.
    if (gtk_toggle_button_get_active(Button)) {
      for (auto& [Index, Widget] : B->FValueWidgets) {
        const TDialogControl& Control = B->FControls[Index];
        if (Widget != GTK_WIDGET(Button) && Control.Kind == TKind::ToggleButton && Control.GroupIndex == Group) {
          gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget), FALSE);
        }
      }
    } else {
      gtk_toggle_button_set_active(Button, TRUE);
    }
    B->FGrouping = false;
  }
};

// Enter closes the dialog with OK wherever the focus is, except on a push button, which
// Enter presses as usual (so Enter on Cancel still cancels).
gboolean DialogKeyPress(GtkWidget* Dialog, GdkEventKey* Event, gpointer) {
  // A key entry waiting for a key takes every key, Enter and Escape included.
  if (TDialogBuilder::CaptureKey(gtk_window_get_focus(GTK_WINDOW(Dialog)), Event)) return TRUE;
  // The main, keypad and ISO Enter keys all count; every other key goes on to GTK.
  if (Event->keyval != GDK_KEY_Return && Event->keyval != GDK_KEY_KP_Enter && Event->keyval != GDK_KEY_ISO_Enter) {
    return FALSE;
  }
  GtkWidget* Focus = gtk_window_get_focus(GTK_WINDOW(Dialog));
  // Check and toggle buttons are GTK buttons too but are excluded, so Enter on them accepts the
  // dialog; key entries are plain buttons, so Enter on one starts a key capture.
  if (Focus && GTK_IS_BUTTON(Focus) && !GTK_IS_TOGGLE_BUTTON(Focus)) return FALSE;
  // Enter on a combo box opens its list instead.
  if (Focus && GTK_IS_COMBO_BOX(Focus)) return FALSE;
  gtk_dialog_response(GTK_DIALOG(Dialog), GTK_RESPONSE_OK);
  return TRUE;
}

}  // namespace

// Answers true only for OK; changes made by buttons and key entries stay in the model either way,
// while the other controls' values are written only on OK.
bool RunModelDialog(GtkWindow* Parent, TDialogModel& Model) {
  GtkWidget* Dialog = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(Dialog), Model.Caption.c_str());
  gtk_window_set_modal(GTK_WINDOW(Dialog), TRUE);
  gtk_window_set_resizable(GTK_WINDOW(Dialog), FALSE);
  if (Parent) {
    gtk_window_set_transient_for(GTK_WINDOW(Dialog), Parent);
    gtk_window_set_position(GTK_WINDOW(Dialog), GTK_WIN_POS_CENTER_ON_PARENT);
  } else {
    gtk_window_set_position(GTK_WINDOW(Dialog), GTK_WIN_POS_CENTER);
  }
  gtk_dialog_add_button(GTK_DIALOG(Dialog), MnemonicCaption(Model.CancelCaption).c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(Dialog), MnemonicCaption(Model.OkCaption).c_str(), GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(Dialog), GTK_RESPONSE_OK);
  // A handler connected to a window's key-press runs before GTK's own handling, so returning TRUE
  // also withholds the key from mnemonics and from the focused widget, as a key capture needs.
  g_signal_connect(Dialog, "key-press-event", G_CALLBACK(DialogKeyPress), nullptr);

  std::vector<std::unique_ptr<TDialogBuilder>> Builders;
  // Captures the vector by reference, so builders added later in the loop are refreshed too.
  auto ModelChanged = [&Builders] {
    for (auto& Builder : Builders) Builder->ShowModel();
  };
  GtkWidget* Content = gtk_dialog_get_content_area(GTK_DIALOG(Dialog));
  // A notebook only for several pages; a single page is packed directly.
  GtkWidget* Notebook = Model.Pages.size() > 1 ? gtk_notebook_new() : nullptr;
  if (Notebook) gtk_box_pack_start(GTK_BOX(Content), Notebook, TRUE, TRUE, 0);
  for (TDialogPage& Page : Model.Pages) {
    // Each builder keeps references into Model.Pages, which must stay in place until the builders
    // are cleared.
    Builders.push_back(std::make_unique<TDialogBuilder>(Model, Page.Controls, ModelChanged));
    GtkWidget* PageWidget = Builders.back()->BuildPage();
    if (Notebook) {
      GtkWidget* Tab = gtk_label_new_with_mnemonic(MnemonicCaption(Page.Caption).c_str());
      gtk_notebook_append_page(GTK_NOTEBOOK(Notebook), PageWidget, Tab);
    } else {
      gtk_box_pack_start(GTK_BOX(Content), PageWidget, TRUE, TRUE, 0);
    }
  }
  // Only a minimum width; the height follows the content.
  if (Model.ClientWidth > 0) gtk_widget_set_size_request(Content, Model.ClientWidth, -1);
  gtk_widget_show_all(Content);
  // With the focus on OK from the start, Enter and Space accept the dialog.
  gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(Dialog), GTK_RESPONSE_OK));

  const bool Ok = gtk_dialog_run(GTK_DIALOG(Dialog)) == GTK_RESPONSE_OK;
  if (Ok) {
    for (auto& Builder : Builders) Builder->WriteBack();
  }
  // Cleared first so handlers are disconnected and the size groups released while the widgets
  // still exist.
  Builders.clear();
  gtk_widget_destroy(Dialog);
  return Ok;
}
