/*
 * Names each kind of control and reads its state from a device state each frame. Constructors
 * build the display name from the device prefix and the axis, point of view, button or key.
 * Buttons turn a state into down or up through IsPressed, with CButton::Update first moving the
 * old state into m_bPreviousDown so edges can be read. The axis turns a raw reading into a scaled
 * value, and GetBinding packs each control's indexes into an SBinding.
 */
#include "Fulcra/Input/CJoystickDX_Controls.h"

#include <iterator>

#include "Fulcra/Core/CStr.h"

namespace {

const char* const kAxisNames[] = {"X", "Y", "Z", "RX", "RY", "RZ", "U", "V"};
static_assert(std::size(kAxisNames) == Platform::kJoystickAxisCount);
const char* const kPovNames[] = {"POV", "POV2", "POV3", "POV4"};
static_assert(std::size(kPovNames) == Platform::kJoystickPovCount);
// Direction bits of the eight octants, clockwise from straight ahead.
const uint8_t kOctantDirections[] = {1, 3, 2, 6, 4, 12, 8, 9};
const uint32_t kDegreesPerOctant = 4500;  // hundredths of a degree
static_assert(std::size(kOctantDirections) == 36000 / kDegreesPerOctant);

const char* DirectionName(uint8_t direction) {
  switch (direction) {
    case 1:
      return "Up";
    case 2:
      return "Right";
    case 4:
      return "Down";
    // Any value other than 1, 2 or 4 is named Left; capture passes only single bits.
    default:
      return "Left";
  }
}

}  // namespace

const char* CJoystickDX::CControl::DevicePrefix() const {
  static const char* const kPrefixes[] = {"", "J2 ", "J3 ", "J4 ", "J5 ", "J6 ", "J7 ", "J8 ", "J9 "};
  static_assert(std::size(kPrefixes) == kMaxControllers);
  // Controller 0 has no prefix and controller 1 gets "J2 "; any index at or past kMaxControllers
  // also gets none.
  return m_nDevice < kMaxControllers ? kPrefixes[m_nDevice] : "";
}

void CJoystickDX::CButton::Update(const UDeviceState* state) {
  m_bPreviousDown = m_bCurrentDown;
  // A null state, as for a device not acquired, reads as up, so a button held when its device is
  // lost gives WentUp.
  m_bCurrentDown = state != nullptr && IsPressed(*state);
}

CJoystickDX::CAxis::CAxis(uint8_t device, uint8_t axis, float deadZone)
    : CControl(CONTROL_AXIS, device), m_nAxis(axis), m_fDeadZone(deadZone), m_fScale(1.0f / (1.0f - deadZone)) {
  SCharBuf(m_szName).Format("%s%s", DevicePrefix(), kAxisNames[axis]);
}

void CJoystickDX::CAxis::Update(const UDeviceState* state) {
  m_fValue = 0.0f;
  if (state == nullptr) return;
  // Divided by 1000, a reading of 600 gives 0.6, and with a dead zone of 0.2 the value is (0.6 -
  // 0.2) * 1.25 = 0.5.
  const float a = static_cast<float>(state->joystick.axes[m_nAxis]) / 1000.0f;
  if (a > m_fDeadZone) {
    m_fValue = (a - m_fDeadZone) * m_fScale;
  } else if (a <= -m_fDeadZone) {
    m_fValue = (a + m_fDeadZone) * m_fScale;
  }
}

void CJoystickDX::CAxis::GetBinding(SBinding& binding) const { binding = {m_nAxis, 0, m_fDeadZone}; }

CJoystickDX::CHardwareButton::CHardwareButton(uint8_t device, uint8_t button)
    : CButton(CONTROL_HARDWARE_BUTTON, device), m_nButton(button) {
  SCharBuf(m_szName).Format("%sButton %d", DevicePrefix(), button + 1);
}

bool CJoystickDX::CHardwareButton::IsPressed(const UDeviceState& state) const {
  return Platform::IsDownByte(state.joystick.buttons[m_nButton]);
}

void CJoystickDX::CHardwareButton::GetBinding(SBinding& binding) const { binding = {m_nButton, 0, 0.0f}; }

CJoystickDX::CPovButton::CPovButton(uint8_t device, uint8_t pov, uint8_t direction)
    : CButton(CONTROL_POV_BUTTON, device), m_nPov(pov), m_nDirection(direction) {
  SCharBuf(m_szName).Format("%s%s %s", DevicePrefix(), kPovNames[pov], DirectionName(direction));
}

uint8_t CJoystickDX::CPovButton::DirectionsOf(uint32_t pov) {
  // A low word of all ones marks a centred point of view, whatever the high word holds.
  if ((pov & 0xFFFF) == 0xFFFF) return 0;
  const uint32_t octant = pov / kDegreesPerOctant;
  // 13500 falls in octant 3 and gives 6, right and down; a value of 36000 or more gives no
  // direction.
  return octant < std::size(kOctantDirections) ? kOctantDirections[octant] : 0;
}

bool CJoystickDX::CPovButton::IsPressed(const UDeviceState& state) const {
  // Pressed while the point of view lies in any octant that includes this direction, so Up is down
  // for up-left, up and up-right.
  return (DirectionsOf(state.joystick.povs[m_nPov]) & m_nDirection) != 0;
}

void CJoystickDX::CPovButton::GetBinding(SBinding& binding) const { binding = {m_nPov, m_nDirection, 0.0f}; }

CJoystickDX::CAxisButton::CAxisButton(uint8_t device, uint8_t axis, bool positive)
    : CButton(CONTROL_AXIS_BUTTON, device), m_nAxis(axis), m_bPositive(positive) {
  SCharBuf(m_szName).Format("%s%s%c", DevicePrefix(), kAxisNames[axis], positive ? '+' : '-');
}

bool CJoystickDX::CAxisButton::IsPressed(const UDeviceState& state) const {
  // Widened to 64 bits so negating the reading can't overflow.
  const int64_t value = state.joystick.axes[m_nAxis];
  return (m_bPositive ? value : -value) >= kThreshold;
}

void CJoystickDX::CAxisButton::GetBinding(SBinding& binding) const {
  binding = {m_nAxis, static_cast<uint8_t>(m_bPositive), 0.0f};
}

CJoystickDX::CKeyboardButton::CKeyboardButton(uint8_t keyCode)
    : CButton(CONTROL_KEYBOARD_BUTTON, kKeyboardDevice), m_nKeyCode(keyCode) {
  SCharBuf(m_szName).Format("%s", GetKeyName(keyCode));
}

bool CJoystickDX::CKeyboardButton::IsPressed(const UDeviceState& state) const {
  return Platform::IsDownByte(state.keyboard.keys[m_nKeyCode]);
}

void CJoystickDX::CKeyboardButton::GetBinding(SBinding& binding) const { binding = {m_nKeyCode, 0, 0.0f}; }

CJoystickDX::CMouseButton::CMouseButton(uint8_t button)
    : CButton(CONTROL_MOUSE_BUTTON, kMouseDevice), m_nButton(button) {
  SCharBuf(m_szName).Format("Mouse Button %d", button + 1);
}

bool CJoystickDX::CMouseButton::IsPressed(const UDeviceState& state) const {
  return Platform::IsDownByte(state.mouse.buttons[m_nButton]);
}

void CJoystickDX::CMouseButton::GetBinding(SBinding& binding) const { binding = {m_nButton, 0, 0.0f}; }

CJoystickDX::CMouseWheelButton::CMouseWheelButton(Direction direction)
    : CButton(CONTROL_MOUSE_WHEEL_BUTTON, kMouseDevice), m_nDirection(direction) {
  SCharBuf(m_szName).Format("%s", direction == WHEEL_UP ? "Wheel Up" : "Wheel Down");
}

bool CJoystickDX::CMouseWheelButton::IsPressed(const UDeviceState& state) const {
  return m_nDirection == WHEEL_UP ? state.mouse.z > 0 : state.mouse.z < 0;
}

void CJoystickDX::CMouseWheelButton::GetBinding(SBinding& binding) const { binding = {m_nDirection, 0, 0.0f}; }
