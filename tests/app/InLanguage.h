#pragma once
// The program's texts in another language for the life of an object, from the
// catalogues the build compiled beside the game; English again afterwards.
#include <optional>
#include <string>

class TInLanguage {
 public:
  // Language as LANGUAGE takes it ("de").
  explicit TInLanguage(const char* Language);
  ~TInLanguage();
  TInLanguage(const TInLanguage&) = delete;
  TInLanguage& operator=(const TInLanguage&) = delete;

 private:
  std::optional<std::string> FSavedLanguage;
};
