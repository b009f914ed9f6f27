// The shipped catalogues as the program reads them: texts that share their English
// words but not their meaning keep translations of their own.
#include <gtest/gtest.h>

#include "InLanguage.h"
#include "support/Translation.h"

namespace {

TEST(TranslationsTest, ATextWithAContextTakesItsOwnTranslation) {
  const struct {
    const char* Language;
    const char* Display;  // the score beside the board: room for a whole word
    const char* Table;    // the score table's narrow column
  } Cases[] = {
      {"en", "Score", "Score"},
      {"de", "Punkte", "Pkt."},
      {"es", "Puntos", "Pts."},
  };
  for (const auto& C : Cases) {
    TInLanguage In(C.Language);
    EXPECT_EQ(C_("score display", "Score"), C.Display) << C.Language;
    EXPECT_EQ(C_("score table", "Score"), C.Table) << C.Language;
    EXPECT_EQ(C_("no such context", "Score"), "Score") << C.Language;
  }
}

}  // namespace
