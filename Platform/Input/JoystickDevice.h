#pragma once

#include "Platform/Input/InputDevice.h"
#include "Platform/Input/InputStates.h"

struct _SDL_Joystick;

namespace Platform {

// A game controller: up to eight axes scaled to their set ranges, four points of view
// and 128 buttons. An unplugged controller stays lost.
class JoystickDevice : public InputDevice {
 public:
  explicit JoystickDevice(_SDL_Joystick* joystick);
  ~JoystickDevice() override;

  std::vector<DeviceObject> EnumObjects(ObjectKind kind) const override;
  InputResult SetAxisRange(uint32_t axis, int32_t minimum, int32_t maximum) override;

 protected:
  bool IsConnected() const override;
  bool NeedsPolling() const override { return true; }
  void Refresh() override;
  void ReadState(void* state) override;

 private:
  struct AxisRange {
    int32_t nMinimum;
    int32_t nMaximum;
  };

  uint32_t AxisCount() const;
  int32_t ScaleAxis(uint32_t axis, int16_t raw) const;

  _SDL_Joystick* m_pJoystick;
  AxisRange m_ranges[kJoystickAxisCount];
};

}  // namespace Platform
