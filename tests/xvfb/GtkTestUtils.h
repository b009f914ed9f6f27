#pragma once
// Helpers of the GTK backend's tests: running the main loop until something happened,
// and finding widgets in a window.
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

// In a namespace of their own: the game has functions of the same names.
namespace gtktest {

// Runs the main loop until Done is true or ten seconds have passed; false on time-out.
bool PumpUntil(const std::function<bool()>& Done);
// Runs the main loop for a while, blocking in between.
void PumpFor(uint32_t Milliseconds);

// Every widget inside Root (Root included), internal children too, depth first.
std::vector<GtkWidget*> AllWidgets(GtkWidget* Root);
// The direct children of a container, in order.
std::vector<GtkWidget*> Children(GtkWidget* Container);
// The first widget of type Type inside Root whose button label (with its mnemonic
// underscores) or tooltip is Text, or nullptr.
GtkWidget* FindButton(GtkWidget* Root, const std::string& Text);
// The first visible top-level window of type Type (GTK_TYPE_MESSAGE_DIALOG, ...), or nullptr.
GtkWidget* FindToplevel(GType Type);
// The text of every GtkLabel inside Root, in order.
std::vector<std::string> LabelTexts(GtkWidget* Root);
// Runs Answer on the first visible dialog of type Type once it shows (the dialog runs
// its own main loop, so the answer comes from a timer).
void AnswerWhenShown(GType Type, std::function<void(GtkWidget*)> Answer);
// Sends Dialog a key press of Keyval from the keyboard.
void SendKeyPress(GtkWidget* Dialog, guint Keyval);

}  // namespace gtktest

using namespace gtktest;
