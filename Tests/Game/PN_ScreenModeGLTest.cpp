#include <gtest/gtest.h>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_ScreenMode.h"
#include "Support/EngineFixture.h"

namespace {

struct SModeResult {
  float m_fAspect = 0.0f;
  int32_t m_nKind = -1;
  bool m_bWide = true;
  bool m_bWindowed = false;
  bool m_bProjectionDirty = false;
};

SModeResult g_Windowed;

void ApplyWindowed(int) {
  CViewCamera camera(0.01f, 1000.0f);
  SetCurrentCamera(&camera);
  camera.Apply();
  SetWideScreenDisplay(true);
  Pannato::ApplyScreenMode(false);
  g_Windowed = {camera.GetAspect(), camera.GetKind(), IsWideScreenDisplay(), IsEngineWindowed(),
                camera.m_bProjectionDirty};
  SetCurrentCamera(nullptr);
}

}  // namespace

TEST(ScreenMode, AWindowOf1024Is4To3AndNotWide) {
  ASSERT_EQ(TestSupport::RunEngine(ApplyWindowed), 0);
  EXPECT_NEAR(g_Windowed.m_fAspect, 1.3333f, 1e-4f);
  EXPECT_EQ(g_Windowed.m_nKind, PROJECTION_CUSTOM);
  EXPECT_FALSE(g_Windowed.m_bWide);
  EXPECT_TRUE(g_Windowed.m_bWindowed);
  EXPECT_TRUE(g_Windowed.m_bProjectionDirty);
}
