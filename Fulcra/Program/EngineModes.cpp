/*
 * Builds the adapter list: one record per display and device type that accepts at least one
 * display format. Each record lists a windowed entry and the display's full-screen modes for every
 * accepted format, kept sorted by their texts. EngineChooseModes then picks a windowed entry and a
 * full-screen mode from that list, measured against display 0's desktop, and finds a depth format
 * for each. ChosenMode and ChosenAdapter index the list without checks, so they need a choice that
 * was made against the current list.
 */
#include <algorithm>
#include <cstring>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Platform/Window/DisplayModes.h"

using namespace Platform::Gfx;

namespace {

struct SFormatName {
  Format m_eFormat;
  const char* m_szName;
};

// The formats are checked in this order. Any format not in the table gets an empty name in the
// mode texts.
const SFormatName kDisplayFormats[] = {
    {FMT_X8R8G8B8, "24 bit"}, {FMT_X1R5G5B5, "15 bit"}, {FMT_R5G6B5, "16 bit"}, {FMT_A2R10G10B10, "30 bit"}};

struct SDeviceTypeName {
  DeviceType m_eType;
  const char* m_szName;
};

const SDeviceTypeName kDeviceTypes[] = {{DEVTYPE_HAL, "HAL"}, {DEVTYPE_REF, "REF"}, {DEVTYPE_SW, "SW"}};

const char* FormatName(Format format) {
  for (const SFormatName& entry : kDisplayFormats) {
    if (entry.m_eFormat == format) return entry.m_szName;
  }
  return "";
}

// The returned reference points into the adapter vector, so the next adapter added can move it.
// EnumerateAdapter adds only one adapter per call.
SAdapterRecord& AddAdapter(int ordinal, const SDeviceTypeName& type) {
  SAdapterRecord adapter{};
  adapter.m_nOrdinal = ordinal;
  adapter.m_eDeviceType = type.m_eType;
  SCharBuf(adapter.m_szName).Format("%s / %s (%s)", "OpenGL", Platform::GetDisplayName(ordinal), type.m_szName);
  g_Display.m_Adapters.push_back(adapter);
  return g_Display.m_Adapters.back();
}

void InsertMode(SAdapterRecord& adapter, SModeRecord mode) {
  FormatModeText(mode);
  // upper_bound keeps the modes sorted by text, and a mode whose text equals another's goes after
  // the ones already there.
  const auto before =
      std::upper_bound(adapter.m_Modes.begin(), adapter.m_Modes.end(), mode,
                       [](const SModeRecord& a, const SModeRecord& b) { return strcmp(a.m_szText, b.m_szText) < 0; });
  adapter.m_Modes.insert(before, mode);
}

void AddModes(SAdapterRecord& adapter, Format format, bool windowed) {
  if (windowed) {
    // A windowed entry is a single record with width and height of -1, which is what IsWindowed
    // tests.
    InsertMode(adapter, SModeRecord{{}, format, FMT_A8R8G8B8, -1, -1, 0});
    return;
  }
  const int count = Platform::GetDisplayModeCount(adapter.m_nOrdinal);
  for (int i = 0; i < count; ++i) {
    Platform::DisplayMode mode;
    if (Platform::GetDisplayMode(adapter.m_nOrdinal, i, mode) && mode.format == format) {
      InsertMode(adapter, SModeRecord{{}, format, FMT_A8R8G8B8, mode.width, mode.height, mode.refreshRate});
    }
  }
}

void EnumerateAdapter(int ordinal, const SDeviceTypeName& type) {
  SAdapterRecord* adapter = nullptr;
  // The record is created at the first accepted format, in the full-screen pass or the windowed
  // pass, so a display and device type that accept no format add nothing.
  for (const bool windowed : {false, true}) {
    for (const SFormatName& format : kDisplayFormats) {
      if (!CheckDeviceType(type.m_eType, format.m_eFormat, FMT_A8R8G8B8, windowed)) continue;
      if (!adapter) adapter = &AddAdapter(ordinal, type);
      AddModes(*adapter, format.m_eFormat, windowed);
    }
  }
}

Format DesktopFormat(int& width, int& height) {
  // Display 0's desktop mode, starting from kFallbackDisplayMode, gives both the size the
  // full-screen search aims at and the format both searches prefer.
  Platform::DisplayMode desktop = Platform::kFallbackDisplayMode;
  Platform::GetDesktopMode(0, desktop);
  width = desktop.width;
  height = desktop.height;
  return static_cast<Format>(desktop.format);
}

void ChooseDepthFormat(SModeChoice& choice) {
  const SModeRecord& mode = ChosenMode(choice);
  choice.m_eDepthFormat =
      FindDepthFormat(ChosenAdapter(choice).m_eDeviceType, mode.m_eDisplayFormat, mode.m_eBackBufferFormat);
  // A chosen mode with no usable depth format stops the program.
  if (choice.m_eDepthFormat == FMT_UNKNOWN) FATAL("Failed to find suitable depth buffer format");
}

// A windowed entry in the desktop's format; the first one of a HAL adapter, else the last.
SModeChoice FindWindowedMode() {
  int width = 0;
  int height = 0;
  const Format desktopFormat = DesktopFormat(width, height);
  SModeChoice choice;
  for (size_t a = 0; a < g_Display.m_Adapters.size(); ++a) {
    const SAdapterRecord& adapter = g_Display.m_Adapters[a];
    for (size_t m = 0; m < adapter.m_Modes.size(); ++m) {
      const SModeRecord& mode = adapter.m_Modes[m];
      if (!mode.IsWindowed() || mode.m_eDisplayFormat != desktopFormat) continue;
      choice.m_nAdapter = static_cast<int>(a);
      choice.m_nMode = static_cast<int>(m);
      // A HAL match returns at once. Otherwise each later match overwrites the choice, so the last
      // non-HAL match is kept.
      if (adapter.m_eDeviceType == DEVTYPE_HAL) return choice;
    }
  }
  return choice;
}

// The full-screen mode nearest to the desktop's size, preferring a HAL adapter, then the
// desktop's format.
SModeChoice FindFullScreenMode() {
  int width = 0;
  int height = 0;
  const Format desktopFormat = DesktopFormat(width, height);
  // The slots are 0 for HAL in the desktop format, 1 for HAL in another format, 2 for other device
  // types in the desktop format and 3 for other types in another format. Against a 1920 x 1080
  // desktop, a 1600 x 900 mode has a distance of 320² + 180² = 134,800.
  SModeChoice candidates[4];
  long long distances[4] = {};
  for (size_t a = 0; a < g_Display.m_Adapters.size(); ++a) {
    const SAdapterRecord& adapter = g_Display.m_Adapters[a];
    for (size_t m = 0; m < adapter.m_Modes.size(); ++m) {
      const SModeRecord& mode = adapter.m_Modes[m];
      if (mode.IsWindowed()) continue;
      const long long dx = mode.m_nWidth - width;
      const long long dy = mode.m_nHeight - height;
      const long long distance = dx * dx + dy * dy;
      const int slot =
          (adapter.m_eDeviceType == DEVTYPE_HAL ? 0 : 2) + (mode.m_eDisplayFormat == desktopFormat ? 0 : 1);
      // The strict less-than keeps the first mode found on a tie, which is the earlier one in the
      // text order.
      if (!candidates[slot].IsMade() || distance < distances[slot]) {
        candidates[slot] = SModeChoice{static_cast<int>(a), static_cast<int>(m)};
        distances[slot] = distance;
      }
    }
  }
  // The first slot that holds a mode wins, so slot order outranks distance.
  for (const SModeChoice& candidate : candidates) {
    if (candidate.IsMade()) return candidate;
  }
  return SModeChoice{};
}

}  // namespace

void FormatModeText(SModeRecord& mode) {
  SCharBuf text(mode.m_szText);
  if (mode.IsWindowed()) {
    text.Format("Windowed, %s", FormatName(mode.m_eDisplayFormat));
  } else {
    text.Format("%4d x %4d, %s, %3d Hz", mode.m_nWidth, mode.m_nHeight, FormatName(mode.m_eDisplayFormat),
                mode.m_nRefreshRate);
  }
}

const SModeRecord& ChosenMode(const SModeChoice& choice) {
  return g_Display.m_Adapters[static_cast<size_t>(choice.m_nAdapter)].m_Modes[static_cast<size_t>(choice.m_nMode)];
}

const SAdapterRecord& ChosenAdapter(const SModeChoice& choice) {
  return g_Display.m_Adapters[static_cast<size_t>(choice.m_nAdapter)];
}

Format FindDepthFormat(DeviceType type, Format displayFormat, Format backBufferFormat) {
  // The depth formats are tried in this order of preference, and FMT_UNKNOWN comes back when none
  // passes the check.
  for (const Format depth : {FMT_D24S8, FMT_D24FS8, FMT_D15S1}) {
    if (CheckDepthStencilFormat(type, displayFormat, backBufferFormat, depth)) return depth;
  }
  return FMT_UNKNOWN;
}

void EngineEnumerateModes() {
  // Cleared first, so enumerating again rebuilds the list from scratch and any earlier choice's
  // indexes no longer hold.
  g_Display.m_Adapters.clear();
  const int displays = Platform::GetDisplayCount();
  for (int ordinal = 0; ordinal < displays; ++ordinal) {
    for (const SDeviceTypeName& type : kDeviceTypes) EnumerateAdapter(ordinal, type);
  }
}

void EngineChooseModes() {
  g_Display.m_Windowed = FindWindowedMode();
  if (g_Display.m_Windowed.IsMade()) ChooseDepthFormat(g_Display.m_Windowed);
  g_Display.m_FullScreen = FindFullScreenMode();
  if (!g_Display.m_Windowed.IsMade() && !g_Display.m_FullScreen.IsMade()) {
    FATAL("Failed to find suitable DirectX mode!");
  }
  // A full-screen mode is required even when a windowed entry was found.
  if (!g_Display.m_FullScreen.IsMade()) FATAL("Failed to find suitable full screen adapter / display mode");
  ChooseDepthFormat(g_Display.m_FullScreen);
  // The display starts windowed only when a windowed entry in the desktop's format was found.
  g_Display.m_bWindowed = g_Display.m_Windowed.IsMade();
}
