#include "support/Translation.h"

#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

namespace {

bool IsFolder(const std::string& Path) {
  struct stat Info;
  return ::stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

std::string RunningExecutable() {
  char Buffer[4096];
  const ssize_t Length = ::readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
  return Length > 0 ? std::string(Buffer, static_cast<size_t>(Length)) : std::string();
}

// The first of the variables that name the language of messages, as the C library
// reads them ("" when none is set).
std::string MessagesLocaleName() {
  for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* Value = std::getenv(Name);
    if (Value && Value[0]) return Value;
  }
  return "";
}

}  // namespace

const char* Translate(const char* Text) {
  // An empty text is the catalogue's header in gettext; it stays empty.
  if (!Text || !Text[0]) return Text;
  return dgettext(TextDomain, Text);
}

std::string FillIn(const std::string& Pattern, std::initializer_list<std::string> Values) {
  std::string Result;
  for (size_t I = 0; I < Pattern.size(); ++I) {
    const char C = Pattern[I];
    if (C == '%' && I + 1 < Pattern.size()) {
      const char Next = Pattern[I + 1];
      if (Next == '%') {
        Result += '%';
        ++I;
        continue;
      }
      const size_t Index = static_cast<size_t>(Next - '1');
      if (Next >= '1' && Next <= '9' && Index < Values.size()) {
        Result += *(Values.begin() + Index);
        ++I;
        continue;
      }
    }
    Result += C;
  }
  return Result;
}

std::string LocaleFolder(const std::string& ExecutablePath) {
  const size_t Slash = ExecutablePath.rfind('/');
  const std::string Folder = Slash == std::string::npos ? std::string(".") : ExecutablePath.substr(0, Slash);
  if (IsFolder(Folder + "/locale")) return Folder + "/locale";
  const size_t Up = Folder.rfind('/');
  const std::string Prefix = Up == std::string::npos ? std::string("..") : Folder.substr(0, Up);
  return Prefix + "/share/locale";
}

namespace {

void BindCatalogues() {
  bindtextdomain(TextDomain, LocaleFolder(RunningExecutable()).c_str());
  bind_textdomain_codeset(TextDomain, "UTF-8");
  textdomain(TextDomain);
}

}  // namespace

void StartTranslations() {
  if (!std::setlocale(LC_ALL, "")) {
    // The player's locale is not installed on this system (de_DE.UTF-8 without its
    // locale data, say). The messages can still be in their language: gettext reads
    // LANGUAGE under any locale but "C", so the language of the locale asked for is
    // handed to it under the built-in UTF-8 locale.
    std::setlocale(LC_ALL, "C.UTF-8");
    const std::string Asked = MessagesLocaleName();
    const char* Language = std::getenv("LANGUAGE");
    if ((!Language || !Language[0]) && !Asked.empty()) {
      const std::string Code = Asked.substr(0, Asked.find_first_of(".@"));
      setenv("LANGUAGE", Code.c_str(), 1);
    }
  }
  BindCatalogues();
}

void UseLanguage(const std::string& Language) {
  setenv("LANGUAGE", Language.c_str(), 1);
  // Any locale but "C" lets gettext read LANGUAGE; only the messages' category changes.
  std::setlocale(LC_MESSAGES, "C.UTF-8");
  BindCatalogues();
}
