#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "Framework/Resources/ksLanguages.h"

// What the demo content writes in each language that worded pictures come in, in the order of
// Kestrom::kPictureCodes: the game's title ("Textures/Menu/title_<code>.jpt"), the loading
// word ("<code>.mpt"), its button on the language selection ("Textures/Menu/language_<code>.jpt")
// and the opening sign's words ("OpeningSignTex_Open<Code>.jpt", "OpeningSignTex_Closed<Code>.jpt").
struct SDemoLanguage {
  const char* m_szPictures;     // its code in Kestrom::kPictureCodes
  uint8_t m_aGround[3];         // the ground of its title, loading word and button
  const char32_t* m_szName;     // its own name, on its button
  const char32_t* m_szLoading;  // the dots that pulse after it finish it
  const char32_t* m_szOpen;     // the opening sign's two sides
  const char32_t* m_szClosed;
};

// The German word keeps apart from the shop's "Laden".
inline constexpr SDemoLanguage kDemoLanguages[] = {
    // clang-format off
    {"EN", {200, 40, 40},  U"English",    U"Loading",     U"OPEN",     U"CLOSED"},
    {"DE", {40, 160, 60},  U"Deutsch",    U"Lädt",        U"GEÖFFNET", U"GESCHLOSSEN"},
    {"FR", {40, 70, 200},  U"Français",   U"Chargement",  U"OUVERT",   U"FERMÉ"},
    {"ES", {220, 170, 30}, U"Español",    U"Cargando",    U"ABIERTO",  U"CERRADO"},
    {"IT", {150, 40, 160}, U"Italiano",   U"Caricamento", U"APERTO",   U"CHIUSO"},
    {"NL", {230, 110, 20}, U"Nederlands", U"Laden",       U"OPEN",     U"GESLOTEN"},
    {"RU", {30, 150, 160}, U"Русский",    U"Загрузка",    U"ОТКРЫТО",  U"ЗАКРЫТО"},
    // clang-format on
};

constexpr bool FollowsThePictureCodes() {
  for (int language = 0; language < Kestrom::kPictureLanguageCount; ++language) {
    if (std::string_view(kDemoLanguages[language].m_szPictures) != Kestrom::kPictureCodes[language]) return false;
  }
  return true;
}
static_assert(std::size(kDemoLanguages) == Kestrom::kPictureLanguageCount,
              "one row for each of Kestrom::kPictureCodes");
static_assert(FollowsThePictureCodes(), "the rows in the order of Kestrom::kPictureCodes");
