/*
 * Turns SDL's display queries into the engine's DisplayMode values. ModesOf rebuilds the mode list
 * from SDL on every call, so GetDisplayModeCount and GetDisplayMode each query the display again.
 * An index is only good while the display's list stays the same. ShutdownVideo drops the waiting
 * messages and the keyboard state only once SDL's counted video starts are all matched.
 */
#include "Platform/Window/DisplayModes.h"

#include <SDL2/SDL.h>

#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/SDLWindow.h"

#include <string>
#include <vector>

namespace Platform {

namespace {

std::string g_displayName;

// ARGB2101010 is checked first because its 32 bits per pixel would otherwise map to X8R8G8B8.
uint32_t FormatOf(uint32_t sdlFormat) {
  if (sdlFormat == SDL_PIXELFORMAT_ARGB2101010) return kDisplayFormatA2R10G10B10;
  switch (SDL_BITSPERPIXEL(sdlFormat)) {
    case 24:
    case 32:
      return kDisplayFormatX8R8G8B8;
    case 16:
      return kDisplayFormatR5G6B5;
    case 15:
      return kDisplayFormatX1R5G5B5;
    default:
      return kDisplayFormatUnknown;
  }
}

DisplayMode ModeOf(const SDL_DisplayMode& mode) {
  return DisplayMode{mode.w, mode.h, mode.refresh_rate, FormatOf(mode.format)};
}

std::vector<DisplayMode> ModesOf(int display) {
  std::vector<DisplayMode> modes;
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    // Modes of 0 x 0, like the offscreen driver's single mode, are left out.
    if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w > 0 && mode.h > 0) modes.push_back(ModeOf(mode));
  }
  // Only a display in range gets the fallback. An out-of-range one keeps an empty list, and a
  // negative count from SDL runs the loop zero times.
  if (modes.empty() && display >= 0 && display < GetDisplayCount()) modes.push_back(kFallbackDisplayMode);
  return modes;
}

}  // namespace

bool InitVideo() { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }

void ShutdownVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // While another start is still active, SDL leaves video running and the shared state stays.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  DropAllMessages();
  ClearKeyboardState();
}

int GetDisplayCount() {
  const int count = SDL_GetNumVideoDisplays();
  return count > 0 ? count : 0;
}

const char* GetDisplayName(int display) {
  const char* name = SDL_GetDisplayName(display);
  // The name lives in one shared string, so the pointer holds only until the next call. Display 2
  // without a name gives "Display 2".
  g_displayName = name ? name : "Display " + std::to_string(display);
  return g_displayName.c_str();
}

int GetDisplayModeCount(int display) { return static_cast<int>(ModesOf(display).size()); }

bool GetDisplayMode(int display, int index, DisplayMode& mode) {
  const std::vector<DisplayMode> modes = ModesOf(display);
  if (index < 0 || index >= static_cast<int>(modes.size())) return false;
  mode = modes[static_cast<size_t>(index)];
  return true;
}

bool GetDesktopMode(int display, DisplayMode& mode) {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(display, &desktop) != 0) return false;
  // A desktop mode of 0 x 0 is reported as the 1024 x 768 fallback, yet still counts as success.
  mode = desktop.w > 0 && desktop.h > 0 ? ModeOf(desktop) : kFallbackDisplayMode;
  return true;
}

}  // namespace Platform
