#pragma once

#include "Fulcra/Input/CJoystickDX.h"

// Every control reads one device's state (none while that device isn't acquired).
// Indexes are those of the device states: axes 0..7, points of view 0..3, controller
// buttons 0..127, mouse buttons 0..7.
class CJoystickDX::CControl : public CMemWatch {
 public:
  uint8_t GetKind() const { return m_nKind; }
  uint8_t GetDevice() const { return m_nDevice; }
  const char* GetName() const { return m_szName; }
  bool IsDown() const { return m_bCurrentDown; }
  bool WentDown() const { return m_bCurrentDown && !m_bPreviousDown; }
  bool WentUp() const { return m_bPreviousDown && !m_bCurrentDown; }

  virtual void Update(const UDeviceState* state) = 0;
  virtual void GetBinding(SBinding& binding) const = 0;

 protected:
  CControl(uint8_t kind, uint8_t device) : m_nKind(kind), m_nDevice(device) {}
  // "", or "J2 ".."J9 " for controllers 1..8.
  const char* DevicePrefix() const;

  uint8_t m_nKind;
  uint8_t m_nDevice;
  char m_szName[16] = {};
  bool m_bPreviousDown = false;
  bool m_bCurrentDown = false;
};

// The button kinds: down or up, with the last frame's state kept for edges.
class CJoystickDX::CButton : public CControl {
 public:
  void Update(const UDeviceState* state) override;

 protected:
  using CControl::CControl;
  virtual bool IsPressed(const UDeviceState& state) const = 0;
};

// An analogue axis: never down; its value runs -1..1 outside the dead zone and is 0
// inside it.
class CJoystickDX::CAxis : public CControl {
 public:
  CAxis(uint8_t device, uint8_t axis, float deadZone);
  void Update(const UDeviceState* state) override;
  void GetBinding(SBinding& binding) const override;
  float GetValue() const { return m_fValue; }

 private:
  uint8_t m_nAxis;
  float m_fDeadZone;
  float m_fScale;
  float m_fValue = 0.0f;
};

class CJoystickDX::CHardwareButton : public CButton {
 public:
  CHardwareButton(uint8_t device, uint8_t button);
  void GetBinding(SBinding& binding) const override;

 protected:
  bool IsPressed(const UDeviceState& state) const override;

 private:
  uint8_t m_nButton;
};

// One direction of a point of view: bit 1 up, 2 right, 4 down, 8 left.
class CJoystickDX::CPovButton : public CButton {
 public:
  CPovButton(uint8_t device, uint8_t pov, uint8_t direction);
  void GetBinding(SBinding& binding) const override;
  // The direction bits of a point-of-view value; 0 when centred.
  static uint8_t DirectionsOf(uint32_t pov);

 protected:
  bool IsPressed(const UDeviceState& state) const override;

 private:
  uint8_t m_nPov;
  uint8_t m_nDirection;
};

// An axis pushed well into one direction (beyond half way).
class CJoystickDX::CAxisButton : public CButton {
 public:
  static constexpr int32_t kThreshold = 501;

  CAxisButton(uint8_t device, uint8_t axis, bool positive);
  void GetBinding(SBinding& binding) const override;

 protected:
  bool IsPressed(const UDeviceState& state) const override;

 private:
  uint8_t m_nAxis;
  bool m_bPositive;
};

class CJoystickDX::CKeyboardButton : public CButton {
 public:
  explicit CKeyboardButton(uint8_t keyCode);
  void GetBinding(SBinding& binding) const override;

 protected:
  bool IsPressed(const UDeviceState& state) const override;

 private:
  uint8_t m_nKeyCode;
};

class CJoystickDX::CMouseButton : public CButton {
 public:
  explicit CMouseButton(uint8_t button);
  void GetBinding(SBinding& binding) const override;

 protected:
  bool IsPressed(const UDeviceState& state) const override;

 private:
  uint8_t m_nButton;
};

// Down in a frame in which the wheel turned that way.
class CJoystickDX::CMouseWheelButton : public CButton {
 public:
  enum Direction : uint8_t { WHEEL_DOWN = 0, WHEEL_UP = 1 };

  explicit CMouseWheelButton(Direction direction);
  void GetBinding(SBinding& binding) const override;

 protected:
  bool IsPressed(const UDeviceState& state) const override;

 private:
  Direction m_nDirection;
};
