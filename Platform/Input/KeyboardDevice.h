#pragma once

#include "Platform/Input/InputDevice.h"

namespace Platform {

// The keyboard by key code; every key is an object named as SDL names it.
class KeyboardDevice : public InputDevice {
 public:
  KeyboardDevice() : InputDevice(DataFormat::Keyboard) {}

  std::vector<DeviceObject> EnumObjects(ObjectKind kind) const override;

 protected:
  void Acquired() override;
  void ReadState(void* state) override;
};

}  // namespace Platform
