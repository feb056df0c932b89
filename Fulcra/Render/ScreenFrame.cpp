/*
 * Computes the largest 4:3 frame centred in the back buffer and sets the viewport and frame scale
 * for drawing inside it or beyond it. The beyond flag and the two reach shares are atomics shared
 * by the span helpers, the scale getters and the texture copy. Nothing is cached: every result is
 * recomputed from the current client size. A reach set after SetDrawBeyondFrame reaches the
 * viewport only at the next such call.
 */
#include "Fulcra/Render/ScreenFrame.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/TextureRecord.h"

namespace {

// Shared by the loading thread's frames and the main thread's, which never draw at once.
std::atomic<bool> g_bBeyondFrame = false;
std::atomic<float> g_fReachWidth = 0.0f;
std::atomic<float> g_fReachHeight = 0.0f;

struct SSpan {
  int m_nStart;
  int m_nSize;
};

// One axis of the area drawn beyond the frame, in pixels: the whole screen, or the frame and
// as much past each of its sides as the reach allows and the bars hold.
SSpan BeyondSpan(int frameStart, int frameSize, int screenSize, float reach) {
  // Zero or less means the whole axis; an axis without bars has frameStart 0, so its spans always
  // equal the frame.
  if (reach <= 0.0f) return {0, screenSize};
  // The clamp to frameStart bounds the extension by the leading bar. For example, frame 240..1680
  // on a 1920 screen: reach 1.1 gives 72 and span 168 size 1584; reach 3 gives 1440, clamped to
  // 240 (span 0..1920); reach below 1 gives 0 (just the frame).
  const int past = std::clamp(static_cast<int>(std::lround(frameSize * (reach - 1.0f) / 2.0f)), 0, frameStart);
  return {frameStart - past, frameSize + 2 * past};
}

SSpan BeyondSpanX() {
  const SScreenFrame frame = GetScreenFrame();
  return BeyondSpan(frame.m_nX, frame.m_nWidth, g_Display.m_nClientWidth, g_fReachWidth);
}

SSpan BeyondSpanY() {
  const SScreenFrame frame = GetScreenFrame();
  return BeyondSpan(frame.m_nY, frame.m_nHeight, g_Display.m_nClientHeight, g_fReachHeight);
}

void SetViewport(int x, int y, int width, int height) {
  g_pDevice->SetViewport({static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(width),
                          static_cast<uint32_t>(height), 0.0f, 1.0f});
}

}  // namespace

SScreenFrame ScreenFrameOf(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // For example, 1920x1080 gives wide 1440 <= 1920, so the frame is {240, 0, 1440, 1080}.
  // 1280x1024 gives 1365.3 > 1280, so the height is 960 and the frame is {0, 32, 1280, 960}.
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
  // An empty frame falls back to the nominal 4:3 rather than dividing by zero.
  if (frame.m_nHeight <= 0) return kScreenFrameAspect;
  return static_cast<float>(frame.m_nWidth) / static_cast<float>(frame.m_nHeight);
}

void SetDrawBeyondFrame(bool beyond) {
  g_bBeyondFrame = beyond;
  const SScreenFrame frame = GetScreenFrame();
  // The flag is stored before this return, so the scale getters follow it even when no device or
  // frame exists yet.
  if (!g_pDevice || frame.m_nWidth <= 0) return;
  if (beyond) {
    const SSpan x = BeyondSpanX(), y = BeyondSpanY();
    SetViewport(x.m_nStart, y.m_nStart, x.m_nSize, y.m_nSize);
  } else {
    SetViewport(frame.m_nX, frame.m_nY, frame.m_nWidth, frame.m_nHeight);
  }
  // The scale is recomputed after the viewport because it depends on the same spans.
  SetFrameScale(GetFrameScaleX(), GetFrameScaleY());
  // The 2D matrix goes with the next draw.
  g_RenderStates.m_bConstantsDirty = true;
}

void SetBeyondFrameReach(float width, float height) {
  g_fReachWidth = width;
  g_fReachHeight = height;
}

void SetViewportToBackBuffer() {
  if (g_pDevice) SetViewport(0, 0, g_Display.m_nClientWidth, g_Display.m_nClientHeight);
}

float GetFrameScaleX() {
  const SScreenFrame frame = GetScreenFrame();
  if (!g_bBeyondFrame || frame.m_nWidth <= 0) return 1.0f;
  // With the 1584-pixel span above, the scale is 1440 / 1584, about 0.909.
  return static_cast<float>(frame.m_nWidth) / static_cast<float>(BeyondSpanX().m_nSize);
}

float GetFrameScaleY() {
  const SScreenFrame frame = GetScreenFrame();
  if (!g_bBeyondFrame || frame.m_nHeight <= 0) return 1.0f;
  return static_cast<float>(frame.m_nHeight) / static_cast<float>(BeyondSpanY().m_nSize);
}

SScreenRect CopyDrawingAreaToTexture(TextureRecord* record) {
  const SScreenFrame frame = GetScreenFrame();
  if (frame.m_nWidth <= 0) return kWholeVirtualScreen;
  SSpan x = {frame.m_nX, frame.m_nWidth}, y = {frame.m_nY, frame.m_nHeight};
  if (g_bBeyondFrame) x = BeyondSpanX(), y = BeyondSpanY();
  const float width = static_cast<float>(g_Display.m_nClientWidth),
              height = static_cast<float>(g_Display.m_nClientHeight);
  // The source rectangle is given as fractions of the client size, left, top, right, bottom.
  CopyWholeBackBufferToTexture(record, {static_cast<float>(x.m_nStart) / width, static_cast<float>(y.m_nStart) / height,
                                        static_cast<float>(x.m_nStart + x.m_nSize) / width,
                                        static_cast<float>(y.m_nStart + y.m_nSize) / height});
  const SScreenRect& screen = kWholeVirtualScreen;
  // Virtual units per frame pixel: 512 / 1440 in the example. A span starting 72 pixels left of
  // the frame therefore maps to 1792 - 25.6 = 1766.4.
  const float unitsX = (screen.m_fRight - screen.m_fLeft) / static_cast<float>(frame.m_nWidth),
              unitsY = (screen.m_fBottom - screen.m_fTop) / static_cast<float>(frame.m_nHeight);
  return {screen.m_fLeft + unitsX * static_cast<float>(x.m_nStart - frame.m_nX),
          screen.m_fTop + unitsY * static_cast<float>(y.m_nStart - frame.m_nY),
          screen.m_fLeft + unitsX * static_cast<float>(x.m_nStart + x.m_nSize - frame.m_nX),
          screen.m_fTop + unitsY * static_cast<float>(y.m_nStart + y.m_nSize - frame.m_nY)};
}
