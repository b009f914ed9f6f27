#pragma once
// The program's texts in the player's language, through GNU gettext. Every text the
// player reads is written in English in the sources and passes through _() where it
// is shown; N_() only marks a text for the translators where it is defined, to be
// translated where it is shown. Texts that go into files (scores, settings,
// recordings) never pass through either, so the files are the same in any language.
#include <initializer_list>
#include <string>

// The translations' message domain: the name of the .mo files.
inline constexpr const char* TextDomain = "kubelio";

// Text in the player's language (Text itself when there is no translation).
const char* Translate(const char* Text);
inline std::string Translate(const std::string& Text) { return Translate(Text.c_str()); }

#ifndef _
#define _(Text) Translate(Text)
#endif
#ifndef N_
#define N_(Text) Text
#endif

// Pattern with its places %1, %2, ... (up to %9) filled by Values in order. A
// translation may put the places in another order; "%%" stands for a "%".
std::string FillIn(const std::string& Pattern, std::initializer_list<std::string> Values);

// The folder holding the translations (LANG/LC_MESSAGES/kubelio.mo) for the
// executable at ExecutablePath: "locale" beside it when the build put one there,
// otherwise "../share/locale" from its folder, as installed under any prefix.
std::string LocaleFolder(const std::string& ExecutablePath);

// Takes the player's language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) and finds the translations relative to the running executable. Called once,
// first thing in main.
void StartTranslations();

// The texts in Language (as LANGUAGE takes it: "de"), whatever the environment says,
// from the translations found relative to the running executable. For tools that show
// the program in a chosen language; without a call they stay in English.
void UseLanguage(const std::string& Language);
