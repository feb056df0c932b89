// The pointer a player sees in the menu: the arrow where the mouse is, over the screens'
// buttons too, and nothing once it is hidden.
#include <gtest/gtest.h>

#include <vector>

#include "Framework/App/ksCursor.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Src/Gui/PN_Menu.h"
#include "Support/Game/PointerPixels.h"
#include "Tests/Gui/MenuProgram.h"

namespace {

Kestrom::CCursor& MenuCursor() { return *Kestrom::g_pInputModule->GetInput()->GetCursor(0); }

// A fresh save opens the profile screen; the mouse goes to a corner, over a profile's button
// and to another corner.
void MoveThePointerThenHideIt(int) {
  CMenuProgram program;
  const SPlace places[] = {{1830.0f, 1820.0f}, OnScreen(0.0f, 0.1f), {2230.0f, 2240.0f}};
  std::vector<SInputStep> steps;
  WaitForTheMenu(steps);
  steps.push_back(CheckStep(
      [&program] { ASSERT_EQ(program.m_States.m_pMenu->GetCurrentScreen(), Pannato::CMenu::SCREEN_PROFILES); }));
  for (const SPlace& place : places) {
    steps.push_back(MoveStep(place.x, place.y));
    steps.push_back(WaitStep());
    steps.push_back(CheckStep(
        [place] { EXPECT_TRUE(PointerDrawnAt(DrawProgramFrame(), place.x, place.y)) << place.x << ", " << place.y; }));
  }
  steps.push_back(CheckStep([] { MenuCursor().Hide(); }));
  steps.push_back(WaitStep());
  steps.push_back(CheckStep([&places] {
    const CBackBufferPixels frame = DrawProgramFrame();
    for (const SPlace& place : places)
      EXPECT_FALSE(PointerDrawnAt(frame, place.x, place.y)) << place.x << ", " << place.y;
  }));
  steps.push_back(CheckStep([] { MenuCursor().Show(); }));
  steps.push_back(WaitStep());
  steps.push_back(CheckStep([&places] { EXPECT_TRUE(PointerDrawnAt(DrawProgramFrame(), places[2].x, places[2].y)); }));
  program.Run(steps);
}

}  // namespace

TEST(MenuPointer, TheArrowIsDrawnWhereTheMouseIsOverTheScreensAndNotOnceHidden) {
  SScratchSave save;
  ASSERT_EQ(TestSupport::RunEngine(MoveThePointerThenHideIt), 0);
}
