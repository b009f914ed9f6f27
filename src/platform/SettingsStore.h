#pragma once
// The per-user settings store: one key of named sections holding named string values.
// The key "\Software\vorlap\<Title>" becomes the file $XDG_CONFIG_HOME/vorlap/<Title>.ini
// (~/.config when the variable is unset), one group per section. Every value is kept as
// the text the caller gives; interpreting it is the caller's business.
#include <optional>
#include <string>

typedef struct _GKeyFile GKeyFile;

class TSettingsStore {
 public:
  // Opens the store of the application Title. Nothing is read until Load.
  explicit TSettingsStore(const std::string& Title);
  ~TSettingsStore();
  TSettingsStore(const TSettingsStore&) = delete;
  TSettingsStore& operator=(const TSettingsStore&) = delete;

  // The folder that stands for $XDG_CONFIG_HOME; empty restores the environment's.
  // Test runs point it at a temporary folder so they never touch the user's settings.
  static void SetConfigHome(const std::string& Folder);
  static std::string ConfigHome();
  // The file that holds the store of Title.
  static std::string FileNameFor(const std::string& Title);

  const std::string& FileName() const { return FFileName; }

  // Reads the file. A missing, unreadable or damaged file leaves the store empty and
  // answers false; it is never an error the user must see.
  bool Load();
  // The value of Name in Section, or nothing when either is missing.
  std::optional<std::string> ReadString(const std::string& Section, const std::string& Name) const;
  void WriteString(const std::string& Section, const std::string& Name, const std::string& Value);
  // Writes the whole store at once (a new file renamed over the old one), creating
  // the folder when needed. On failure answers false and puts the reason in Error.
  bool Save(std::string& Error) const;

 private:
  std::string FFileName;
  GKeyFile* FKeyFile = nullptr;
};
