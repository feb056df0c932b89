/*
 * Runs the whole input set against SDL, using virtual controllers and pushed events. Each test
 * brings SDL up and attaches controllers before creating the set, so they are among its devices.
 * It then calls Update once per frame and reads the devices and the controls bound to slots.
 * Teardown destroys the set before closing the feeders and quitting SDL.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Input/CJoystickDX.h"
#include "Fulcra/Input/CJoystickDX_Controls.h"
#include "Support/SdlEvents.h"

namespace {

// SDL's window system under the offscreen driver, with virtual controllers attached
// before the set is created.
class CJoystickDXTest : public testing::Test {
 public:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
  void TearDown() override {
    CJoystickDX::Destroy();
    for (SDL_Joystick* feeder : m_feeders) SDL_JoystickClose(feeder);
    SDL_Quit();
  }

  SDL_Joystick* AttachController() {
    // A virtual game controller with 4 axes, 16 buttons and one hat; its opened handle is kept to
    // set its values and is closed at teardown.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 4, 16, 1);
    EXPECT_GE(index, 0) << SDL_GetError();
    m_feeders.push_back(SDL_JoystickOpen(index));
    return m_feeders.back();
  }

  CJoystickDX* CreateSet() {
    CJoystickDX::Create();
    CJoystickDX::Update();  // acquires the devices
    return CJoystickDX::Get();
  }

  // Captures into slot 7 and gives the name of what was bound, "" when nothing was.
  std::string CaptureName(CJoystickDX::CaptureMode mode, void (*input)(CJoystickDXTest&)) {
    CJoystickDX* set = CJoystickDX::Get();
    set->StartCapture(7, mode);
    input(*this);
    CJoystickDX::Update();
    const CJoystickDX::CControl* control = set->GetControl(7);
    return control ? control->GetName() : "";
  }

  std::vector<SDL_Joystick*> m_feeders;
};

}  // namespace

TEST_F(CJoystickDXTest, OpensKeyboardMouseAndControllers) {
  AttachController();
  AttachController();
  CJoystickDX* set = CreateSet();
  ASSERT_NE(set, nullptr);
  const CJoystickDX::SDeviceSet& devices = set->GetDevices();
  // Both attached controllers are counted and acquired along with the keyboard and mouse. A key
  // code with no name reads as KB followed by the code in decimal.
  EXPECT_EQ(devices.nControllers, 2u);
  EXPECT_TRUE(devices.keyboard.bAcquired);
  EXPECT_TRUE(devices.mouse.bAcquired);
  EXPECT_TRUE(devices.controllers[1].bAcquired);
  EXPECT_STREQ(CJoystickDX::GetKeyName(0x1E), "A");
  EXPECT_STREQ(CJoystickDX::GetKeyName(0x1C), "Return");
  EXPECT_STREQ(CJoystickDX::GetKeyName(0x00), "KB0");
  EXPECT_STREQ(CJoystickDX::GetKeyName(0xFF), "KB255");
}

TEST_F(CJoystickDXTest, ControllerAxesReadInThousandths) {
  SDL_Joystick* feeder = AttachController();
  CreateSet();
  // SDL's full range maps to thousandths: 32767 reads 1000, −32768 reads −1000, and an untouched
  // axis reads 0.
  SDL_JoystickSetVirtualAxis(feeder, 1, 32767);
  SDL_JoystickSetVirtualAxis(feeder, 3, -32768);
  CJoystickDX::Update();
  const Platform::JoystickState& state = CJoystickDX::Get()->GetDevices().controllers[0].current.joystick;
  EXPECT_EQ(state.axes[1], 1000);
  EXPECT_EQ(state.axes[3], -1000);
  EXPECT_EQ(state.axes[0], 0);
}

TEST_F(CJoystickDXTest, BoundKeyFollowsTheKeyboard) {
  CJoystickDX* set = CreateSet();
  // Binding a control to a slot adds that slot to the bound list, and the control's name comes
  // from the key name table.
  set->SetControl(3, new CJoystickDX::CKeyboardButton(0x1E));
  EXPECT_STREQ(set->GetControl(3)->GetName(), "A");
  ASSERT_EQ(set->GetDevices().nBoundCount, 1);
  PushKey(SDL_SCANCODE_A, true);
  CJoystickDX::Update();
  EXPECT_TRUE(set->GetControl(3)->WentDown());
  CJoystickDX::Update();
  EXPECT_TRUE(set->GetControl(3)->IsDown());
  EXPECT_FALSE(set->GetControl(3)->WentDown());
  PushKey(SDL_SCANCODE_A, false);
  CJoystickDX::Update();
  EXPECT_TRUE(set->GetControl(3)->WentUp());
}

// A press and its release between two updates, as a quick hand makes them between two frames.
TEST_F(CJoystickDXTest, APressAndReleaseInOneFrameGoDownThenUp) {
  CJoystickDX* set = CreateSet();
  set->SetControl(3, new CJoystickDX::CKeyboardButton(0x1E));
  set->SetControl(4, new CJoystickDX::CMouseButton(0));
  // Press and release are both queued before a single update. The first update shows the down
  // edge, the second the up edge and the third neither, so a short press is not lost.
  PushKey(SDL_SCANCODE_A, true);
  PushKey(SDL_SCANCODE_A, false);
  PushMouseButton(SDL_BUTTON_LEFT, true);
  PushMouseButton(SDL_BUTTON_LEFT, false);
  CJoystickDX::Update();
  for (int slot : {3, 4}) EXPECT_TRUE(set->GetControl(slot)->WentDown()) << slot;
  CJoystickDX::Update();
  for (int slot : {3, 4}) EXPECT_TRUE(set->GetControl(slot)->WentUp()) << slot;
  CJoystickDX::Update();
  for (int slot : {3, 4}) EXPECT_FALSE(set->GetControl(slot)->IsDown() || set->GetControl(slot)->WentUp()) << slot;
}

TEST_F(CJoystickDXTest, LosingTheFocusReleasesTheControls) {
  CJoystickDX* set = CreateSet();
  set->SetControl(0, new CJoystickDX::CKeyboardButton(0x1E));
  PushKey(SDL_SCANCODE_A, true);
  CJoystickDX::Update();
  ASSERT_TRUE(set->GetControl(0)->IsDown());
  // Losing focus unacquires the keyboard and brings the bound key up; once focus is back, A reads
  // down again because it was never released.
  PushFocus(false);
  CJoystickDX::Update();
  EXPECT_FALSE(set->GetDevices().keyboard.bAcquired);
  EXPECT_FALSE(set->GetControl(0)->IsDown());
  PushFocus(true);
  CJoystickDX::Update();
  EXPECT_TRUE(set->GetControl(0)->IsDown());
}

// The system lets go of a held key as the focus goes (in full screen the window's own events
// come between) and sends it down again with its next repeat once the focus is back. Between
// two reads the keyboard keeps it down: a bound key neither goes up nor down again, even when
// its repeat comes a read after the focus.
TEST_F(CJoystickDXTest, AKeyHeldWhileTheFocusGoesAndComesBetweenTwoReadsStaysDown) {
  CJoystickDX* set = CreateSet();
  set->SetControl(0, new CJoystickDX::CKeyboardButton(0x1E));
  const CJoystickDX::CControl& key = *set->GetControl(0);
  PushKey(SDL_SCANCODE_A, true);
  CJoystickDX::Update();
  ASSERT_TRUE(key.WentDown());
  PushKey(SDL_SCANCODE_A, false);
  PushExposed();
  PushFocus(false);
  PushFocus(true);
  CJoystickDX::Update();
  EXPECT_TRUE(key.IsDown() && !key.WentUp() && !key.WentDown());
  PushKey(SDL_SCANCODE_A, true);
  CJoystickDX::Update();
  EXPECT_TRUE(key.IsDown() && !key.WentDown());
  PushKey(SDL_SCANCODE_A, false);
  CJoystickDX::Update();
  EXPECT_TRUE(key.WentUp());
}

TEST_F(CJoystickDXTest, UnpluggedControllerIsGivenUpForTheFrame) {
  SDL_Joystick* feeder = AttachController();
  CJoystickDX* set = CreateSet();
  set->SetControl(0, new CJoystickDX::CHardwareButton(0, 2));
  SDL_JoystickSetVirtualButton(feeder, 2, SDL_PRESSED);
  CJoystickDX::Update();
  ASSERT_TRUE(set->GetControl(0)->IsDown());
  // The feeder is closed and dropped from the list, so teardown does not close it again, and then
  // the device is detached.
  SDL_JoystickClose(feeder);
  m_feeders.clear();
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0);
  CJoystickDX::Update();  // returns although every acquire reports the loss
  // The lost controller is unacquired and its bound button reads up, and it is still up on the
  // following update.
  EXPECT_FALSE(set->GetDevices().controllers[0].bAcquired);
  EXPECT_FALSE(set->GetControl(0)->IsDown());
  CJoystickDX::Update();
  EXPECT_FALSE(set->GetControl(0)->IsDown());
}

TEST_F(CJoystickDXTest, CaptureTakesTheKeyBeforeTheMouse) {
  CJoystickDX* set = CreateSet();
  // A key wins over the mouse button, and A is bound even though B was pushed first. The capture
  // then ends, leaving slot 7 as the one bound slot.
  EXPECT_EQ(CaptureName(CJoystickDX::CAPTURE_BUTTONS,
                        [](CJoystickDXTest&) {
                          PushMouseButton(SDL_BUTTON_LEFT, true);
                          PushKey(SDL_SCANCODE_B, true);
                          PushKey(SDL_SCANCODE_A, true);
                        }),
            "A");
  EXPECT_EQ(set->GetCaptureSlot(), CJoystickDX::kNoCapture);
  ASSERT_EQ(set->GetDevices().nBoundCount, 1);
  EXPECT_EQ(set->GetDevices().boundSlots[0], 7);
}

TEST_F(CJoystickDXTest, CaptureOfTheMouseTakesButtonsBeforeTheWheel) {
  CreateSet();
  EXPECT_EQ(CaptureName(CJoystickDX::CAPTURE_BUTTONS,
                        [](CJoystickDXTest&) {
                          // A mouse button wins over a wheel turn in the same frame; in both mode
                          // a wheel turn down on its own binds Wheel Down.
                          PushWheel(1);
                          PushMouseButton(SDL_BUTTON_RIGHT, true);
                        }),
            "Mouse Button 2");
  EXPECT_EQ(CaptureName(CJoystickDX::CAPTURE_BOTH, [](CJoystickDXTest&) { PushWheel(-1); }), "Wheel Down");
}

TEST_F(CJoystickDXTest, CaptureWaitsForANewInput) {
  CJoystickDX* set = CreateSet();
  PushKey(SDL_SCANCODE_A, true);
  CJoystickDX::Update();
  // A held A is not a new press, and in axes mode a key press binds nothing, so the capture stays
  // pending on slot 7.
  EXPECT_EQ(CaptureName(CJoystickDX::CAPTURE_BUTTONS, [](CJoystickDXTest&) {}), "");  // A is held, not pressed
  EXPECT_EQ(CaptureName(CJoystickDX::CAPTURE_AXES, [](CJoystickDXTest&) { PushKey(SDL_SCANCODE_C, true); }), "");
  EXPECT_EQ(set->GetCaptureSlot(), 7);
}

TEST_F(CJoystickDXTest, CaptureOfControllerInputs) {
  AttachController();
  AttachController();
  CreateSet();
  struct CaptureCase {
    CJoystickDX::CaptureMode mode;
    void (*input)(CJoystickDXTest&);
    const char* name;
  };
  // In axes mode, axis 2 of the second controller binds J2 Z. In buttons mode, an axis pushed past
  // half binds that half as a button, and a diagonal hat binds its right direction. In both mode
  // an axis wins over a button, and a controller button wins over a key.
  const CaptureCase kCases[] = {
      {CJoystickDX::CAPTURE_AXES, [](CJoystickDXTest& t) { SDL_JoystickSetVirtualAxis(t.m_feeders[1], 2, 20000); },
       "J2 Z"},
      {CJoystickDX::CAPTURE_BUTTONS, [](CJoystickDXTest& t) { SDL_JoystickSetVirtualAxis(t.m_feeders[0], 1, -20000); },
       "Y-"},
      {CJoystickDX::CAPTURE_BUTTONS,
       [](CJoystickDXTest& t) { SDL_JoystickSetVirtualHat(t.m_feeders[0], 0, SDL_HAT_RIGHTDOWN); }, "POV Right"},
      {CJoystickDX::CAPTURE_BOTH,
       [](CJoystickDXTest& t) {
         SDL_JoystickSetVirtualButton(t.m_feeders[1], 15, SDL_PRESSED);
         SDL_JoystickSetVirtualAxis(t.m_feeders[1], 0, 30000);
       },
       "J2 X"},
      {CJoystickDX::CAPTURE_BUTTONS,
       [](CJoystickDXTest& t) {
         SDL_JoystickSetVirtualButton(t.m_feeders[1], 4, SDL_PRESSED);
         PushKey(SDL_SCANCODE_A, true);
       },
       "J2 Button 5"},
  };
  for (const CaptureCase& c : kCases) {
    // Each case starts from rest: every axis, button and hat is reset, A is released and one
    // update runs, so the case's input arrives as new.
    for (SDL_Joystick* feeder : m_feeders) {
      for (int axis = 0; axis < 4; ++axis) SDL_JoystickSetVirtualAxis(feeder, axis, 0);
      for (int button = 0; button < 16; ++button) SDL_JoystickSetVirtualButton(feeder, button, SDL_RELEASED);
      SDL_JoystickSetVirtualHat(feeder, 0, SDL_HAT_CENTERED);
    }
    PushKey(SDL_SCANCODE_A, false);
    CJoystickDX::Update();
    EXPECT_EQ(CaptureName(c.mode, c.input), c.name);
  }
}

TEST(CJoystickDXDeathTest, NoKeyboardIsFatal) {
  // With only the joystick system up, Create finds no keyboard and exits with status 1.
  EXPECT_EXIT(
      {
        SDL_Init(SDL_INIT_JOYSTICK);
        CJoystickDX::Create();
      },
      testing::ExitedWithCode(1), "(^|/)CJoystickDX\\.cpp\\([0-9]+\\): No keyboard detected\n$");
}
