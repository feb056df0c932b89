#pragma once

#include <cstdint>

namespace Platform {

// Pixel formats of a display, numbered as the engine's mode list numbers them.
enum DisplayFormat : uint32_t {
  kDisplayFormatUnknown = 0,
  kDisplayFormatX8R8G8B8 = 22,
  kDisplayFormatR5G6B5 = 23,
  kDisplayFormatX1R5G5B5 = 24,
  kDisplayFormatA2R10G10B10 = 35,
};

struct DisplayMode {
  int width;
  int height;
  int refreshRate;  // Hz, 0 when the display doesn't say
  uint32_t format;  // a DisplayFormat
};

// A display that reports no usable mode of its own (SDL's offscreen driver reports a
// single 0 x 0 mode) offers this one, so that a window can always be opened.
const DisplayMode kFallbackDisplayMode = {1024, 768, 0, kDisplayFormatX8R8G8B8};

// Starts SDL's video side, counting the starts; false when there is no display to
// open. Every successful start is matched by a shutdown; the last one drops the
// messages still waiting.
bool InitVideo();
void ShutdownVideo();

int GetDisplayCount();
// SDL's name of the display, "Display <n>" when it has none.
const char* GetDisplayName(int display);
// The display's full-screen modes; modes of unknown formats are kept with
// kDisplayFormatUnknown, modes without a size are left out.
int GetDisplayModeCount(int display);
bool GetDisplayMode(int display, int index, DisplayMode& mode);
bool GetDesktopMode(int display, DisplayMode& mode);

}  // namespace Platform
