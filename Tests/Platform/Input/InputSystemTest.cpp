/*
 * Tests the SDL-backed input system. Keyboard and mouse devices are enumerated by class, created,
 * given a data format and cooperative level, then acquired before they report state. Events are
 * pushed with support helpers and read back through GetDeviceState. Keys are indexed by scan-code
 * set, a key pressed and released still reads down for one read, and mouse movement is totalled
 * since the previous read. Other tests cover focus loss for foreground devices, background
 * devices, refused formats, sizes and flag mixes, and an SDL set up without video.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Platform/Input/InputStates.h"
#include "Platform/Input/InputSystem.h"
#include "Support/SdlEvents.h"

using namespace Platform;

namespace {

class InputSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    m_pSystem = std::make_unique<InputSystem>();
  }
  void TearDown() override {
    // The device is freed before the system that made it, and both before SDL_Quit.
    m_pDevice.reset();
    m_pSystem.reset();
    SDL_Quit();
  }

  // Opens the first device of the class into m_pDevice, replacing any earlier one; records a
  // failure and returns null when there is none.
  InputDevice* Open(DeviceClass deviceClass, DataFormat format, uint32_t cooperative) {
    const auto devices = m_pSystem->EnumDevices(deviceClass);
    EXPECT_FALSE(devices.empty());
    if (devices.empty()) return nullptr;
    m_pDevice.reset(m_pSystem->CreateDevice(devices[0]));
    EXPECT_EQ(m_pDevice->SetDataFormat(format), InputResult::Ok);
    EXPECT_EQ(m_pDevice->SetCooperativeLevel(cooperative), InputResult::Ok);
    return m_pDevice.get();
  }

  std::unique_ptr<InputSystem> m_pSystem;
  std::unique_ptr<InputDevice> m_pDevice;
};

// Shared access that only holds while the window has focus.
const uint32_t kForegroundShared = kNonExclusive | kForeground;

}  // namespace

TEST_F(InputSystemTest, KeyboardReportsKeysByScanCodeSet) {
  InputDevice* keyboard = Open(DeviceClass::Keyboard, DataFormat::Keyboard, kForegroundShared);
  ASSERT_EQ(keyboard->Acquire(), InputResult::Ok);
  PushKey(SDL_SCANCODE_A, true);
  PushKey(SDL_SCANCODE_UP, true);
  PushKey(SDL_SCANCODE_RSHIFT, true);
  PushKey(SDL_SCANCODE_UP, false);
  // Poll gives NoEffect here, yet the pushed events still appear in the read below.
  EXPECT_EQ(keyboard->Poll(), InputResult::NoEffect);
  KeyboardState state;
  ASSERT_EQ(keyboard->GetDeviceState(sizeof(state), &state), InputResult::Ok);
  EXPECT_EQ(state.keys[0x1E], kStateDown);  // A
  EXPECT_EQ(state.keys[0x36], kStateDown);  // right Shift
  EXPECT_EQ(state.keys[0xC8], kStateDown);  // Up, released again, is down for this read
  EXPECT_EQ(state.keys[0x41], 0);           // 'A' as a virtual key is F7's code here
  ASSERT_EQ(keyboard->GetDeviceState(sizeof(state), &state), InputResult::Ok);
  EXPECT_EQ(state.keys[0xC8], 0) << "and up for the next";
  EXPECT_EQ(state.keys[0x1E], kStateDown);
}

TEST_F(InputSystemTest, KeyboardNamesItsKeys) {
  InputDevice* keyboard = Open(DeviceClass::Keyboard, DataFormat::Keyboard, kForegroundShared);
  std::string escape, keypad7;
  for (const DeviceObject& key : keyboard->EnumObjects(ObjectKind::Key)) {
    if (key.id == 0x01) escape = key.name;
    if (key.id == 0x47) keypad7 = key.name;
  }
  EXPECT_EQ(escape, "Escape");
  EXPECT_EQ(keypad7, "Keypad 7");
}

TEST_F(InputSystemTest, MouseGivesMovementSinceTheLastRead) {
  InputDevice* mouse = Open(DeviceClass::Pointer, DataFormat::Mouse, kForegroundShared);
  // This move comes before Acquire and must not count, so only the two later moves add up: x 3+3,
  // y -4-4.
  PushMouseMotion(0, 0, 50, 0);
  ASSERT_EQ(mouse->Acquire(), InputResult::Ok);
  PushMouseMotion(0, 0, 3, -4);
  PushMouseMotion(0, 0, 3, -4);
  PushWheel(-2);
  PushMouseButton(SDL_BUTTON_RIGHT, true);
  PushMouseButton(SDL_BUTTON_X2, true);

  MouseState state;
  ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), InputResult::Ok);
  EXPECT_EQ(state.x, 6);
  EXPECT_EQ(state.y, -8);
  // Two wheel steps down read as -2 times kWheelNotch.
  EXPECT_EQ(state.z, -2 * kWheelNotch);
  // The right button lands in slot 1 and X2 in slot 4.
  const uint8_t buttons[8] = {0, kStateDown, 0, 0, kStateDown, 0, 0, 0};
  EXPECT_EQ(std::memcmp(state.buttons, buttons, sizeof(buttons)), 0);

  ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), InputResult::Ok);
  // Movement and wheel reset to zero after a read, but a held button stays down.
  EXPECT_EQ(state.x, 0);
  EXPECT_EQ(state.z, 0);
  EXPECT_EQ(state.buttons[1], kStateDown);
}

TEST_F(InputSystemTest, ForegroundDeviceIsLostWithTheFocus) {
  InputDevice* keyboard = Open(DeviceClass::Keyboard, DataFormat::Keyboard, kForegroundShared);
  KeyboardState state;
  EXPECT_EQ(keyboard->Poll(), InputResult::NotAcquired);
  EXPECT_EQ(keyboard->GetDeviceState(sizeof(state), &state), InputResult::NotAcquired);
  ASSERT_EQ(keyboard->Acquire(), InputResult::Ok);
  // Acquiring twice is NoEffect, not an error.
  EXPECT_EQ(keyboard->Acquire(), InputResult::NoEffect);

  PushFocus(false);
  // The first poll after losing focus reports InputLost once, then NotAcquired, and Acquire is
  // refused until focus returns.
  EXPECT_EQ(keyboard->Poll(), InputResult::InputLost);
  EXPECT_EQ(keyboard->Poll(), InputResult::NotAcquired);
  EXPECT_EQ(keyboard->Acquire(), InputResult::OtherAppHasPriority);

  PushFocus(true);
  EXPECT_EQ(keyboard->Acquire(), InputResult::Ok);
  EXPECT_EQ(keyboard->GetDeviceState(sizeof(state), &state), InputResult::Ok);
}

TEST_F(InputSystemTest, BackgroundDeviceKeepsWorkingWithoutFocus) {
  InputDevice* keyboard = Open(DeviceClass::Keyboard, DataFormat::Keyboard, kNonExclusive | kBackground);
  ASSERT_EQ(keyboard->Acquire(), InputResult::Ok);
  PushFocus(false);
  KeyboardState state;
  EXPECT_EQ(keyboard->GetDeviceState(sizeof(state), &state), InputResult::Ok);
}

TEST_F(InputSystemTest, RefusesWrongFormatsSizesAndLevels) {
  const auto keyboards = m_pSystem->EnumDevices(DeviceClass::Keyboard);
  ASSERT_EQ(keyboards.size(), 1u);
  m_pDevice.reset(m_pSystem->CreateDevice(keyboards[0]));
  // Acquire is refused before any data format is set.
  EXPECT_EQ(m_pDevice->Acquire(), InputResult::InvalidParam);  // no format yet
  EXPECT_EQ(m_pDevice->SetDataFormat(DataFormat::Mouse), InputResult::InvalidParam);
  // Exclusive and non-exclusive together are refused.
  EXPECT_EQ(m_pDevice->SetCooperativeLevel(kExclusive | kNonExclusive | kForeground), InputResult::InvalidParam);
  ASSERT_EQ(m_pDevice->SetDataFormat(DataFormat::Keyboard), InputResult::Ok);
  ASSERT_EQ(m_pDevice->Acquire(), InputResult::Ok);
  MouseState mouse;
  // The mouse state size doesn't match the keyboard format.
  EXPECT_EQ(m_pDevice->GetDeviceState(sizeof(mouse), &mouse), InputResult::InvalidParam);
}

TEST(InputSystemWithoutWindows, HasNoKeyboardOrMouse) {
  // Initialised with no subsystems, which leaves no keyboard or mouse to enumerate.
  ASSERT_EQ(SDL_Init(0), 0);
  {
    InputSystem system;
    EXPECT_TRUE(system.EnumDevices(DeviceClass::Keyboard).empty());
    EXPECT_TRUE(system.EnumDevices(DeviceClass::Pointer).empty());
  }
  SDL_Quit();
}
