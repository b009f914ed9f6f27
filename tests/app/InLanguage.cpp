#include "InLanguage.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

#include "support/Translation.h"

// The build passes where it compiles the catalogues (bin/locale in the build folder).
#ifndef KUBELIO_TEST_LOCALE_DIR
#error "KUBELIO_TEST_LOCALE_DIR must be defined by the build"
#endif

TInLanguage::TInLanguage(const char* Language) {
  if (const char* Saved = std::getenv("LANGUAGE")) FSavedLanguage = Saved;
  setenv("LANGUAGE", Language, 1);
  bindtextdomain(TextDomain, KUBELIO_TEST_LOCALE_DIR);
  bind_textdomain_codeset(TextDomain, "UTF-8");
  // gettext reads LANGUAGE under any locale but "C"; setting the locale also makes it
  // forget the translations it looked up before.
  std::setlocale(LC_MESSAGES, "C.UTF-8");
}

TInLanguage::~TInLanguage() {
  if (FSavedLanguage)
    setenv("LANGUAGE", FSavedLanguage->c_str(), 1);
  else
    unsetenv("LANGUAGE");
  std::setlocale(LC_MESSAGES, "C");
}
