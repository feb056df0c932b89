#pragma once

#include <iterator>

// The user's language that selects each language index, in the engine's language order
// ("en", "uk", "de", "fr", "ca", "es", "la", "it", "nl", "ru", "jp"), as
// Platform::GetSystemLanguageCode names it; null where no user's language selects the index.
// A test holds it to the framework's table of languages.
inline constexpr const char* kSystemLanguageCodes[] = {
    nullptr, nullptr, "de", "fr", nullptr, "es", nullptr, "it", "nl", "ru", nullptr,
};
// Selected by every user's language without an index of its own: British English.
inline constexpr int kSystemLanguageDefault = 1;

// The language index of the user's language.
int GetSystemLanguage();
