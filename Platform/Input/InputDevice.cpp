/*
 * Runs the acquire-and-read cycle shared by keyboards, mice and controllers, leaving connection,
 * polling and state copying to subclasses. Reading needs a data format, then Acquire. A foreground
 * device counts as lost once the focus-loss count differs from its value at acquire time, and any
 * device counts as lost when it disconnects. CheckLost then drops the acquisition, so the caller
 * must acquire again.
 */
#include "Platform/Input/InputDevice.h"

#include "Platform/Input/InputEvents.h"
#include "Platform/Input/InputStates.h"

namespace Platform {

namespace {

uint32_t FormatSize(DataFormat format) {
  switch (format) {
    case DataFormat::Keyboard:
      return sizeof(KeyboardState);
    case DataFormat::Mouse:
      return sizeof(MouseState);
    case DataFormat::Joystick:
      return sizeof(JoystickState);
    case DataFormat::None:
      break;
  }
  return 0;
}

}  // namespace

InputResult InputDevice::SetDataFormat(DataFormat format) {
  // Only the device's own layout is accepted.
  if (format != m_eNativeFormat) return InputResult::InvalidParam;
  m_eFormat = format;
  return InputResult::Ok;
}

InputResult InputDevice::SetCooperativeLevel(uint32_t flags) {
  const bool exclusive = (flags & kExclusive) != 0, nonExclusive = (flags & kNonExclusive) != 0;
  const bool foreground = (flags & kForeground) != 0, background = (flags & kBackground) != 0;
  // Exactly one of exclusive or non-exclusive and one of foreground or background must be set; for
  // example, kExclusive|kForeground passes and kExclusive alone fails.
  if (exclusive == nonExclusive || foreground == background) return InputResult::InvalidParam;
  m_nCooperativeFlags = flags;
  return InputResult::Ok;
}

std::vector<DeviceObject> InputDevice::EnumObjects(ObjectKind) const { return {}; }

InputResult InputDevice::SetAxisRange(uint32_t, int32_t, int32_t) { return InputResult::InvalidParam; }

InputResult InputDevice::Acquire() {
  if (m_eFormat == DataFormat::None) return InputResult::InvalidParam;
  if (!IsConnected()) return InputResult::InputLost;
  const bool foreground = (m_nCooperativeFlags & kForeground) != 0;
  if (foreground && !InputEvents::HasFocus()) return InputResult::OtherAppHasPriority;
  // Acquiring a device that is still held does nothing, while a lost one is taken again.
  if (m_bAcquired && !CheckLost()) return InputResult::NoEffect;
  m_bAcquired = true;
  // Records the focus-loss count; a different count later means the focus went away in between.
  m_nFocusLossesAtAcquire = InputEvents::FocusLossCount();
  Acquired();
  return InputResult::Ok;
}

InputResult InputDevice::Unacquire() {
  if (!m_bAcquired) return InputResult::NoEffect;
  m_bAcquired = false;
  return InputResult::Ok;
}

bool InputDevice::CheckLost() {
  if (!m_bAcquired) return false;
  const bool focusWent =
      (m_nCooperativeFlags & kForeground) != 0 && InputEvents::FocusLossCount() != m_nFocusLossesAtAcquire;
  if (IsConnected() && !focusWent) return false;
  m_bAcquired = false;
  return true;
}

InputResult InputDevice::Poll() {
  // Refresh runs only while the device is acquired, and only for devices that need polling.
  if (m_bAcquired && NeedsPolling()) Refresh();
  if (CheckLost()) return InputResult::InputLost;
  if (!m_bAcquired) return InputResult::NotAcquired;
  return NeedsPolling() ? InputResult::Ok : InputResult::NoEffect;
}

InputResult InputDevice::GetDeviceState(uint32_t size, void* state) {
  // The size must match the chosen layout exactly.
  if (state == nullptr || size != FormatSize(m_eFormat)) return InputResult::InvalidParam;
  if (CheckLost()) return InputResult::InputLost;
  if (!m_bAcquired) return InputResult::NotAcquired;
  ReadState(state);
  return InputResult::Ok;
}

}  // namespace Platform
