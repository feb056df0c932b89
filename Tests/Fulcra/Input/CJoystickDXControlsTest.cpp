/*
 * Drives each joystick control with hand-built device states, then reads back its down state,
 * edges, value, name, kind and binding. Each check runs one Update with a state, or with null for
 * a device that is not acquired. The helpers build a joystick state with one POV and axis 2 set,
 * and run a single update before reading IsDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Fulcra/Input/CJoystickDX_Controls.h"

namespace {

using State = CJoystickDX::UDeviceState;

// The state starts zeroed, but a POV of 0 reads as up, so every POV is set to centred before the
// first one gets its value.
State JoystickWith(uint32_t pov, int32_t axis) {
  State state = {};
  for (uint32_t& p : state.joystick.povs) p = Platform::kPovCentred;
  state.joystick.povs[0] = pov;
  state.joystick.axes[2] = axis;
  return state;
}

bool DownAfter(CJoystickDX::CControl& control, const State& state) {
  control.Update(&state);
  return control.IsDown();
}

}  // namespace

TEST(CJoystickDXControls, PovDiagonalPressesBothOfItsDirections) {
  struct PovCase {
    uint32_t pov;
    const char* down;  // U R D L
  };
  // As these cases read it, a POV value is hundredths of a degree clockwise from up: 13500 presses
  // right and down, 4500 presses up and right. Neither all-ones value presses anything.
  const PovCase kCases[] = {{13500, "-RD-"}, {0, "U---"},           {4500, "UR--"},       {31500, "U--L"},
                            {27000, "---L"}, {0xFFFFFFFFu, "----"}, {0x0000FFFFu, "----"}};
  for (const PovCase& c : kCases) {
    std::string down;
    // Bits 1, 2, 4 and 8 are up, right, down and left; each pressed direction writes its letter at
    // its own position in the string.
    const uint8_t directions[] = {1, 2, 4, 8};
    for (uint8_t direction : directions) {
      CJoystickDX::CPovButton button(0, 0, direction);
      down += DownAfter(button, JoystickWith(c.pov, 0)) ? "URDL"[down.size()] : '-';
    }
    EXPECT_EQ(down, c.down) << c.pov;
  }
}

TEST(CJoystickDXControls, AxisButtonNeedsMoreThanHalfWay) {
  struct AxisCase {
    int32_t axis;
    bool plus;
    bool minus;
  };
  // Axes read in thousandths, and a button needs more than half the throw: 501 presses it, while
  // 500 and −500 press neither side.
  const AxisCase kCases[] = {{600, true, false},   {501, true, false},  {500, false, false},
                             {-500, false, false}, {-501, false, true}, {-1000, false, true}};
  for (const AxisCase& c : kCases) {
    CJoystickDX::CAxisButton plus(0, 2, true), minus(0, 2, false);
    EXPECT_EQ(DownAfter(plus, JoystickWith(Platform::kPovCentred, c.axis)), c.plus) << c.axis;
    EXPECT_EQ(DownAfter(minus, JoystickWith(Platform::kPovCentred, c.axis)), c.minus) << c.axis;
  }
}

TEST(CJoystickDXControls, AxisValueLeavesOutTheDeadZone) {
  struct ValueCase {
    int32_t axis;
    float value;
  };
  // With a dead zone of 0.1 the value is rescaled past it: 550 gives (0.55 − 0.1) / 0.9 = 0.5, and
  // 100 or less gives 0.
  const ValueCase kCases[] = {{550, 0.5f}, {50, 0.0f}, {-550, -0.5f}, {1000, 1.0f}, {-1000, -1.0f}, {100, 0.0f}};
  for (const ValueCase& c : kCases) {
    CJoystickDX::CAxis axis(0, 2, 0.1f);
    axis.Update(nullptr);
    const State state = JoystickWith(Platform::kPovCentred, c.axis);
    axis.Update(&state);
    EXPECT_NEAR(axis.GetValue(), c.value, 1e-6f) << c.axis;
    EXPECT_FALSE(axis.IsDown());
  }
}

TEST(CJoystickDXControls, ControlsOfAnUnacquiredDeviceAreUp) {
  State state = JoystickWith(Platform::kPovCentred, 900);
  state.joystick.buttons[3] = Platform::kStateDown;
  CJoystickDX::CHardwareButton button(0, 3);
  CJoystickDX::CAxis axis(0, 2, 0.1f);
  EXPECT_TRUE(DownAfter(button, state));
  axis.Update(&state);
  // A null state brings the button up with an up edge and drops the axis value to 0.
  button.Update(nullptr);
  axis.Update(nullptr);
  EXPECT_FALSE(button.IsDown());
  EXPECT_TRUE(button.WentUp());
  EXPECT_EQ(axis.GetValue(), 0.0f);
}

TEST(CJoystickDXControls, ButtonsReportTheirEdges) {
  State up = {}, down = {};
  down.mouse.buttons[1] = Platform::kStateDown;
  CJoystickDX::CMouseButton button(1);
  // The first update with the button held gives the down edge, the second only the held state, and
  // the release gives the up edge.
  button.Update(&down);
  EXPECT_TRUE(button.WentDown());
  button.Update(&down);
  EXPECT_TRUE(button.IsDown());
  EXPECT_FALSE(button.WentDown());
  button.Update(&up);
  EXPECT_TRUE(button.WentUp());
}

TEST(CJoystickDXControls, WheelButtonsFollowTheTurnOfThisFrame) {
  State away = {}, toward = {};
  // Positive z counts as the wheel turning up and negative as down, judged from this frame's state
  // alone.
  away.mouse.z = 120;
  toward.mouse.z = -240;
  CJoystickDX::CMouseWheelButton wheelUp(CJoystickDX::CMouseWheelButton::WHEEL_UP);
  CJoystickDX::CMouseWheelButton wheelDown(CJoystickDX::CMouseWheelButton::WHEEL_DOWN);
  EXPECT_TRUE(DownAfter(wheelUp, away));
  EXPECT_FALSE(DownAfter(wheelDown, away));
  EXPECT_FALSE(DownAfter(wheelUp, toward));
  EXPECT_TRUE(DownAfter(wheelDown, toward));
}

TEST(CJoystickDXControls, NamesCarryTheDevicePrefix) {
  struct NameCase {
    std::unique_ptr<CJoystickDX::CControl> control;
    const char* name;
    uint8_t kind;
  };
  // Names on device 0 have no prefix, and device n gets "J" and n + 1. Button numbers count from
  // 1. The first POV is plain POV and the second POV2. Axis 3 is RX and axis 7 is V.
  NameCase cases[] = {
      {std::make_unique<CJoystickDX::CAxis>(1, 3, 0.1f), "J2 RX", CJoystickDX::CONTROL_AXIS},
      {std::make_unique<CJoystickDX::CHardwareButton>(0, 4), "Button 5", CJoystickDX::CONTROL_HARDWARE_BUTTON},
      {std::make_unique<CJoystickDX::CHardwareButton>(8, 127), "J9 Button 128", CJoystickDX::CONTROL_HARDWARE_BUTTON},
      {std::make_unique<CJoystickDX::CPovButton>(0, 0, 2), "POV Right", CJoystickDX::CONTROL_POV_BUTTON},
      {std::make_unique<CJoystickDX::CPovButton>(2, 1, 8), "J3 POV2 Left", CJoystickDX::CONTROL_POV_BUTTON},
      {std::make_unique<CJoystickDX::CAxisButton>(8, 0, false), "J9 X-", CJoystickDX::CONTROL_AXIS_BUTTON},
      {std::make_unique<CJoystickDX::CAxisButton>(0, 7, true), "V+", CJoystickDX::CONTROL_AXIS_BUTTON},
      {std::make_unique<CJoystickDX::CMouseButton>(0), "Mouse Button 1", CJoystickDX::CONTROL_MOUSE_BUTTON},
      {std::make_unique<CJoystickDX::CMouseWheelButton>(CJoystickDX::CMouseWheelButton::WHEEL_UP), "Wheel Up",
       CJoystickDX::CONTROL_MOUSE_WHEEL_BUTTON},
      {std::make_unique<CJoystickDX::CMouseWheelButton>(CJoystickDX::CMouseWheelButton::WHEEL_DOWN), "Wheel Down",
       CJoystickDX::CONTROL_MOUSE_WHEEL_BUTTON},
  };
  for (const NameCase& c : cases) {
    EXPECT_STREQ(c.control->GetName(), c.name);
    EXPECT_EQ(c.control->GetKind(), c.kind) << c.name;
  }
}

TEST(CJoystickDXControls, BindingsHoldTheControlsOwnFields) {
  CJoystickDX::SBinding binding;
  // One binding is reused across calls: each call fills its own control's fields, a POV its
  // direction bit, a plus axis button 1, a key its code.
  CJoystickDX::CAxis(3, 5, 0.25f).GetBinding(binding);
  EXPECT_EQ(binding.nIndex, 5);
  EXPECT_EQ(binding.fDeadZone, 0.25f);
  CJoystickDX::CPovButton(0, 2, 4).GetBinding(binding);
  EXPECT_EQ(binding.nIndex, 2);
  EXPECT_EQ(binding.nDetail, 4);
  CJoystickDX::CAxisButton(0, 1, true).GetBinding(binding);
  EXPECT_EQ(binding.nIndex, 1);
  EXPECT_EQ(binding.nDetail, 1);
  CJoystickDX::CKeyboardButton(0x1E).GetBinding(binding);
  EXPECT_EQ(binding.nIndex, 0x1E);
}
