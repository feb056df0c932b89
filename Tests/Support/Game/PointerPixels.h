#pragma once

// Whether a frame shows the game's pointer (the demo's idle arrow) for a mouse at a point of
// the virtual screen (1792..2304 both ways, y down): the arrow hangs from the mouse, its
// tip there, and is read a little inside its left side, where only its body lies.

#include <cstdint>
#include <cstdlib>

#include "Support/RenderEngine.h"
#include "Tools/ContentBuilder/Writers/DemoTextures.h"

// Right of the arrow's left side and below its tip, in units of the virtual screen.
constexpr float kIntoTheArrowX = 3.0f, kIntoTheArrowY = 8.0f;
// JPT pictures come back within a few levels.
constexpr int kArrowTolerance = 12;

inline bool PointerDrawnAt(const CBackBufferPixels& frame, float x, float y) {
  const uint32_t pixel = frame.At2D(x + kIntoTheArrowX, y + kIntoTheArrowY);
  for (int channel = 0; channel < 3; ++channel) {
    const int level = int((pixel >> (16 - 8 * channel)) & 0xFF);
    if (std::abs(level - int(SCursorArrows::kIdle[channel])) > kArrowTolerance) return false;
  }
  return true;
}
