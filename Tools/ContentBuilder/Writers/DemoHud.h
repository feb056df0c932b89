#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The game's head-up display and speech bubbles, by their paths below the content folder:
// - JPT textures "textbubble_corner" (a top-left rounded corner: outline outside,
//   transparent beyond it, fill inside), "textbubble_edge" (outline along the top, fill
//   below), "textbubble_fill" and "textbubble_star" (32 x 64, a gold star upside down in its lower
//   half on transparent: a bubble's line shows it upright);
// - the HUD layout's JPT textures "hud_score", "hud_clock" (a dial), "hud_hand_slow" and
//   "hud_hand_fast" (hands from the centre upward), "hud_progress" (the bar's trough),
//   "hud_progress_a", "hud_progress_b" (the bars) and "hud_star";
// - the opening sign: "Models/OpeningSign.bmo" (a board in the x-z plane skinned to its one
//   bone "Banner", material "OpeningSign"), "Animations/BannerIn.ban" (the bone from above
//   the view down to rest, swinging, one second) and "Animations/BannerOut.ban" (back up,
//   half a second), "Textures/OpeningSignReplaceableTexture.mpt" and the JPT pictures
//   "OpeningSignTex_Open<language>" (green, "OPEN") and "OpeningSignTex_Closed<language>"
//   (red, "CLOSED"), for each language of DemoLanguages.h in its own words.
std::vector<SArchiveFile> MakeDemoHud();

// The colours the pictures are painted in, for tests that read them back.
struct SHudColours {
  static constexpr uint8_t kBubbleOutline[3] = {70, 50, 40};
  static constexpr uint8_t kBubbleFill[3] = {250, 244, 220};
  static constexpr uint8_t kHand[3] = {200, 30, 30};
  static constexpr uint8_t kOpen[3] = {40, 170, 60};
  static constexpr uint8_t kClosed[3] = {190, 40, 40};
  static constexpr uint8_t kScorePanel[3] = {40, 60, 110};
};
