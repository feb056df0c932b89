#pragma once

#include <cstdint>

namespace Platform {

// The states a device hands out, laid out as the engine stores them.

const uint32_t kKeyCount = 256;
const uint8_t kStateDown = 0x80;  // bit 7 of a key or button byte

inline bool IsDownByte(uint8_t state) { return (state & kStateDown) != 0; }

// By key code (the scan-code set: Escape 0x01, A 0x1E, Up 0xC8, ...).
struct KeyboardState {
  uint8_t keys[kKeyCount];
};

const uint32_t kMouseButtonCount = 8;
const int32_t kWheelNotch = 120;

// Movement since the last read; buttons 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
struct MouseState {
  int32_t x;
  int32_t y;
  int32_t z;  // the wheel, kWheelNotch per notch, positive away from the user
  uint8_t buttons[kMouseButtonCount];
};

const uint32_t kJoystickAxisCount = 8;
const uint32_t kJoystickPovCount = 4;
const uint32_t kJoystickButtonCount = 128;
// A centred point of view; any value whose low word is 0xFFFF counts as centred.
const uint32_t kPovCentred = 0xFFFFFFFFu;

// Axes in the order X, Y, Z, RX, RY, RZ, then the two sliders U and V; points of view
// in hundredths of a degree clockwise from straight ahead.
struct JoystickState {
  int32_t axes[kJoystickAxisCount];
  uint32_t povs[kJoystickPovCount];
  uint8_t buttons[kJoystickButtonCount];
  // Velocities, accelerations and forces of the axes; no controller here reports them.
  int32_t motion[3 * kJoystickAxisCount];
};

static_assert(sizeof(KeyboardState) == 256);
static_assert(sizeof(MouseState) == 20);
static_assert(sizeof(JoystickState) == 272);

}  // namespace Platform
