#pragma once

// What the tours check as a day opens, after its loading screen or a retry: on the day's first
// frame, drawn before the day's first update, the goal's bubble already stands where its slide
// starts (above the screen), and once it rests by the sign it reads over the wall: never low
// over the counter and the crates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Src/Game/PN_Game.h"
#include "Src/Gui/PN_AnimatedTextBubble.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Gui/ScreenLooks.h"

namespace {

// The box of the pixels a part of the scene group draws: the group drawn alone with the part,
// without it (hidden by the switch) and with it again; the pixels the part changes and that
// stay the same from one draw with it to the next (what moves at every draw, as an effect, is
// not the part). None when it draws nothing that shows.
struct SDrawnBox {
  int left, top, right, bottom;
};
inline std::optional<SDrawnBox> DrawnByPart(const char* group, const std::function<void(bool)>& shown) {
  std::vector<std::pair<Kestrom::SSceneGroup*, uint8_t>> saved;
  for (Kestrom::SSceneGroup* each : Kestrom::GetSceneManager()->GetGroups()) {
    saved.emplace_back(each, each->m_bEnabled);
    if (each->m_szName != group) each->m_bEnabled = 0;
  }
  const CBackBufferPixels with = DrawProgramFrame();
  shown(false);
  const CBackBufferPixels without = DrawProgramFrame();
  shown(true);
  const CBackBufferPixels again = DrawProgramFrame();
  for (const auto& [each, enabled] : saved) each->m_bEnabled = enabled;
  const int width = with.GetWidth(), height = with.GetHeight();
  std::optional<SDrawnBox> box;
  for (int y = 0; y < height; y += 2) {
    for (int x = 0; x < width; x += 2) {
      const uint32_t pixel = with.At(x, y) & 0xFFFFFF;
      if (pixel == (without.At(x, y) & 0xFFFFFF) || pixel != (again.At(x, y) & 0xFFFFFF)) continue;
      if (!box) box = SDrawnBox{x, y, x + 1, y + 1};
      box->left = std::min(box->left, x), box->right = std::max(box->right, x + 1);
      box->top = std::min(box->top, y), box->bottom = std::max(box->bottom, y + 1);
    }
  }
  return box;
}

inline std::string Describe(const std::optional<SDrawnBox>& box) {
  if (!box) return "nothing";
  return "[" + std::to_string(box->left) + ", " + std::to_string(box->right) + "] x [" + std::to_string(box->top) +
         ", " + std::to_string(box->bottom) + "]";
}

// Where the screen frame's upper half ends, in pixels from the top.
inline int UpperHalfEnd(int width, int height) {
  const SScreenFrame inside = ScreenFrameOf(width, height);
  return inside.m_nY + inside.m_nHeight / 2;
}

// The goal's bubble as drawn: the pixels it changes, which lie in the upper half of the frame,
// over the wall and the sign; it must show once it rests.
inline void ExpectGoalBubbleHigh(const Pannato::CGame& game, const std::string& name, bool mustShow) {
  Pannato::CTextBubble* bubble = game.GetGoalAnnouncement()->GetBubble();
  const bool active = bubble->m_bActive;
  const std::optional<SDrawnBox> box =
      DrawnByPart("HUD", [bubble, active](bool shown) { bubble->m_bActive = shown && active; });
  if (mustShow) {
    EXPECT_TRUE(box) << name << ": the goal's bubble shows nowhere";
  }
  const CBackBufferPixels frame;
  if (box) {
    EXPECT_LE(box->bottom, UpperHalfEnd(frame.GetWidth(), frame.GetHeight()))
        << name << ": the goal's bubble drawn low over the kitchen at " << Describe(box);
  }
}

// The first frame of a day's opening, as the program presented it before the day's first
// update, written as the picture named: the goal's bubble, when it is drawn, lies wholly above
// the frame's upper half's end (at the start of its slide, above the screen).
inline void LookAtOpeningFirstFrame(const Pannato::CGame& game, const std::string& name) {
  const CBackBufferPixels frame;
  WriteScreenPicture(frame, name);
  const Pannato::CTextBubble& bubble = *game.GetGoalAnnouncement()->GetBubble();
  if (!bubble.m_bActive) return;
  const float x = bubble.m_Position.x, y = bubble.m_Position.y;
  const SShownText place = PixelBox(x - bubble.m_fWidth / 2, y - bubble.m_fHeight / 2, x + bubble.m_fWidth / 2,
                                    y + bubble.m_fHeight / 2, frame.GetWidth(), frame.GetHeight());
  EXPECT_LE(place.bottom, UpperHalfEnd(frame.GetWidth(), frame.GetHeight()))
      << name << ": the goal's bubble drawn low over the kitchen on the day's first frame, at [" << place.left << ", "
      << place.right << "] x [" << place.top << ", " << place.bottom << "]";
}

}  // namespace
