#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Runs the body inside a started engine, as the game's main function would run: window,
// device and EngineInit, then EngineDeinit and shutdown after it.
void RunRenderEngine(const std::function<void()>& body);

struct SBackBufferPixel {
  int x = 0, y = 0;
};
// The pixel of a back buffer of that size under a point of the virtual 2D screen (1792..2304
// on both axes), which covers the screen frame.
SBackBufferPixel VirtualToPixel(float x, float y, int width, int height);

// The back buffer of the frame being drawn: A8R8G8B8 values, the top row first.
class CBackBufferPixels {
 public:
  CBackBufferPixels();
  uint32_t At(int x, int y) const { return m_Pixels[size_t(y) * m_nWidth + x]; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  // The pixel under a point of the virtual 2D screen (1792..2304 on both axes).
  uint32_t At2D(float x, float y) const;
  const std::vector<uint32_t>& GetPixels() const { return m_Pixels; }

 private:
  int m_nWidth;
  int m_nHeight;
  std::vector<uint32_t> m_Pixels;
};
