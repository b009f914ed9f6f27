#include "platform/SettingsStore.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>

#include "support/FileUtils.h"

namespace {
std::string ConfigHomeOverride;

// Frees a GError on every path out of a call.
struct TErrorHolder {
  GError* Error = nullptr;
  ~TErrorHolder() {
    if (Error) g_error_free(Error);
  }
  std::string Message() const { return Error ? Error->message : "unknown error"; }
};
}  // namespace

TSettingsStore::TSettingsStore(const std::string& Title)
    : FFileName(FileNameFor(Title)), FKeyFile(g_key_file_new()) {}

TSettingsStore::~TSettingsStore() { g_key_file_free(FKeyFile); }

void TSettingsStore::SetConfigHome(const std::string& Folder) { ConfigHomeOverride = Folder; }

std::string TSettingsStore::ConfigHome() {
  if (!ConfigHomeOverride.empty()) return ConfigHomeOverride;
  // Read the environment each time (GLib caches its own answer for the whole run).
  const char* Xdg = std::getenv("XDG_CONFIG_HOME");
  if (Xdg && Xdg[0] == '/') return Xdg;
  const char* Home = std::getenv("HOME");
  std::string HomeFolder = (Home && Home[0]) ? Home : g_get_home_dir();
  return HomeFolder + "/.config";
}

std::string TSettingsStore::FileNameFor(const std::string& Title) {
  return ConfigHome() + "/vorlap/" + Title + ".ini";
}

bool TSettingsStore::Load() {
  g_key_file_free(FKeyFile);
  FKeyFile = g_key_file_new();
  TErrorHolder Err;
  if (!g_key_file_load_from_file(FKeyFile, FFileName.c_str(), G_KEY_FILE_KEEP_COMMENTS, &Err.Error)) {
    // A half-parsed file must not leave some values behind.
    g_key_file_free(FKeyFile);
    FKeyFile = g_key_file_new();
    return false;
  }
  return true;
}

std::optional<std::string> TSettingsStore::ReadString(const std::string& Section,
                                                      const std::string& Name) const {
  TErrorHolder Err;
  gchar* Value = g_key_file_get_string(FKeyFile, Section.c_str(), Name.c_str(), &Err.Error);
  if (!Value) return std::nullopt;
  std::string Result = Value;
  g_free(Value);
  return Result;
}

void TSettingsStore::WriteString(const std::string& Section, const std::string& Name,
                                 const std::string& Value) {
  g_key_file_set_string(FKeyFile, Section.c_str(), Name.c_str(), Value.c_str());
}

bool TSettingsStore::Save(std::string& Error) const {
  gchar* Folder = g_path_get_dirname(FFileName.c_str());
  int MadeFolder = g_mkdir_with_parents(Folder, 0700);
  g_free(Folder);
  if (MadeFolder != 0) {
    Error = "Cannot create the folder of " + FFileName;
    return false;
  }
  gsize Length = 0;
  gchar* Data = g_key_file_to_data(FKeyFile, &Length, nullptr);
  // Written beside the old file and renamed over it where the folder allows, so a
  // crash or a full disk never leaves a half-written settings file behind; the same
  // saving rules as the score file (owner and permissions kept, no stray temporary
  // files after a crash).
  const int Failure = SaveFileContents(FFileName, std::string(Data, Length));
  g_free(Data);
  if (Failure != 0) Error = g_strerror(Failure);
  return Failure == 0;
}
