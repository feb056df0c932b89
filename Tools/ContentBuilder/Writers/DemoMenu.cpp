/*
 * Paints the menu's and the loading screen's pictures and pairs each with its path below the
 * content folder, menu pictures encoded as JPT through MenuJpt and loading pictures as MPT.
 * Painting helpers return RGBA images; the worded pictures all draw through one font that is
 * rasterised once, on first use, from exactly the characters they need. MakeDemoMenu lists the
 * fixed pictures first, then appends one title and one loading word per language, a panel and a
 * place per kitchen, and a plain and a selected picture per cook.
 */
#include "Tools/ContentBuilder/Writers/DemoMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Tools/ContentBuilder/Writers/DemoLanguages.h"
#include "Tools/ContentBuilder/Writers/FacePictures.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/LoadingPictures.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/PlacePictures.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

using Rgb = uint8_t[3];

const char* const kLoadingFolder = "Art/GUI/System/Loading/Textures/";
const int kPlaceWidth = 384;  // a kitchen's place behind the whole loading screen

SArchiveFile MenuJpt(const std::string& name, const SRgbaImage& image) {
  return {"Textures/Menu/" + name + ".jpt", WriteJPT(image)};
}

// Built once on the first call and shared by every later call. It holds only the characters of
// each language's loading word and of "Pannato", so any new word drawn with it needs its
// characters added here; sorting and erasing after std::unique leave each code once, in ascending
// order.
const SRasterizedFont& WordFont() {
  static const SRasterizedFont font = [] {
    SFontRasterOptions options;
    options.nPixelSize = 40;
    for (const SDemoLanguage& language : kDemoLanguages) {
      for (const char32_t* c = language.m_szLoading; *c; ++c) options.codes.push_back(uint32_t(*c));
    }
    for (char32_t c : std::u32string(U"Pannato")) options.codes.push_back(uint32_t(c));
    std::sort(options.codes.begin(), options.codes.end());
    options.codes.erase(std::unique(options.codes.begin(), options.codes.end()), options.codes.end());
    return RasterizeFont(options);
  }();
  return font;
}

// The ground is painted flat first and the word drawn over it; where the word lands is up to
// DrawFontText.
SRgbaImage Worded(int width, int height, const Rgb& ground, const char32_t* word) {
  SRgbaImage image = PaintFlat(width, height, ground);
  DrawFontText(image, WordFont(), word);
  return image;
}

// Opaque at the centre, fading to transparent at the rim.
SRgbaImage Dot() {
  const int size = 32;
  SRgbaImage image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* t = image.At(x, y);
      // Distance from the texel's centre to the picture's centre, scaled so that 1 is the rim of
      // the inscribed circle.
      const double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
      t[0] = t[1] = t[2] = 255;
      // Alpha stays 255 up to r = 0.5, then falls linearly to 0 at r = 1, e.g. r = 0.75 gives 255
      // × 0.5 = 127; the corners beyond the circle are fully transparent.
      t[3] = uint8_t(r >= 1.0 ? 0 : 255 * std::min(1.0, 2.0 * (1.0 - r)));
    }
  }
  return image;
}

}  // namespace

std::vector<SArchiveFile> MakeDemoMenu() {
  std::vector<SArchiveFile> files = {
      MenuJpt("menu_back", PaintFlat(64, 64, SMenuColours::kBack)),
      MenuJpt("menu_tile", PaintFlat(32, 32, SMenuColours::kTile)),
      MenuJpt("slot_card", PaintFlat(64, 32, SMenuColours::kCard)),
      MenuJpt("menu_panel", PaintFlat(64, 64, SMenuColours::kPanel)),
      {std::string(kLoadingFolder) + "Background.mpt", WriteMPT(PaintLoadingPanel(512, 256, -1))},
      {std::string(kLoadingFolder) + "Dot.mpt", WriteMPT(Dot())},
      {"Art/CommonObjects/Bacground/Textures/background_tile.mpt", WriteMPT(PaintLoadingTile(64))},
  };
  for (const SDemoLanguage& language : kDemoLanguages) {
    // One code names both this language's title and its loading word, so "title_<code>.jpt" and
    // "<code>.mpt" always come in pairs.
    const std::string code = Kestrom::SpellPictureCode(language.m_szPictures, Kestrom::ESpelling::kSmall);
    files.push_back(MenuJpt("title_" + code, Worded(256, 64, language.m_aGround, U"Pannato")));
    files.push_back(
        {kLoadingFolder + code + ".mpt", WriteMPT(Worded(256, 64, language.m_aGround, language.m_szLoading))});
  }
  for (int kitchen = 0; kitchen < SPlaceLooks::kPlaceCount; ++kitchen) {
    // Files are numbered from 1 while kitchens count from 0, so kitchen 0 writes
    // "Background_1.mpt" and "Kitchen_1.mpt".
    const std::string n = "_" + std::to_string(kitchen + 1) + ".mpt";
    // The parentheses make "Background" + n a std::string before it meets kLoadingFolder; without
    // them a const char* would be added to a string literal, which does not compile.
    files.push_back({kLoadingFolder + ("Background" + n), WriteMPT(PaintLoadingPanel(512, 256, kitchen))});
    files.push_back({kLoadingFolder + ("Kitchen" + n), WriteMPT(PaintPlace(kitchen, kPlaceWidth, 4.0 / 3.0))});
  }
  // The bound 4 must match the four rows of SMenuColours::kCooks; each cook is painted twice,
  // unselected and selected, with the same ring colour.
  for (int n = 0; n < 4; ++n) {
    const std::string cook = "cook" + std::to_string(n + 1);
    files.push_back(MenuJpt(cook, PaintCook(64, SMenuColours::kCooks[n], false, SMenuColours::kSelectedRing)));
    files.push_back(
        MenuJpt(cook + "_selected", PaintCook(64, SMenuColours::kCooks[n], true, SMenuColours::kSelectedRing)));
  }
  return files;
}
