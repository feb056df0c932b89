/*
 * Runs a test body inside a started engine and reads back the frame it drew, mapping points of the
 * virtual 2D screen to back-buffer pixels.
 */
#include "Support/RenderEngine.h"

#include <gtest/gtest.h>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Support/EngineFixture.h"

namespace {
// The engine lambda captures nothing, so it reaches the body through this pointer, which is set
// only while RunRenderEngine runs.
const std::function<void()>* g_pBody = nullptr;
}

void RunRenderEngine(const std::function<void()>& body) {
  g_pBody = &body;
  EXPECT_EQ(TestSupport::RunEngine([](int) {
              EngineInit();
              (*g_pBody)();
              EngineDeinit();
            }),
            0);
  g_pBody = nullptr;
}

CBackBufferPixels::CBackBufferPixels()
    : m_nWidth(g_Display.m_nClientWidth), m_nHeight(g_Display.m_nClientHeight), m_Pixels(size_t(m_nWidth) * m_nHeight) {
  // The rows are packed, so the pitch is the width times four bytes.
  EXPECT_EQ(g_pDevice->ReadBackBuffer(m_Pixels.data(), uint32_t(m_nWidth) * 4), Platform::Gfx::Result::Ok);
}

SBackBufferPixel VirtualToPixel(float x, float y, int width, int height) {
  const SScreenFrame frame = ScreenFrameOf(width, height);
  // The virtual screen spans 512 units from 1792, so x 2048 in an 800-wide frame at m_nX 0 gives
  // pixel 400.
  return {frame.m_nX + static_cast<int>((x - 1792) / 512 * float(frame.m_nWidth)),
          frame.m_nY + static_cast<int>((y - 1792) / 512 * float(frame.m_nHeight))};
}

uint32_t CBackBufferPixels::At2D(float x, float y) const {
  const SBackBufferPixel pixel = VirtualToPixel(x, y, m_nWidth, m_nHeight);
  return At(pixel.x, pixel.y);
}
