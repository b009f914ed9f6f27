/*
 * Implements the test helpers: two loops that wait on the host's events against its millisecond
 * tick count, a recursive walk over a widget tree that also enters menu items' submenus, lookups
 * built on that walk, and a timer that answers a modal dialog from inside its loop. Tick
 * arithmetic stays in uint32_t and is compared as a signed difference, so deadlines hold across a
 * wrap of the counter. AnswerWhenShown must be called before the dialog runs, since its timer is
 * what acts once the dialog's own loop takes over.
 */
#include "GtkTestUtils.h"

#include "support/Host.h"

namespace gtktest {

bool PumpUntil(const std::function<bool()>& Done) {
  const uint32_t Deadline = host::Host().GetTickCount() + 10000;
  while (!Done()) {
    // The signed difference stays right across a wrap: with Deadline 5 just past the wrap and the
    // tick at 4294967290, the difference is 11, so the loop goes on waiting.
    if (static_cast<int32_t>(Deadline - host::Host().GetTickCount()) <= 0) return false;
    // The host blocks until an event or the deadline, and Done is checked again after each wake.
    host::Host().WaitForEvent(Deadline);
  }
  return true;
}

void PumpFor(uint32_t Milliseconds) {
  const uint32_t End = host::Host().GetTickCount() + Milliseconds;
  while (static_cast<int32_t>(End - host::Host().GetTickCount()) > 0) host::Host().WaitForEvent(End);
}

namespace {

void Collect(GtkWidget* Widget, std::vector<GtkWidget*>& Out) {
  Out.push_back(Widget);
  if (GTK_IS_CONTAINER(Widget)) {
    // Unlike gtk_container_foreach, forall also visits internal children.
    gtk_container_forall(
        GTK_CONTAINER(Widget), [](GtkWidget* Child, gpointer Data) { Collect(Child, *static_cast<std::vector<GtkWidget*>*>(Data)); },
        &Out);
  }
  // A submenu is not a container child of its item, so only this step reaches it.
  if (GTK_IS_MENU_ITEM(Widget)) {
    if (GtkWidget* Submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(Widget))) Collect(Submenu, Out);
  }
}

}  // namespace

std::vector<GtkWidget*> AllWidgets(GtkWidget* Root) {
  std::vector<GtkWidget*> Out;
  Collect(Root, Out);
  return Out;
}

std::vector<GtkWidget*> Children(GtkWidget* Container) {
  std::vector<GtkWidget*> Out;
  GList* List = gtk_container_get_children(GTK_CONTAINER(Container));
  for (GList* L = List; L; L = L->next) Out.push_back(GTK_WIDGET(L->data));
  // The list is freed after copying, and the widgets it held take no extra reference.
  g_list_free(List);
  return Out;
}

GtkWidget* FindButton(GtkWidget* Root, const std::string& Text) {
  for (GtkWidget* W : AllWidgets(Root)) {
    if (!GTK_IS_BUTTON(W)) continue;
    const char* Label = gtk_button_get_label(GTK_BUTTON(W));
    gchar* Tip = gtk_widget_get_tooltip_text(W);
    // Label and tooltip may each be null, and each is compared only when present.
    const bool Match = (Label && Text == Label) || (Tip && Text == Tip);
    // The tooltip text is a new string, so it is freed before any return.
    g_free(Tip);
    if (Match) return W;
  }
  return nullptr;
}

GtkWidget* FindToplevel(GType Type) {
  GtkWidget* Found = nullptr;
  GList* List = gtk_window_list_toplevels();
  for (GList* L = List; L && !Found; L = L->next) {
    GtkWidget* W = GTK_WIDGET(L->data);
    // Hidden windows of the type are passed over, and the loop stops at the first match.
    if (G_TYPE_CHECK_INSTANCE_TYPE(W, Type) && gtk_widget_get_visible(W)) Found = W;
  }
  g_list_free(List);
  return Found;
}

std::vector<std::string> LabelTexts(GtkWidget* Root) {
  std::vector<std::string> Texts;
  for (GtkWidget* W : AllWidgets(Root)) {
    if (GTK_IS_LABEL(W)) Texts.emplace_back(gtk_label_get_text(GTK_LABEL(W)));
  }
  return Texts;
}

void AnswerWhenShown(GType Type, std::function<void(GtkWidget*)> Answer) {
  struct TState {
    GType Type;
    std::function<void(GtkWidget*)> Answer;
  };
  // Polls every 20 ms; TState belongs to the timer source and is deleted by the destroy callback
  // once the source is removed.
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, 20,
      [](gpointer Data) -> gboolean {
        auto* State = static_cast<TState*>(Data);
        GtkWidget* Dialog = FindToplevel(State->Type);
        // Waiting until the dialog is mapped, not just visible, means the answer acts on a window
        // that is on screen.
        if (!Dialog || !gtk_widget_get_mapped(Dialog)) return G_SOURCE_CONTINUE;
        State->Answer(Dialog);
        return G_SOURCE_REMOVE;
      },
      new TState{Type, std::move(Answer)}, [](gpointer Data) { delete static_cast<TState*>(Data); });
}

void SendKeyPress(GtkWidget* Dialog, guint Keyval) {
  GdkEvent* E = gdk_event_new(GDK_KEY_PRESS);
  // gdk_event_free drops the event's reference to its window, so the event takes one of its own
  // here.
  E->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Dialog)));
  E->key.keyval = Keyval;
  // GTK expects key events to carry a device, here the default seat's keyboard.
  gdk_event_set_device(E, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_widget_event(Dialog, E);
  gdk_event_free(E);
}

}  // namespace gtktest
