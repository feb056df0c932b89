/*
 * Turns the first fresh input on any acquired device into a new control for the slot waiting to be
 * bound. UpdateCapture chooses the axis scan, the button scan or both by m_nCaptureMode. Each scan
 * compares every device's previous and current state, so only an input that crossed into its
 * pressed range between the two reads counts; one held from before is ignored. Inside a controller
 * the button scan tries buttons, then points of view, then axes pushed past the threshold, and the
 * found control is handed to SetControl.
 */
#include "Fulcra/Input/CJoystickDX.h"
#include "Fulcra/Input/CJoystickDX_Controls.h"

namespace {

// Matches CAxisButton::kThreshold: for integers, more than 500 is at least 501, so an axis
// captured as a button reads as down at once.
const int32_t kCaptureThreshold = 500;

bool Beyond(int32_t value) { return value > kCaptureThreshold || value < -kCaptureThreshold; }
bool WentDown(uint8_t previous, uint8_t current) {
  return !Platform::IsDownByte(previous) && Platform::IsDownByte(current);
}

// Keeps only the lowest set bit: 6 (right and down) gives 2 (right), so a diagonal binds a single
// direction.
uint8_t LowestDirection(uint8_t directions) { return static_cast<uint8_t>(directions & -directions); }

}  // namespace

// Axes first when axes are wanted, then buttons: each controller in order, then the
// keyboard, then the mouse. The first input found becomes the slot's control.
void CJoystickDX::UpdateCapture() {
  CControl* found = nullptr;
  if (m_nCaptureMode == CAPTURE_AXES || m_nCaptureMode == CAPTURE_BOTH) found = CaptureAxis();
  if (found == nullptr && (m_nCaptureMode == CAPTURE_BUTTONS || m_nCaptureMode == CAPTURE_BOTH)) {
    found = CaptureButton();
  }
  if (found == nullptr) return;
  // Read before the clear that ends the capture, so SetControl still gets the slot that asked for
  // this input.
  const uint8_t slot = m_nCaptureSlot;
  m_nCaptureSlot = kNoCapture;
  SetControl(slot, found);
}

CJoystickDX::CControl* CJoystickDX::CaptureAxis() const {
  for (uint8_t c = 0; c < m_devices.nControllers; ++c) {
    const SDevice& controller = m_devices.controllers[c];
    if (!controller.bAcquired) continue;
    for (uint8_t axis = 0; axis < Platform::kJoystickAxisCount; ++axis) {
      if (!Beyond(controller.previous.joystick.axes[axis]) && Beyond(controller.current.joystick.axes[axis])) {
        return new CAxis(c, axis, m_fDeadZone);
      }
    }
  }
  return nullptr;
}

CJoystickDX::CControl* CJoystickDX::CaptureButton() const {
  for (uint8_t c = 0; c < m_devices.nControllers; ++c) {
    if (!m_devices.controllers[c].bAcquired) continue;
    if (CControl* found = CaptureControllerButton(c)) return found;
  }
  if (CControl* found = CaptureKeyboard()) return found;
  return CaptureMouse();
}

CJoystickDX::CControl* CJoystickDX::CaptureControllerButton(uint8_t c) const {
  const Platform::JoystickState& previous = m_devices.controllers[c].previous.joystick;
  const Platform::JoystickState& current = m_devices.controllers[c].current.joystick;
  for (uint32_t button = 0; button < Platform::kJoystickButtonCount; ++button) {
    if (WentDown(previous.buttons[button], current.buttons[button])) {
      return new CHardwareButton(c, static_cast<uint8_t>(button));
    }
  }
  for (uint8_t pov = 0; pov < Platform::kJoystickPovCount; ++pov) {
    const uint8_t directions = CPovButton::DirectionsOf(current.povs[pov]);
    if (CPovButton::DirectionsOf(previous.povs[pov]) == 0 && directions != 0) {
      return new CPovButton(c, pov, LowestDirection(directions));
    }
  }
  for (uint8_t axis = 0; axis < Platform::kJoystickAxisCount; ++axis) {
    if (!Beyond(previous.axes[axis]) && Beyond(current.axes[axis])) {
      return new CAxisButton(c, axis, current.axes[axis] > 0);
    }
  }
  return nullptr;
}

CJoystickDX::CControl* CJoystickDX::CaptureKeyboard() const {
  const SDevice& keyboard = m_devices.keyboard;
  if (!keyboard.bAcquired) return nullptr;
  for (uint32_t code = 0; code < Platform::kKeyCount; ++code) {
    if (WentDown(keyboard.previous.keyboard.keys[code], keyboard.current.keyboard.keys[code])) {
      return new CKeyboardButton(static_cast<uint8_t>(code));
    }
  }
  return nullptr;
}

CJoystickDX::CControl* CJoystickDX::CaptureMouse() const {
  const SDevice& mouse = m_devices.mouse;
  if (!mouse.bAcquired) return nullptr;
  for (uint8_t button = 0; button < Platform::kMouseButtonCount; ++button) {
    if (WentDown(mouse.previous.mouse.buttons[button], mouse.current.mouse.buttons[button])) {
      return new CMouseButton(button);
    }
  }
  // The wheel has no previous-state check: any turn in the current state is captured.
  if (mouse.current.mouse.z > 0) return new CMouseWheelButton(CMouseWheelButton::WHEEL_UP);
  if (mouse.current.mouse.z < 0) return new CMouseWheelButton(CMouseWheelButton::WHEEL_DOWN);
  return nullptr;
}
