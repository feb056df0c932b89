#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

enum class InputResult {
  Ok,
  NoEffect,             // success with nothing to do (polling a device that needs none)
  InputLost,            // the device was taken away (focus gone, controller unplugged)
  NotAcquired,          // the device must be acquired first
  OtherAppHasPriority,  // a foreground device can't be acquired while the program is in the background
  InvalidParam,
};

inline bool Succeeded(InputResult result) { return result == InputResult::Ok || result == InputResult::NoEffect; }

// The layout GetDeviceState fills: KeyboardState, MouseState or JoystickState.
enum class DataFormat { None, Keyboard, Mouse, Joystick };

enum CooperativeFlags : uint32_t {
  kExclusive = 1,
  kNonExclusive = 2,
  kForeground = 4,  // the device is lost whenever the program loses the input focus
  kBackground = 8,
};

enum class ObjectKind { Key, Axis };

// A key of a keyboard (id = key code) or an axis of a controller (id = axis index).
struct DeviceObject {
  uint32_t id;
  char name[260];
};

// One opened keyboard, mouse or controller. Reading takes Acquire first; a foreground
// device is lost when the focus goes and must be acquired again.
class InputDevice {
 public:
  virtual ~InputDevice() = default;

  InputResult SetDataFormat(DataFormat format);
  InputResult SetCooperativeLevel(uint32_t flags);
  virtual std::vector<DeviceObject> EnumObjects(ObjectKind kind) const;
  // The range axis values are scaled to (0..65535 until set).
  virtual InputResult SetAxisRange(uint32_t axis, int32_t minimum, int32_t maximum);

  InputResult Acquire();
  InputResult Unacquire();
  InputResult Poll();
  InputResult GetDeviceState(uint32_t size, void* state);

 protected:
  explicit InputDevice(DataFormat nativeFormat) : m_eNativeFormat(nativeFormat) {}

  virtual bool IsConnected() const { return true; }
  // Brings the device's values up to date; only controllers need it.
  virtual bool NeedsPolling() const { return false; }
  virtual void Refresh() {}
  virtual void Acquired() {}
  virtual void ReadState(void* state) = 0;

 private:
  bool CheckLost();

  DataFormat m_eNativeFormat;
  DataFormat m_eFormat = DataFormat::None;
  uint32_t m_nCooperativeFlags = kNonExclusive | kBackground;
  bool m_bAcquired = false;
  uint32_t m_nFocusLossesAtAcquire = 0;
};

}  // namespace Platform
