/*
 * Tests game controllers through the input system with an SDL virtual joystick. SetUp attaches the
 * virtual device and keeps it open as a feeder whose axes, hat and buttons the tests set. It then
 * finds the device as the only game controller and opens it with the joystick format and exclusive
 * foreground access. Read polls and fetches a JoystickState after each change. The tests cover
 * axis scaling with and without SetAxisRange, hat directions as points of view, the 128-button
 * limit, and a detached controller.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Input/InputStates.h"
#include "Platform/Input/InputSystem.h"

using namespace Platform;

namespace {

// A virtual controller of SDL's with three axes, one hat and 130 buttons, opened
// through the input system.
class JoystickDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    m_nVirtual = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 130, 1);
    ASSERT_GE(m_nVirtual, 0) << SDL_GetError();
    // The SDL_JoystickSetVirtual* calls act on this handle; TearDown closes it unless a test
    // already has.
    m_pFeeder = SDL_JoystickOpen(m_nVirtual);
    m_pSystem = std::make_unique<InputSystem>();
    const auto controllers = m_pSystem->EnumDevices(DeviceClass::GameController);
    ASSERT_EQ(controllers.size(), 1u);
    m_pDevice.reset(m_pSystem->CreateDevice(controllers[0]));
    ASSERT_NE(m_pDevice, nullptr);
    ASSERT_EQ(m_pDevice->SetDataFormat(DataFormat::Joystick), InputResult::Ok);
    ASSERT_EQ(m_pDevice->SetCooperativeLevel(kExclusive | kForeground), InputResult::Ok);
  }
  void TearDown() override {
    m_pDevice.reset();
    m_pSystem.reset();
    if (m_pFeeder) SDL_JoystickClose(m_pFeeder);
    SDL_Quit();
  }

  JoystickState Read() {
    JoystickState state = {};
    EXPECT_TRUE(Succeeded(m_pDevice->Poll()));
    EXPECT_EQ(m_pDevice->GetDeviceState(sizeof(state), &state), InputResult::Ok);
    return state;
  }

  int m_nVirtual = -1;
  SDL_Joystick* m_pFeeder = nullptr;
  std::unique_ptr<InputSystem> m_pSystem;
  std::unique_ptr<InputDevice> m_pDevice;
};

}  // namespace

TEST_F(JoystickDeviceTest, AxesScaleToTheSetRange) {
  const auto axes = m_pDevice->EnumObjects(ObjectKind::Axis);
  ASSERT_EQ(axes.size(), 3u);
  for (const DeviceObject& axis : axes) EXPECT_EQ(m_pDevice->SetAxisRange(axis.id, -1000, 1000), InputResult::Ok);
  // An id past the three enumerated axes is refused.
  EXPECT_EQ(m_pDevice->SetAxisRange(3, -1000, 1000), InputResult::InvalidParam);
  ASSERT_EQ(m_pDevice->Acquire(), InputResult::Ok);

  SDL_JoystickSetVirtualAxis(m_pFeeder, 0, -32768);
  SDL_JoystickSetVirtualAxis(m_pFeeder, 1, 32767);
  // 19660 is 0.6 of 32767, so the range -1000..1000 gives 600, while the extremes give exactly
  // -1000 and 1000.
  SDL_JoystickSetVirtualAxis(m_pFeeder, 2, 19660);
  const JoystickState state = Read();
  EXPECT_EQ(state.axes[0], -1000);
  EXPECT_EQ(state.axes[1], 1000);
  EXPECT_EQ(state.axes[2], 600);
  EXPECT_EQ(state.axes[3], 0);  // absent
}

TEST_F(JoystickDeviceTest, AxesKeepTheFullRangeUntilSet) {
  ASSERT_EQ(m_pDevice->Acquire(), InputResult::Ok);
  SDL_JoystickSetVirtualAxis(m_pFeeder, 0, 32767);
  // With no range set, full positive deflection reads 65535.
  EXPECT_EQ(Read().axes[0], 65535);
}

TEST_F(JoystickDeviceTest, HatsBecomePointsOfViewInHundredthsOfADegree) {
  ASSERT_EQ(m_pDevice->Acquire(), InputResult::Ok);
  struct HatCase {
    uint8_t hat;
    uint32_t pov;
  };
  // Directions go clockwise from up in steps of 4500, which is 45 degrees in hundredths; centred
  // reads kPovCentred.
  const HatCase kHats[] = {
      {SDL_HAT_CENTERED, kPovCentred}, {SDL_HAT_UP, 0},       {SDL_HAT_RIGHTUP, 4500},   {SDL_HAT_RIGHT, 9000},
      {SDL_HAT_RIGHTDOWN, 13500},      {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000},
      {SDL_HAT_LEFTUP, 31500}};
  for (const HatCase& c : kHats) {
    SDL_JoystickSetVirtualHat(m_pFeeder, 0, c.hat);
    const JoystickState state = Read();
    EXPECT_EQ(state.povs[0], c.pov) << int(c.hat);
    EXPECT_EQ(state.povs[1] & 0xFFFF, 0xFFFFu);  // absent points of view read as centred
  }
}

TEST_F(JoystickDeviceTest, ButtonsBeyond128AreNotReported) {
  ASSERT_EQ(m_pDevice->Acquire(), InputResult::Ok);
  SDL_JoystickSetVirtualButton(m_pFeeder, 0, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(m_pFeeder, 127, SDL_PRESSED);
  // Button 129 is pressed but has no slot. Button 1, never pressed, shows that nothing spills into
  // its neighbours.
  SDL_JoystickSetVirtualButton(m_pFeeder, 129, SDL_PRESSED);
  const JoystickState state = Read();
  EXPECT_EQ(state.buttons[0], kStateDown);
  EXPECT_EQ(state.buttons[1], 0);
  EXPECT_EQ(state.buttons[127], kStateDown);
}

TEST_F(JoystickDeviceTest, UnpluggedControllerStaysLost) {
  ASSERT_EQ(m_pDevice->Acquire(), InputResult::Ok);
  SDL_JoystickClose(m_pFeeder);
  m_pFeeder = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(m_nVirtual), 0);
  // Once detached, Poll and every later Acquire report InputLost, and a state read reports
  // NotAcquired.
  EXPECT_EQ(m_pDevice->Poll(), InputResult::InputLost);
  EXPECT_EQ(m_pDevice->Acquire(), InputResult::InputLost);
  EXPECT_EQ(m_pDevice->Acquire(), InputResult::InputLost);
  JoystickState state;
  EXPECT_EQ(m_pDevice->GetDeviceState(sizeof(state), &state), InputResult::NotAcquired);
}
