// kubelio-script: runs the whole program on the headless backend, driven by a script.
//   kubelio-script [--settings DIR] [--data DIR] [--program-folder DIR] [--language LANG] SCRIPT
// SCRIPT may be "-" for standard input. The program speaks English unless --language
// names one of its translations (de, fr, es), whatever the environment says. The folders default to fresh temporary ones
// (the program folder gets copies of the files that lie beside this executable), so a
// run never touches the player's own settings or scores.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "EmbeddedResources.h"
#include "Runner.h"
#include "Script.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/Translation.h"

namespace fs = std::filesystem;

namespace {

// The files the program reads beside itself.
const char* const ProgramFiles[] = {"MasterP.bmp", "DemoData.DAT"};

int Usage() {
  std::cerr << "usage: kubelio-script [--settings DIR] [--data DIR] [--program-folder DIR] [--language LANG] SCRIPT\n"
               "SCRIPT is a file of commands, or - for standard input.\n";
  return 64;
}

std::string MakeTempFolder(const char* Kind) {
  std::string Template = (fs::temp_directory_path() / (std::string("kubelio-") + Kind + "-XXXXXX")).string();
  if (!mkdtemp(Template.data())) throw std::runtime_error(std::string("cannot make a temporary folder: ") + std::strerror(errno));
  return Template;
}

fs::path OwnFolder() {
  std::error_code Error;
  fs::path Exe = fs::read_symlink("/proc/self/exe", Error);
  return Error ? fs::current_path() : Exe.parent_path();
}

void CopyProgramFiles(const fs::path& To) {
  const fs::path From = OwnFolder();
  for (const char* Name : ProgramFiles) {
    std::error_code Error;
    if (fs::exists(From / Name, Error)) fs::copy_file(From / Name, To / Name, fs::copy_options::overwrite_existing, Error);
  }
}

// Removes the temporary folders this run made, whatever happens.
struct TTempFolders {
  std::vector<std::string> Folders;
  ~TTempFolders() {
    for (const std::string& F : Folders) {
      std::error_code Error;
      fs::remove_all(F, Error);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  TRunOptions Options;
  std::string ScriptName;
  for (int I = 1; I < argc; ++I) {
    const std::string Arg = argv[I];
    if ((Arg == "--settings" || Arg == "--data" || Arg == "--program-folder") && I + 1 < argc) {
      (Arg == "--settings" ? Options.SettingsFolder
       : Arg == "--data"   ? Options.DataFolder
                           : Options.ProgramFolder) = argv[++I];
    } else if (Arg == "--language" && I + 1 < argc) {
      UseLanguage(argv[++I]);
    } else if (Arg == "-h" || Arg == "--help") {
      Usage();
      return 0;
    } else if (ScriptName.empty() && (Arg == "-" || Arg[0] != '-')) {
      ScriptName = Arg;
    } else {
      return Usage();
    }
  }
  if (ScriptName.empty()) return Usage();

  TScript Script;
  try {
    if (ScriptName == "-") {
      Script = ParseScript(std::cin);
    } else {
      std::ifstream In(ScriptName);
      if (!In) {
        std::cerr << "kubelio-script: cannot read " << ScriptName << "\n";
        return 66;
      }
      Script = ParseScript(In);
    }
  } catch (const EScriptError& E) {
    std::cerr << "kubelio-script: " << ScriptName << ": " << E.what() << "\n";
    return 65;
  }

  TTempFolders Temp;
  try {
    if (Options.SettingsFolder.empty()) {
      Options.SettingsFolder = MakeTempFolder("settings");
      Temp.Folders.push_back(Options.SettingsFolder);
    }
    if (Options.DataFolder.empty()) {
      Options.DataFolder = MakeTempFolder("data");
      Temp.Folders.push_back(Options.DataFolder);
    }
    if (Options.ProgramFolder.empty()) {
      Options.ProgramFolder = MakeTempFolder("program");
      Temp.Folders.push_back(Options.ProgramFolder);
      CopyProgramFiles(Options.ProgramFolder);
    }
    Options.ProgramFolder = fs::absolute(Options.ProgramFolder).string();
    Options.SettingsFolder = fs::absolute(Options.SettingsFolder).string();
    Options.DataFolder = fs::absolute(Options.DataFolder).string();

    THeadlessBackend Backend;
    Backend.Install();
    RegisterEmbeddedResources();
    TScriptRunner Runner(Backend, std::cout, std::cerr);
    return Runner.Run(Script, Options);
  } catch (const std::exception& E) {
    std::cerr << "kubelio-script: " << E.what() << "\n";
    return 70;
  }
}
