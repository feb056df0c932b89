/*
 * Enumerates and opens input devices over SDL. The constructor starts the joystick subsystem,
 * remembering whether that worked, and then starts the InputEvents watch. The destructor undoes
 * both in reverse order. EnumDevices lists one keyboard and one mouse while SDL video is
 * initialised, plus one entry per SDL joystick. CreateDevice turns an entry into a new keyboard,
 * mouse or joystick device and keeps no pointer to it.
 */
#include "Platform/Input/InputSystem.h"

#include <SDL.h>

#include <cstdio>

#include "Platform/Input/InputEvents.h"
#include "Platform/Input/JoystickDevice.h"
#include "Platform/Input/KeyboardDevice.h"
#include "Platform/Input/MouseDevice.h"

namespace Platform {

namespace {

DeviceInstance MakeInstance(DeviceClass deviceClass, int32_t index, const char* name) {
  // The name arrays start empty; snprintf cuts a longer name to 259 characters plus the
  // terminator.
  DeviceInstance instance{deviceClass, index, {}, {}};
  std::snprintf(instance.instanceName, sizeof(instance.instanceName), "%s", name);
  std::snprintf(instance.productName, sizeof(instance.productName), "%s", name);
  return instance;
}

}  // namespace

InputSystem::InputSystem() {
  // Focus is the devices' own business (foreground devices are lost with it), so SDL
  // must keep controller values coming while no window of ours has the keyboard.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // When this is false, no controllers are listed or opened, and the destructor leaves the
  // joystick subsystem alone.
  m_bJoysticks = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  InputEvents::Start();
}

InputSystem::~InputSystem() {
  InputEvents::Stop();
  if (m_bJoysticks) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

std::vector<DeviceInstance> InputSystem::EnumDevices(DeviceClass deviceClass) const {
  std::vector<DeviceInstance> devices;
  // Checked on each call rather than remembered, so the answer follows the current state of SDL's
  // video.
  const bool windowSystem = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (deviceClass == DeviceClass::Keyboard && windowSystem) {
    devices.push_back(MakeInstance(deviceClass, 0, "Keyboard"));
  } else if (deviceClass == DeviceClass::Pointer && windowSystem) {
    devices.push_back(MakeInstance(deviceClass, 0, "Mouse"));
  } else if (deviceClass == DeviceClass::GameController && m_bJoysticks) {
    // The index is SDL's device index, and CreateDevice later passes it to SDL_JoystickOpen.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      const char* name = SDL_JoystickNameForIndex(index);
      devices.push_back(MakeInstance(deviceClass, index, name ? name : "Game controller"));
    }
  }
  return devices;
}

InputDevice* InputSystem::CreateDevice(const DeviceInstance& instance) {
  switch (instance.deviceClass) {
    case DeviceClass::Keyboard:
      return new KeyboardDevice();
    case DeviceClass::Pointer:
      return new MouseDevice();
    case DeviceClass::GameController: {
      SDL_Joystick* joystick = m_bJoysticks ? SDL_JoystickOpen(instance.index) : nullptr;
      // A failed open yields null rather than a device.
      return joystick ? new JoystickDevice(joystick) : nullptr;
    }
  }
  // Reached only for a DeviceClass value outside the three enumerators.
  return nullptr;
}

}  // namespace Platform
