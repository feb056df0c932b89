#include "Fulcra/Render/ScreenFrame.h"

#include <atomic>
#include <cmath>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/TextureRecord.h"

namespace {

// Shared by the loading thread's frames and the main thread's, which never draw at once.
std::atomic<bool> g_bBeyondFrame = false;

}  // namespace

SScreenFrame ScreenFrameOf(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const double wide = static_cast<double>(height) * kScreenFrameAspect;
  if (wide <= width) {
    const int frameWidth = static_cast<int>(std::lround(wide));
    return {(width - frameWidth) / 2, 0, frameWidth, height};
  }
  const int frameHeight = static_cast<int>(std::lround(width / kScreenFrameAspect));
  return {0, (height - frameHeight) / 2, width, frameHeight};
}

SScreenFrame GetScreenFrame() { return ScreenFrameOf(g_Display.m_nClientWidth, g_Display.m_nClientHeight); }

float GetScreenFrameAspect() { return ScreenFrameAspectOf(g_Display.m_nClientWidth, g_Display.m_nClientHeight); }

float ScreenFrameAspectOf(int width, int height) {
  const SScreenFrame frame = ScreenFrameOf(width, height);
  if (frame.m_nHeight <= 0) return kScreenFrameAspect;
  return static_cast<float>(frame.m_nWidth) / static_cast<float>(frame.m_nHeight);
}

void SetDrawBeyondFrame(bool beyond) {
  g_bBeyondFrame = beyond;
  const SScreenFrame frame = GetScreenFrame();
  if (!g_pDevice || frame.m_nWidth <= 0) return;
  const Platform::Gfx::Viewport viewport =
      beyond ? Platform::Gfx::Viewport{0, 0, static_cast<uint32_t>(g_Display.m_nClientWidth),
                                       static_cast<uint32_t>(g_Display.m_nClientHeight), 0.0f, 1.0f}
             : Platform::Gfx::Viewport{static_cast<uint32_t>(frame.m_nX), static_cast<uint32_t>(frame.m_nY),
                                       static_cast<uint32_t>(frame.m_nWidth), static_cast<uint32_t>(frame.m_nHeight), 0.0f,
                                       1.0f};
  g_pDevice->SetViewport(viewport);
  SetFrameScale(GetFrameScaleX(), GetFrameScaleY());
  // The 2D matrix goes with the next draw.
  g_RenderStates.m_bConstantsDirty = true;
}

bool IsDrawingBeyondFrame() { return g_bBeyondFrame; }

float GetFrameScaleX() {
  const SScreenFrame frame = GetScreenFrame();
  if (!g_bBeyondFrame || frame.m_nWidth <= 0) return 1.0f;
  return static_cast<float>(frame.m_nWidth) / static_cast<float>(g_Display.m_nClientWidth);
}

float GetFrameScaleY() {
  const SScreenFrame frame = GetScreenFrame();
  if (!g_bBeyondFrame || frame.m_nHeight <= 0) return 1.0f;
  return static_cast<float>(frame.m_nHeight) / static_cast<float>(g_Display.m_nClientHeight);
}

void CopyScreenFrameToTexture(TextureRecord* record) {
  const SScreenFrame frame = GetScreenFrame();
  if (frame.m_nWidth <= 0) return;
  const float width = static_cast<float>(g_Display.m_nClientWidth), height = static_cast<float>(g_Display.m_nClientHeight);
  const SFractionRect source = {static_cast<float>(frame.m_nX) / width, static_cast<float>(frame.m_nY) / height,
                                static_cast<float>(frame.m_nX + frame.m_nWidth) / width,
                                static_cast<float>(frame.m_nY + frame.m_nHeight) / height};
  CopyWholeBackBufferToTexture(record, source);
}
