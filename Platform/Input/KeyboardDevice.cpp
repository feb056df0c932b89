/*
 * Presents the keyboard as a device over InputEvents. Its objects are the key codes that map to an
 * SDL scan code, each named by SDL's name for that scan code. Reading it takes the keyboard record
 * from InputEvents, and acquiring it does the same to throw away presses made in the meantime.
 */
#include "Platform/Input/KeyboardDevice.h"

#include <SDL_keyboard.h>

#include <cstdio>
#include <cstring>

#include "Platform/Input/InputEvents.h"
#include "Platform/Input/KeyCodes.h"

namespace Platform {

std::vector<DeviceObject> KeyboardDevice::EnumObjects(ObjectKind kind) const {
  std::vector<DeviceObject> keys;
  if (kind != ObjectKind::Key) return keys;
  // Starts at 1 because 0 means no key, and codes with no scan code are skipped.
  for (uint32_t code = 1; code < kKeyCount; ++code) {
    const int scancode = ScancodeFromKeyCode(static_cast<uint8_t>(code));
    if (scancode == 0) continue;
    DeviceObject key{code, {}};
    // A longer SDL name is cut to fit the object's name buffer.
    std::snprintf(key.name, sizeof(key.name), "%s", SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)));
    keys.push_back(key);
  }
  return keys;
}

// Presses made while the device was not acquired are not reported.
void KeyboardDevice::Acquired() { InputEvents::TakeKeys(); }

void KeyboardDevice::ReadState(void* state) {
  // TakeKeys clears the pending presses, so each short press shows up in one read only.
  const KeyboardState keys = InputEvents::TakeKeys();
  std::memcpy(state, &keys, sizeof(keys));
}

}  // namespace Platform
