#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The demo content's textures, all in "Textures/", by their paths below the content folder:
// procedurally drawn pictures in every texture format the engine reads (DCTZ, MPT, BMP),
// and for the framework's texture resources: the four JPT cursors "cursor_idle",
// "cursor_empty", "cursor_take" and "cursor_pressed" (arrows), the JPEG "DemoPhoto.jpg" with its
// alpha "DemoPhoto_a.jpg", the raw mask "DemoRings.raw" of "DemoRings.MPT", the frame sheet
// "DemoSheet.MPT" (4 columns, 2 rows), the walk frames "DemoWalk001.jpt" to
// "DemoWalk004.jpt", the busy indicator's spoke "SysMsg_BusyIndicatorPart.MPT", the input
// warning panel's "SysMsg_CONT_Edge", "SysMsg_CONT_Center", "SysMsg_CONT_BatteryLow",
// "SysMsg_CONT_NunchuckRequired", "SysMsg_CONT_ConnectionLost" and "SysMsg_ExclamationSign"
// (MPT); for the interface, the JPT button looks "button_<look>_fill" (64 x 64) and
// "button_<look>_edge" (32 x 64) for the looks idle, inactive, over and pressed, and the
// faces "smile" and "frown".
std::vector<SArchiveFile> MakeDemoTextures();

// The colours of the button looks, for tests that read them back.
struct SButtonColours {
  // Dark enough in every look for a white caption (a contrast of 4.5 to 1 or more).
  static constexpr uint8_t kIdle[3] = {40, 95, 170};
  static constexpr uint8_t kInactive[3] = {100, 100, 100};
  static constexpr uint8_t kOver[3] = {20, 120, 140};
  static constexpr uint8_t kPressed[3] = {30, 80, 150};
};

// The cursors' arrows: their colours, and where the tip lies. The game draws a cursor 20
// units square with the mouse 3 units from its left side on its top edge, so the tip sits
// 3/20 of the way across.
struct SCursorArrows {
  static constexpr int kSize = 32;
  static constexpr int kTipColumn = 5;
  static constexpr uint8_t kIdle[3] = {250, 250, 250};
  static constexpr uint8_t kEmpty[3] = {170, 170, 180};
  static constexpr uint8_t kTake[3] = {90, 220, 110};
  static constexpr uint8_t kPressed[3] = {250, 160, 60};
};
