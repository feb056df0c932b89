#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The menu's and the loading screen's pictures, by their paths below the content folder:
// - JPT textures in "Textures/Menu/": "menu_back" (the menus' background), "menu_tile" (the
//   tile scrolling behind it), "title_en" ... "title_ru" (the game's name on the ground of each
//   language of DemoLanguages.h),
//   "cook1".."cook4" (the cooks, smiling under their hats) and "cook1_selected".."cook4_selected"
//   (the same, lit, in a gold ring), "slot_card" (a profile slot's card) and "menu_panel" (the dialog's
//   and the create window's panel);
// - the loading screen's MPT textures "Art/GUI/System/Loading/Textures/Background.mpt" (its
//   panel, see LoadingPictures.h), "Background_1.mpt".."Background_5.mpt" (the same with each
//   kitchen's foods), "Kitchen_1.mpt".."Kitchen_5.mpt" (each kitchen's place, 4:3), "Dot.mpt" (a soft white disc),
//   "en.mpt" ... "ru.mpt" (the word for "loading" on each language's ground colour) and
//   "Art/CommonObjects/Bacground/Textures/background_tile.mpt" (the tile scrolling behind).
std::vector<SArchiveFile> MakeDemoMenu();

// The colours the pictures are painted in, for tests that read them back.
struct SMenuColours {
  static constexpr uint8_t kBack[3] = {90, 60, 40};
  static constexpr uint8_t kTile[3] = {60, 40, 30};
  static constexpr uint8_t kCard[3] = {230, 210, 170};
  static constexpr uint8_t kPanel[3] = {240, 230, 200};
  static constexpr uint8_t kCooks[4][3] = {{230, 180, 140}, {200, 150, 110}, {170, 120, 90}, {240, 200, 170}};
  // The gold ring around a chosen cook, from 84 % to 96 % of the picture's half width.
  static constexpr uint8_t kSelectedRing[3] = {250, 200, 40};
};
