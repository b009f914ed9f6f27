#include "platform/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace {

// Kept in the program rather than in a file beside it, so the aliases hold wherever the
// executable is started from. "strong" bindings make the alias beat a system's own
// weaker substitutes (MS Sans Serif otherwise becomes DejaVu Sans, which is wider).
constexpr const char* AliasConfig = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="strong"><family>Times New Roman</family><prefer><family>Liberation Serif</family></prefer></alias>
  <alias binding="strong"><family>Courier New</family><prefer><family>Liberation Mono</family></prefer></alias>
  <alias binding="strong"><family>Arial</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="strong"><family>MS Sans Serif</family><prefer><family>Liberation Sans</family></prefer></alias>
</fontconfig>
)";

}  // namespace

void InstallFontAliases() {
  static std::once_flag Once;
  std::call_once(Once, [] {
    if (!FcInit()) return;
    FcConfig* Config = FcConfigGetCurrent();
    // Without the aliases text still draws, only in a fallback face.
    FcConfigParseAndLoadFromMemory(Config, reinterpret_cast<const FcChar8*>(AliasConfig), FcFalse);
  });
}
