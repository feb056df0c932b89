#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Platform/Input/InputStates.h"

namespace Platform {
class InputDevice;
class InputSystem;
enum class DeviceClass;
enum class DataFormat;
}  // namespace Platform

// The engine's input set: the keyboard, the mouse and up to nine game controllers, read
// once a frame, and 255 slots of bindable controls. Each control is one physical input
// (a key, a mouse button or wheel direction, a controller button, a point-of-view
// direction, an axis used as a button, or an analogue axis). A slot can be captured:
// the next input the user moves becomes the slot's new control.
class CJoystickDX : public CMemWatch {
 public:
  static constexpr uint32_t kMaxControllers = 9;
  static constexpr uint32_t kSlotCount = 255;
  static constexpr uint8_t kNoCapture = 255;
  // Device indexes of controls: 0..8 controllers, then these two.
  static constexpr uint8_t kKeyboardDevice = 255;
  static constexpr uint8_t kMouseDevice = 254;

  enum ControlKind : uint8_t {
    CONTROL_AXIS = 1,
    CONTROL_HARDWARE_BUTTON = 2,
    CONTROL_POV_BUTTON = 3,
    CONTROL_AXIS_BUTTON = 4,
    CONTROL_KEYBOARD_BUTTON = 5,
    CONTROL_MOUSE_BUTTON = 6,
    CONTROL_MOUSE_WHEEL_BUTTON = 7,
  };
  enum CaptureMode : uint8_t { CAPTURE_BUTTONS = 0, CAPTURE_AXES = 1, CAPTURE_BOTH = 2 };

  class CControl;
  class CButton;
  class CAxis;
  class CHardwareButton;
  class CPovButton;
  class CAxisButton;
  class CKeyboardButton;
  class CMouseButton;
  class CMouseWheelButton;

  union UDeviceState {
    Platform::KeyboardState keyboard;
    Platform::MouseState mouse;
    Platform::JoystickState joystick;
  };

  struct SDevice {
    char szInstanceName[260];
    char szProductName[260];
    Platform::InputDevice* pDevice;
    bool bAcquired;
    UDeviceState current;
    UDeviceState previous;
  };

  struct SDeviceSet {
    uint32_t nControllers;
    SDevice controllers[kMaxControllers];
    SDevice keyboard;
    SDevice mouse;
    uint8_t nBoundCount;
    uint8_t boundSlots[kSlotCount];
    CControl* slots[kSlotCount];
  };

  // A control's own fields: the axis, button, point of view, key or wheel direction it
  // reads, the point-of-view direction bit or axis sign, and an axis's dead zone.
  struct SBinding {
    uint8_t nIndex;
    uint8_t nDetail;
    float fDeadZone;
  };

  // The set's life, run by EngineInit, the frame loop and EngineDeinit. A machine
  // without a keyboard or a mouse is fatal.
  static void Create();
  static void Update();
  static void Destroy();
  // Null before Create and after Destroy.
  static CJoystickDX* Get() { return s_pSet; }

  static const char* GetKeyName(uint8_t keyCode) { return s_szKeyNames[keyCode]; }

  void RebuildBoundList();

  // Slot 0..254; the set owns the control, and a control already there is deleted.
  void SetControl(uint8_t slot, CControl* control);
  CControl* GetControl(uint8_t slot) const;
  void StartCapture(uint8_t slot, CaptureMode mode);
  uint8_t GetCaptureSlot() const { return m_nCaptureSlot; }

  const SDeviceSet& GetDevices() const { return m_devices; }

 private:
  CJoystickDX() = default;
  ~CJoystickDX() override;

  void OpenDevices();
  // The first device of the class, shared and in the foreground; none is fatal.
  void OpenFirst(Platform::DeviceClass deviceClass, Platform::DataFormat format, SDevice& device, const char* missing);
  void UpdateDevices();
  void UpdateControls();
  void UpdateCapture();
  const UDeviceState* StateOf(uint8_t device) const;
  CControl* CaptureAxis() const;
  CControl* CaptureButton() const;
  CControl* CaptureControllerButton(uint8_t controller) const;
  CControl* CaptureKeyboard() const;
  CControl* CaptureMouse() const;

  static CJoystickDX* s_pSet;
  static char s_szKeyNames[256][16];

  SDeviceSet m_devices = {};
  float m_fDeadZone = 0.1f;
  uint8_t m_nCaptureSlot = kNoCapture;
  CaptureMode m_nCaptureMode = CAPTURE_BUTTONS;
  Platform::InputSystem* m_pInput = nullptr;
};
