/*
 * Reads an SDL joystick into a JoystickState. The constructor takes an already opened handle,
 * which the destructor closes, and gives every axis the range 0..65535. SetAxisRange can change
 * that range per axis. Refresh has SDL update its joystick state, and ReadState then samples axes,
 * hats and buttons from it. Each axis is scaled into its range, and each hat becomes an angle in
 * hundredths of a degree. Only axes are offered as enumerable objects.
 */
#include "Platform/Input/JoystickDevice.h"

#include <SDL_joystick.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Platform {

namespace {

// Angles run clockwise from up; the centred hat and any bit combination not listed give
// kPovCentred.
uint32_t PovFromHat(uint8_t hat) {
  switch (hat) {
    case SDL_HAT_UP:
      return 0;
    case SDL_HAT_RIGHTUP:
      return 4500;
    case SDL_HAT_RIGHT:
      return 9000;
    case SDL_HAT_RIGHTDOWN:
      return 13500;
    case SDL_HAT_DOWN:
      return 18000;
    case SDL_HAT_LEFTDOWN:
      return 22500;
    case SDL_HAT_LEFT:
      return 27000;
    case SDL_HAT_LEFTUP:
      return 31500;
    default:
      return kPovCentred;
  }
}

}  // namespace

JoystickDevice::JoystickDevice(SDL_Joystick* joystick) : InputDevice(DataFormat::Joystick), m_pJoystick(joystick) {
  // With this default, raw values -32768..32767 map exactly onto 0..65535.
  std::fill(std::begin(m_ranges), std::end(m_ranges), AxisRange{0, 65535});
}

JoystickDevice::~JoystickDevice() { SDL_JoystickClose(m_pJoystick); }

uint32_t JoystickDevice::AxisCount() const {
  // A negative count from SDL counts as 0, and the result is capped at the eight axes
  // JoystickState holds.
  return std::min<uint32_t>(std::max(SDL_JoystickNumAxes(m_pJoystick), 0), kJoystickAxisCount);
}

std::vector<DeviceObject> JoystickDevice::EnumObjects(ObjectKind kind) const {
  std::vector<DeviceObject> axes;
  if (kind != ObjectKind::Axis) return axes;
  for (uint32_t axis = 0; axis < AxisCount(); ++axis) {
    DeviceObject object{axis, {}};
    // Names are 1-based, so axis 0 is "Axis 1".
    std::snprintf(object.name, sizeof(object.name), "Axis %u", axis + 1);
    axes.push_back(object);
  }
  return axes;
}

InputResult JoystickDevice::SetAxisRange(uint32_t axis, int32_t minimum, int32_t maximum) {
  // The minimum must be strictly below the maximum, and only axes the controller has are accepted;
  // on rejection the old range stays.
  if (axis >= AxisCount() || minimum >= maximum) return InputResult::InvalidParam;
  m_ranges[axis] = {minimum, maximum};
  return InputResult::Ok;
}

bool JoystickDevice::IsConnected() const { return SDL_JoystickGetAttached(m_pJoystick) == SDL_TRUE; }

void JoystickDevice::Refresh() { SDL_JoystickUpdate(); }

int32_t JoystickDevice::ScaleAxis(uint32_t axis, int16_t raw) const {
  const AxisRange& range = m_ranges[axis];
  // Computed in double so that a range as wide as the whole int32 span cannot overflow.
  const double span = static_cast<double>(range.nMaximum) - range.nMinimum;
  // Example: with range 0..1000, raw 0 gives 32768 * 1000 / 65535 = 500.008, rounded to 500; raw
  // -32768 gives the minimum and 32767 the maximum.
  return range.nMinimum + static_cast<int32_t>(std::lround((raw + 32768.0) * span / 65535.0));
}

void JoystickDevice::ReadState(void* state) {
  // Zero-initialised, so missing axes read 0, missing buttons read up and the motion values stay
  // 0.
  JoystickState joystick = {};
  for (uint32_t axis = 0; axis < AxisCount(); ++axis) {
    joystick.axes[axis] = ScaleAxis(axis, SDL_JoystickGetAxis(m_pJoystick, static_cast<int>(axis)));
  }
  const int hats = SDL_JoystickNumHats(m_pJoystick);
  for (int pov = 0; pov < static_cast<int>(kJoystickPovCount); ++pov) {
    // Points of view beyond the controller's hats report centred.
    joystick.povs[pov] = pov < hats ? PovFromHat(SDL_JoystickGetHat(m_pJoystick, pov)) : kPovCentred;
  }
  // Capped at 128, and a negative count from SDL skips the loop.
  const int buttons = std::min<int>(SDL_JoystickNumButtons(m_pJoystick), kJoystickButtonCount);
  for (int button = 0; button < buttons; ++button) {
    joystick.buttons[button] = SDL_JoystickGetButton(m_pJoystick, button) ? kStateDown : 0;
  }
  // Copies the whole 272-byte structure, so the caller's buffer must hold that much.
  std::memcpy(state, &joystick, sizeof(joystick));
}

}  // namespace Platform
