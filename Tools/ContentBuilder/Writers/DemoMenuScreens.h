#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The pictures of the menu's other screens, JPT textures in "Textures/Menu/":
// - each screen's ground, one colour of its own: "levels_back", "achievements_back",
//   "options_back", "language_back", "help_back", "credits_back";
// - the level selection's "levels_tab1".."levels_tab5" (mid-tones, so that a colour byte of
//   255 reads bright and 60 dim), "levels_lock1".."5" and "levels_unlock1".."5" (each
//   kitchen's day before and after it is won: dark, for a white number, and won in a yellow
//   rim), "levels_select" (a white ring marking the day to play), "levels_tab_shown" (the
//   white outline of the shown kitchen's tab), "levels_padlock" (on a locked day),
//   "arrow_left" and "arrow_right";
// - the statistics' pictures of a won and a lost day: "medal_won", a gold medal, and
//   "medal_lost", a pan with a burnt patty, smoking;
// - "star_white" and "star_yellow" (a star still to earn, an outline, and an earned one, filled
//   yellow), "scroll_groove" and "scroll_slider";
// - the options' "options_box", "options_tick", "options_groove", "options_bar" and
//   "options_knob" (a round knob in a dark rim);
// - "language_en".."language_ru": each language's own name on its title's ground
//   (DemoLanguages.h);
// - the help's "help_1".."help_4" (HelpPictures.h) and the credits' "credits_card";
// - the comics' "comic_frame1".."comic_frame3": a frame over the whole screen around a
//   transparent window.
std::vector<SArchiveFile> MakeDemoMenuScreens();

// The colours the pictures are painted in, for tests that read them back.
struct SMenuScreenColours {
  // The grounds, in the order of the list above.
  static constexpr const char* kScreens[] = {"levels", "achievements", "options", "language", "help", "credits"};
  static constexpr uint8_t kGrounds[][3] = {{70, 110, 60},  {60, 60, 110},  {110, 70, 90},
                                            {50, 100, 110}, {100, 100, 50}, {40, 40, 40}};
  static constexpr uint8_t kTabs[][3] = {
      {120, 100, 80}, {80, 120, 100}, {100, 80, 120}, {120, 120, 70}, {70, 110, 120}};
  static constexpr uint8_t kBar[3] = {220, 80, 40};
  static constexpr uint8_t kGroove[3] = {30, 30, 30};
  // The comics' panel rims, dark enough for the white captions along their tops.
  static constexpr uint8_t kFrames[][3] = {{200, 40, 40}, {30, 120, 45}, {40, 70, 200}};
  // The yellow star's and the selection ring's colour; the won day's medal disc and the lost
  // day's pan, a little off the middle (a tenth of the picture's width right of it, 15 % of its
  // height below).
  static constexpr uint8_t kYellow[3] = {250, 210, 40};
  static constexpr uint8_t kMedalWon[3] = {235, 185, 40};
  static constexpr uint8_t kBurntPan[3] = {64, 66, 74};
};
static_assert(std::size(SMenuScreenColours::kGrounds) == std::size(SMenuScreenColours::kScreens));
