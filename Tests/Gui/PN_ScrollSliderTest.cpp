/*
 * Drives a scroll slider one frame at a time. The slider is bound to a knob sprite in a range 2
 * units high. The tests check wheel steps, clamping at both ends, dragging, and the fraction the
 * slider reports. Each frame sets the global pointer, updates the area, then updates the slider,
 * so the slider reads the area's state for that frame.
 */
#include "Src/Gui/PN_ScrollSlider.h"

#include <gtest/gtest.h>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Gui/PN_GuiArea.h"
#include "Src/Gui/PN_LayoutSpace.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

// A range from -1 to 1 and a slider 0.2 high: its ends are -0.9 and 0.9.
struct SSlider {
  // 0.05 is how far the knob moves for each wheel frame, as the first test's table shows.
  SSlider() : slider(0.05f) {
    range.m_fHeight = 2.0f;
    knob.m_fHeight = 0.2f;
    knob.m_fWidth = 0.2f;
    knob.m_fY = 0.9f;
    item.m_pObject = &knob;
    item.SetVisible(true);
    slider.Bind(&item, range);
  }
  // The area sees the pointer first, as the screen updates its items first.
  void Frame(bool held, float wheel, float pointerY) {
    g_PointerPosition = {0, pointerY, 0, 0};
    item.Update(0.0f);
    slider.Update(held, wheel, pointerY);
  }

  SLayoutObject range{SLayoutObject::kDummy};
  SLayoutObject knob{SLayoutObject::kSprite};
  CGuiArea item;
  CScrollSlider slider;
};

}  // namespace

TEST(ScrollSlider, TheWheelStepsAndTheEndsClamp) {
  SSlider s;
  const struct {
    float wheel;
    float y;
  } steps[] = {{0, 0.9f}, {1, 0.9f}, {-1, 0.85f}, {-3, 0.8f}, {0.5f, 0.85f}};
  // Each wheel frame moves the knob one 0.05 step, by the wheel's sign alone: -3 moves as far as
  // -1, and 0.5 as far as 1. A 1 at the top end, 0.9, is clamped.
  for (const auto& step : steps) {
    s.Frame(false, step.wheel, 5.0f);
    EXPECT_NEAR(s.knob.m_fY, step.y, 1e-5f) << step.wheel;
  }
  // 1 - (0.85 + 0.9) / 1.8 ≈ 0.028. The top end gives 0 and the bottom end gives 1.
  EXPECT_NEAR(s.slider.GetFraction(), 1.0f - (0.85f + 0.9f) / 1.8f, 1e-5f);
  // 40 steps of 0.05 cover 2 units, more than the 1.75 left down to -0.9.
  for (int i = 0; i < 40; ++i) s.Frame(false, -1, 5.0f);
  EXPECT_FLOAT_EQ(s.knob.m_fY, -0.9f);
  EXPECT_FLOAT_EQ(s.slider.GetFraction(), 1.0f);
}

TEST(ScrollSlider, ADragStartsOnTheSliderAndFollowsThePointerUntilRelease) {
  SSlider s;
  // The pointer at 0 lies below the knob's span of 0.8 to 1.0.
  s.Frame(true, 0, 0.0f);
  EXPECT_FALSE(s.slider.IsDragging()) << "held away from the slider";
  // The pointer comes over the knob released, so the next frame's hold begins on it.
  s.Frame(false, 0, 0.9f);
  s.Frame(true, 0, 0.9f);
  EXPECT_TRUE(s.slider.IsDragging());
  s.Frame(true, 0, 0.1f);
  EXPECT_FLOAT_EQ(s.knob.m_fY, 0.1f);
  s.Frame(true, 0, -4.0f);
  EXPECT_FLOAT_EQ(s.knob.m_fY, -0.9f);
  // After release the knob stays at -0.9, though the pointer has moved to 0.5.
  s.Frame(false, 0, 0.5f);
  EXPECT_FALSE(s.slider.IsDragging());
  EXPECT_FLOAT_EQ(s.knob.m_fY, -0.9f);
}

TEST(ScrollSlider, ASliderFillingItsRangeGivesFractionZero) {
  SSlider s;
  // A knob as high as its range leaves 2 - 2 = 0 of travel.
  s.knob.m_fHeight = 2.0f;
  s.slider.Bind(&s.item, s.range);
  for (float wheel : {0.0f, -1.0f, 1.0f}) {
    s.Frame(false, wheel, 0.0f);
    EXPECT_EQ(s.slider.GetFraction(), 0.0f) << wheel;
  }
}
