// What the program draws of a day: the kitchen, a customer and the HUD while serving, and
// the kept picture behind the day's statistics.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "Framework/App/ksRenderModule.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Gui/PN_GuiClock.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Support/RenderEngine.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Game/GameScript.h"

using Pannato::CGame;

namespace {

const char* const kKitchenGroups[] = {"Game", "Table", "Environment", "Ingredients"};
// The kept picture sways sideways by at most 2.5 % of the width.
const int kSway = 28;

// The frame drawn while the change holds, undone afterwards.
CBackBufferPixels DrawWith(const std::function<void(bool)>& change) {
  change(true);
  CBackBufferPixels pixels = DrawProgramFrame();
  change(false);
  return pixels;
}

void HideGroups(bool hide) {
  for (const char* group : kKitchenGroups) Kestrom::GetSceneManager()->SetGroupVisible(group, !hide);
}

Vector4 OnScreen(const Vector4& point) {
  Vector4 screen{};
  EXPECT_TRUE(ProjectToScreen(Vector3{point.x, point.y, point.z, 0.0f}, &screen));
  return screen;
}

// A rectangle of the virtual screen (1792..2304 both ways).
struct SArea {
  float left, top, right, bottom;
};
const SArea kWholeScreen = {1792.0f, 1792.0f, 2304.0f, 2304.0f};

// Where the slot's rectangle lies on the virtual screen.
SArea AreaOf(const Pannato::CSlot& slot) {
  const Vector4 centre = slot.GetNode()->GetPosition();
  const Kestrom::CSpriteData& sprite = slot.GetNode()->GetSpriteData();
  const Vector4 topLeft = OnScreen({centre.x - sprite.GetWidth() / 2, centre.y + sprite.GetHeight() / 2, 0.0f, 0.0f});
  const Vector4 bottomRight =
      OnScreen({centre.x + sprite.GetWidth() / 2, centre.y - sprite.GetHeight() / 2, 0.0f, 0.0f});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// The pixels of the area (at the virtual screen's steps) that differ between two frames.
int ChangedPixels(const CBackBufferPixels& a, const CBackBufferPixels& b, const SArea& area) {
  int changed = 0;
  for (float y = area.top; y < area.bottom; y += 1.0f) {
    for (float x = area.left; x < area.right; x += 1.0f) changed += a.At2D(x, y) != b.At2D(x, y);
  }
  return changed;
}

bool Drawn(uint32_t pixel) { return (pixel & 0x00FFFFFF) != 0; }
// Whether the row around the pixel keeps its colour over the sway.
bool IsFlat(const CBackBufferPixels& pixels, int x, int y) {
  for (int dx = -kSway; dx <= kSway; ++dx) {
    if (!SameRgb(pixels.At(x + dx, y), pixels.At(x, y))) return false;
  }
  return true;
}

}  // namespace

// While serving, with the first customer waiting at the counter: the kitchen's plate, the
// customer's model and the HUD clock each put their own pixels into the frame. Once the
// statistics show, the frame keeps that picture even with the kitchen's groups turned off.
TEST(GamePixels, AServingFrameShowsTheDayAndTheStatisticsKeepIt) {
  SGameFolders folders;
  CRecordingScreens screens;
  std::optional<CBackBufferPixels> drawn, noKitchen;
  int checks = 0;
  CGameRun run(screens, [&](CGameRun& game) {
    CGame& day = game.Game();
    if (day.GetGameState() == CGame::GS_SERVING) {
      const Pannato::CCustomer* customer = day.GetLevelData()->GetCustomers()[0];
      if (customer->m_nState != Pannato::CCustomer::kStateWaiting) return true;
      drawn = DrawProgramFrame();
      const CBackBufferPixels& serving = *drawn;

      const Vector4 plate = OnScreen(day.GetLevelData()->GetDishSlots()[0]->m_vPlace);
      const uint32_t kitchen = serving.At2D(plate.x, plate.y);
      EXPECT_TRUE(Drawn(kitchen));
      noKitchen = DrawWith(HideGroups);
      EXPECT_NE(noKitchen->At2D(plate.x, plate.y), kitchen) << "the kitchen's own colour";

      const auto hideCustomers = [](bool hide) { Kestrom::GetSceneManager()->SetGroupVisible("Customers", !hide); };
      EXPECT_GT(ChangedPixels(serving, DrawWith(hideCustomers), AreaOf(*customer->m_pSlot)), 100)
          << "the customer stands at its place";

      const auto hideClock = [&](bool hide) { SetNodeShown(*day.GetClock(), !hide); };
      EXPECT_GT(ChangedPixels(serving, DrawWith(hideClock), kWholeScreen), 100) << "the HUD clock draws";
      ++checks;
      day.SetState(CGame::GS_DAY_STATISTICS);
      drawn = DrawProgramFrame();  // the capture takes it
      return true;
    }
    if (day.GetGameState() != CGame::GS_DAY_STATISTICS) return true;
    const CBackBufferPixels& entry = *drawn;
    const CBackBufferPixels kitchenOff = DrawWith(HideGroups);
    int flat = 0, kept = 0, kitchenOnly = 0;
    for (int y = 8; y < g_Display.m_nClientHeight; y += 16) {
      for (int x = 2 * kSway; x < g_Display.m_nClientWidth - 2 * kSway; x += 16) {
        if (!IsFlat(entry, x, y)) continue;
        ++flat;
        kept += SameRgb(kitchenOff.At(x, y), entry.At(x, y));
        kitchenOnly += !SameRgb(noKitchen->At(x, y), entry.At(x, y));
      }
    }
    EXPECT_GT(flat, 100);
    EXPECT_GT(kitchenOnly, flat / 4) << "much of it shows the kitchen, not what lies behind it";
    EXPECT_EQ(kept, flat) << "every flat region keeps its colour";
    ++checks;
    return false;
  });
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(checks, 2);
}
