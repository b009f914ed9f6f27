// The translation helpers: filling a translated pattern, and where the catalogues are
// looked for from the executable's place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "support/Translation.h"

namespace {

TEST(Translation, FillInPutsTheValuesInTheirPlacesInAnyOrder) {
  const struct {
    const char* Pattern;
    std::initializer_list<std::string> Values;
    const char* Expected;
  } Cases[] = {
      {"Refused: %1 is already used for %2.", {"Left", "Drop"}, "Refused: Left is already used for Drop."},
      {"%2 ist schon mit „%1“ belegt", {"Drop", "Left"}, "Left ist schon mit „Drop“ belegt"},
      {"%1 and %1 again", {"X"}, "X and X again"},
      {"100%% sure, %1", {"yes"}, "100% sure, yes"},
      // A place without a value, and a lone "%" at the end, stay as written.
      {"%1 of %3", {"one", "two"}, "one of %3"},
      {"ends in %", {"x"}, "ends in %"},
      {"no places", {"unused"}, "no places"},
      // A value holding "%2" is not filled again.
      {"%1/%2", {"%2", "b"}, "%2/b"},
  };
  for (const auto& C : Cases) EXPECT_EQ(FillIn(C.Pattern, C.Values), C.Expected) << C.Pattern;
}

TEST(Translation, WithoutACatalogueTheTextIsItsOwnTranslation) {
  EXPECT_STREQ(_("Options"), "Options");
  EXPECT_STREQ(_(""), "");
  EXPECT_EQ(Translate(std::string("Key removed.")), "Key removed.");
}

TEST(Translation, TheCataloguesLieBesideABuiltGameOrUnderTheInstallPrefix) {
  namespace fs = std::filesystem;
  const fs::path Root = fs::temp_directory_path() / ("kubelio-locale-" + std::to_string(::getpid()));
  fs::remove_all(Root);
  // A build folder: bin/kubelio with bin/locale beside it.
  fs::create_directories(Root / "build/bin/locale/de/LC_MESSAGES");
  EXPECT_EQ(LocaleFolder((Root / "build/bin/kubelio").string()), (Root / "build/bin/locale").string());
  // Installed under a prefix: games/kubelio finds share/locale, whether or not that
  // folder exists yet (no translation installed is no error).
  fs::create_directories(Root / "usr/games");
  EXPECT_EQ(LocaleFolder((Root / "usr/games/kubelio").string()), (Root / "usr/share/locale").string());
  EXPECT_EQ(LocaleFolder("/usr/bin/kubelio"), "/usr/share/locale");
  fs::remove_all(Root);
}

}  // namespace
