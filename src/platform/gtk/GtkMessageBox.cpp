/*
 * Turns a message box request (caption, text, button set, icon) into a modal GTK message dialog,
 * runs it to an answer and maps GTK's response back to a host::TMsgResult. The text is first
 * brought to GTK's line-break convention by DisplayText. Every button set has a fallback answer
 * used when the box is closed without a button, so callers always get one of the results their
 * button set offers.
 */
#include "platform/gtk/GtkDialogs.h"

#include "support/Translation.h"

namespace {

// GTK's predefined responses are all negative, so a positive id can stand for Abort without
// clashing with any of them.
constexpr int ResponseAbort = 1;

// TMsgIcon::None, like any value the switch does not name, maps to GTK_MESSAGE_OTHER, the message
// type without an icon.
GtkMessageType MessageType(host::TMsgIcon Icon) {
  switch (Icon) {
    case host::TMsgIcon::Information: return GTK_MESSAGE_INFO;
    case host::TMsgIcon::Warning: return GTK_MESSAGE_WARNING;
    case host::TMsgIcon::Error: return GTK_MESSAGE_ERROR;
    case host::TMsgIcon::Question: return GTK_MESSAGE_QUESTION;
    case host::TMsgIcon::None: break;
  }
  return GTK_MESSAGE_OTHER;
}

}  // namespace

// Turns CRLF pairs and lone CRs into LF and drops trailing line breaks; e.g. "A\r\nB\r\r\n" gives
// 'A', then the CR before LF is skipped and the LF kept, 'B', a lone CR becomes LF, the next CR
// before LF is skipped, its LF kept, giving "A\nB\n\n" and finally "A\nB".
std::string DisplayText(const std::string& Text) {
  std::string Result;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') continue;
    Result += Text[I] == '\r' ? '\n' : Text[I];
  }
  while (!Result.empty() && Result.back() == '\n') Result.pop_back();
  return Result;
}

host::TMsgResult RunMessageBox(GtkWindow* Parent, const std::string& Caption, const std::string& Text,
                               host::TMsgButtons Buttons, host::TMsgIcon Icon) {
  // The text goes through "%s" so a percent sign in it is shown as is; buttons are added below
  // with translated mnemonic labels instead of GTK's stock sets.
  GtkWidget* Dialog = gtk_message_dialog_new(Parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                             MessageType(Icon), GTK_BUTTONS_NONE, "%s", DisplayText(Text).c_str());
  gtk_window_set_title(GTK_WINDOW(Dialog), Caption.c_str());
  if (!Parent) gtk_window_set_position(GTK_WINDOW(Dialog), GTK_WIN_POS_CENTER);
  // Closing the box (Escape or its close button) gives the answer that changes nothing.
  host::TMsgResult OnClose = host::TMsgResult::OK;
  switch (Buttons) {
    case host::TMsgButtons::OK:
      gtk_dialog_add_button(GTK_DIALOG(Dialog), _("_OK"), GTK_RESPONSE_OK);
      gtk_dialog_set_default_response(GTK_DIALOG(Dialog), GTK_RESPONSE_OK);
      break;
    case host::TMsgButtons::YesNo:
      gtk_dialog_add_button(GTK_DIALOG(Dialog), _("_Yes"), GTK_RESPONSE_YES);
      gtk_dialog_add_button(GTK_DIALOG(Dialog), _("_No"), GTK_RESPONSE_NO);
      gtk_dialog_set_default_response(GTK_DIALOG(Dialog), GTK_RESPONSE_YES);
      OnClose = host::TMsgResult::No;
      break;
    case host::TMsgButtons::OKAbort:
      gtk_dialog_add_button(GTK_DIALOG(Dialog), _("_OK"), GTK_RESPONSE_OK);
      gtk_dialog_add_button(GTK_DIALOG(Dialog), _("_Abort"), ResponseAbort);
      gtk_dialog_set_default_response(GTK_DIALOG(Dialog), GTK_RESPONSE_OK);
      OnClose = host::TMsgResult::Abort;
      break;
  }
  // Runs a nested main loop until a button is pressed or the box is closed; the response is kept
  // before the widget is destroyed.
  const int Response = gtk_dialog_run(GTK_DIALOG(Dialog));
  gtk_widget_destroy(Dialog);
  switch (Response) {
    case GTK_RESPONSE_OK: return host::TMsgResult::OK;
    case GTK_RESPONSE_YES: return host::TMsgResult::Yes;
    case GTK_RESPONSE_NO: return host::TMsgResult::No;
    case ResponseAbort: return host::TMsgResult::Abort;
    // Any other response, such as closing the window, gives the button set's fallback: No for
    // YesNo, Abort for OKAbort, OK for OK.
    default: return OnClose;
  }
}
