#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Input/InputDevice.h"

namespace Platform {

enum class DeviceClass { Keyboard, Pointer, GameController };

struct DeviceInstance {
  DeviceClass deviceClass;
  int32_t index;
  char instanceName[260];
  char productName[260];
};

// The input devices attached to this machine. A keyboard and a mouse are there
// whenever the window system is (SDL's video, the offscreen driver included);
// controllers come from SDL's joystick list. Create it once the window system is up.
class InputSystem {
 public:
  InputSystem();
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  std::vector<DeviceInstance> EnumDevices(DeviceClass deviceClass) const;
  // Null when the device can't be opened (a controller unplugged since the enumeration).
  InputDevice* CreateDevice(const DeviceInstance& instance);

 private:
  bool m_bJoysticks;
};

}  // namespace Platform
