/*
 * Saves and reads replay files through the backend's file dialog, and tells the player in a
 * message box when either fails. Both dialogs share one filter from ReplayChoice. Saving offers a
 * name built from the replay, adds the extension and writes the encoded bytes. Reading decodes the
 * file and turns any Exception into a warning and no result.
 */
#include "app/ReplayFiles.h"

#include <cstring>

#include "game/DemoRecorder.h"
#include "platform/Backend.h"
#include "support/FileUtils.h"
#include "support/Host.h"
#include "support/Translation.h"

namespace {

TFileChoice ReplayChoice(const std::string& Title, bool Save) {
  TFileChoice Choice;
  Choice.Title = Title;
  Choice.Save = Save;
  Choice.FilterName = _("Kubelio replays");
  Choice.Pattern = std::string("*") + ReplayFileExtension;
  return Choice;
}

bool EndsWith(const std::string& Text, const std::string& End) {
  return Text.size() >= End.size() && Text.compare(Text.size() - End.size(), End.size(), End) == 0;
}

// A file name of the player's name and score, without the characters file systems
// and file managers treat apart.
std::string SuggestedName(const TReplayFile& Replay) {
  std::string Name;
  for (const char C : Replay.Name)
    if (!std::strchr("/\\:*?\"<>|", C) && static_cast<unsigned char>(C) >= ' ') Name += C;
  // A result that is empty or starts with a dot falls back to "Kubelio", so no nameless or hidden
  // file is offered.
  if (Name.empty() || Name[0] == '.') Name = "Kubelio";
  return Name + "-" + std::to_string(Replay.Score) + ReplayFileExtension;
}

}  // namespace

bool SaveReplayAs(const TReplayFile& Replay) {
  TFileChoice Choice = ReplayChoice(_("Save Replay"), true);
  Choice.SuggestedName = SuggestedName(Replay);
  std::string Path = Backend().ChooseFile(Choice);
  if (Path.empty()) return false;
  // Adds the extension when the typed name lacks it, so that the open dialog's pattern finds the
  // file again.
  if (!EndsWith(Path, ReplayFileExtension)) Path += ReplayFileExtension;
  if (const int Error = SaveFileContents(Path, EncodeReplayFile(Replay)); Error != 0) {
    host::Host().MessageBox("Kubelio",
                            FillIn(_("The replay could not be saved as %1:\n%2"), {Path, std::strerror(Error)}),
                            host::TMsgButtons::OK, host::TMsgIcon::Error);
    return false;
  }
  return true;
}

std::string ChooseReplayToOpen() { return Backend().ChooseFile(ReplayChoice(_("Open Replay"), false)); }

void TellReplayRefused(const std::string& Path, const std::string& Why) {
  host::Host().MessageBox("Kubelio", FillIn(_("The replay %1 cannot be watched."), {Path}) + "\n" + Why,
                          host::TMsgButtons::OK, host::TMsgIcon::Warning);
}

std::optional<TReplayFile> ReadReplayFile(const std::string& Path) {
  try {
    // Read and decode failures both arrive as Exception, so this one handler covers both.
    return DecodeReplayFile(TDemoForm::ReadRecordingFile(Path));
  } catch (const Exception& E) {
    TellReplayRefused(Path, E.what());
  }
  return std::nullopt;
}
