// The file chooser: GTK's own, through GtkFileChooserNative, so that a desktop with a
// file-chooser portal shows its own dialog and any other shows GTK's.
#include <gtk/gtk.h>

#include "platform/gtk/GtkBackend.h"
#include "support/Translation.h"

std::string TGtkBackend::ChooseFile(const TFileChoice& Choice) {
  const GtkFileChooserAction Action = Choice.Save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* Chooser = gtk_file_chooser_native_new(
      Choice.Title.c_str(), DialogParent(), Action, Choice.Save ? _("_Save") : _("_Open"), _("_Cancel"));
  GtkFileChooser* Files = GTK_FILE_CHOOSER(Chooser);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(Chooser), TRUE);
  if (!Choice.Pattern.empty()) {
    GtkFileFilter* Filter = gtk_file_filter_new();
    gtk_file_filter_set_name(Filter, Choice.FilterName.c_str());
    gtk_file_filter_add_pattern(Filter, Choice.Pattern.c_str());
    gtk_file_chooser_add_filter(Files, Filter);
  }
  if (Choice.Save) {
    gtk_file_chooser_set_do_overwrite_confirmation(Files, TRUE);
    if (!Choice.SuggestedName.empty()) gtk_file_chooser_set_current_name(Files, Choice.SuggestedName.c_str());
  }
  // The player's files, rather than the list of recent ones, which a file another
  // player sent is seldom on.
  gtk_file_chooser_set_current_folder(Files, g_get_home_dir());
  std::string Path;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(Chooser)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* Name = gtk_file_chooser_get_filename(Files)) {
      Path = Name;
      g_free(Name);
    }
  }
  g_object_unref(Chooser);
  return Path;
}
