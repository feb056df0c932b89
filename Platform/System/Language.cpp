#include "Platform/System/Language.h"

#include <SDL2/SDL_locale.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace Platform {

namespace {

// Takes the language of a locale name such as "de_AT.UTF-8@euro"; false for "C",
// "POSIX" and anything else that isn't two or three letters.
bool ReadLanguage(const char* locale, char* code, size_t size) {
  if (!locale) return false;
  size_t length = 0;
  while (std::isalpha(static_cast<unsigned char>(locale[length]))) ++length;
  const char end = locale[length];
  if (length < 2 || length > 3 || length >= size) return false;
  if (end != '\0' && end != '_' && end != '-' && end != '.' && end != '@') return false;
  for (size_t i = 0; i < length; ++i) code[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
  code[length] = '\0';
  return true;
}

bool ReadPreferredLocales(char* code, size_t size) {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return false;
  bool found = false;
  for (const SDL_Locale* locale = locales; locale->language && !found; ++locale) {
    found = ReadLanguage(locale->language, code, size);
  }
  SDL_free(locales);
  return found;
}

}  // namespace

void GetSystemLanguageCode(char* code, size_t size) {
  if (ReadLanguage(getenv("LANG"), code, size)) return;
  if (ReadPreferredLocales(code, size)) return;
  strncpy(code, "en", size);
  code[size - 1] = '\0';
}

}  // namespace Platform
