#include "Platform/Input/MouseDevice.h"

#include <cstring>

#include "Platform/Input/InputEvents.h"

namespace Platform {

// Movement made while the device was not acquired is not reported.
void MouseDevice::Acquired() { InputEvents::TakeMouse(); }

void MouseDevice::ReadState(void* state) {
  const MouseState mouse = InputEvents::TakeMouse();
  std::memcpy(state, &mouse, sizeof(mouse));
}

}  // namespace Platform
