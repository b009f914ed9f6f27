#pragma once
// The modal dialogs: message boxes and dialogs described by a TDialogModel. Both run
// GTK's nested loop, in which ticks, timers and repaints go on as usual.
#include <gtk/gtk.h>

#include <string>

#include "platform/DialogModel.h"
#include "support/Host.h"

host::TMsgResult RunMessageBox(GtkWindow* Parent, const std::string& Caption, const std::string& Text,
                               host::TMsgButtons Buttons, host::TMsgIcon Icon);

// True when the dialog was closed with OK; only then are the choices written back.
bool RunModelDialog(GtkWindow* Parent, TDialogModel& Model);

// Text with the original system's CR LF line ends as GTK shows it: plain line feeds,
// without the trailing line end the message texts carry.
std::string DisplayText(const std::string& Text);

// A component name as a readable hint: "CounterClockwiseButton" -> "Counter clockwise".
std::string HumanizeName(const std::string& Name);
