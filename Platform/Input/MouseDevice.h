#pragma once

#include "Platform/Input/InputDevice.h"

namespace Platform {

// The mouse: movement and wheel since the last read, and eight buttons.
class MouseDevice : public InputDevice {
 public:
  MouseDevice() : InputDevice(DataFormat::Mouse) {}

 protected:
  void Acquired() override;
  void ReadState(void* state) override;
};

}  // namespace Platform
