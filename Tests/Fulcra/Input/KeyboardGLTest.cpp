/*
 * Runs the engine inside RunWithInput, pushes SDL events and steps frames. It then reads the
 * keyboard and mouse tables, the predicates built on them, the typed text and the input set the
 * engine keeps. Most tests step two frames after a push so the tables show it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Debug/CDebugVarVector.h"
#include "Fulcra/Input/CJoystickDX.h"
#include "Fulcra/Input/CJoystickDX_Controls.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/Input/Keyboard.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Support/InputEngine.h"
#include "Support/SdlEvents.h"

TEST(Keyboard, AHeldKeyChangesOnlyWhenItGoesDownAndUp) {
  RunWithInput([] {
    std::string changed, lastKeys;
    PushKey(SDL_SCANCODE_A, true);
    // The press is pushed before frame 0 and the release before frame 3, so changes show in frames
    // 1 and 4, and A is the last key only in frame 1.
    for (int frame = 0; frame < 6; ++frame) {
      if (frame == 3) PushKey(SDL_SCANCODE_A, false);
      Frame();
      changed += HasKeyChanged('A') ? '1' : '0';
      lastKeys += GetLastKey() == 'A' ? 'A' : '-';
    }
    // The frame's key state is read before its messages are pumped: a key goes down
    // in the tables one frame after its event arrives.
    EXPECT_EQ(changed, "010010");
    EXPECT_EQ(lastKeys, "-A----");
  });
}

TEST(Keyboard, OfTwoKeysPressedTogetherTheHigherCodeIsTheLastKey) {
  RunWithInput([] {
    PushKey(SDL_SCANCODE_B, true);
    PushKey(SDL_SCANCODE_A, true);
    Frames(2);
    EXPECT_EQ(GetLastKey(), 'B');
    EXPECT_TRUE(IsKeyPressed('A'));
    // B has the higher code, so it is the last key even though A came second; the next frame, with
    // no new press, has last key 0.
    EXPECT_TRUE(IsKeyPressed('A' + 0x100));  // only the low 8 bits count
    Frame();
    EXPECT_EQ(GetLastKey(), 0);
  });
}

TEST(Keyboard, AHoldCountKeepsAKeyFromBeingPressed) {
  RunWithInput([] {
    PushKey(SDL_SCANCODE_ESCAPE, true);
    Frames(2);
    ASSERT_TRUE(IsEscapePressed());
    // 27 is the code the Escape predicate answers to: Escape reads not pressed for three frames,
    // then pressed again.
    SetKeyHoldCount(27, 3);
    std::string pressed;
    for (int frame = 0; frame < 4; ++frame) {
      pressed += IsEscapePressed() ? '1' : '0';
      Frame();
    }
    EXPECT_EQ(pressed, "0001");
    EXPECT_TRUE(IsEscapePressed());
  });
}

TEST(Keyboard, EachPredicateAnswersForItsOwnKey) {
  RunWithInput([] {
    struct PredicateCase {
      bool (*predicate)();
      SDL_Scancode scancode;  // SDL_SCANCODE_UNKNOWN for the mouse buttons
      uint8_t button;
    };
    const PredicateCase kCases[] = {
        {IsLeftButtonPressed, SDL_SCANCODE_UNKNOWN, SDL_BUTTON_LEFT},
        {IsRightButtonPressed, SDL_SCANCODE_UNKNOWN, SDL_BUTTON_RIGHT},
        {IsEscapePressed, SDL_SCANCODE_ESCAPE},
        {IsSpacePressed, SDL_SCANCODE_SPACE},
        {IsPageUpPressed, SDL_SCANCODE_PAGEUP},
        {IsPageDownPressed, SDL_SCANCODE_PAGEDOWN},
        {IsEndPressed, SDL_SCANCODE_END},
        {IsHomePressed, SDL_SCANCODE_HOME},
        {IsLeftPressed, SDL_SCANCODE_LEFT},
        {IsUpPressed, SDL_SCANCODE_UP},
        {IsRightPressed, SDL_SCANCODE_RIGHT},
        {IsDownPressed, SDL_SCANCODE_DOWN},
        {IsInsertPressed, SDL_SCANCODE_INSERT},
        {IsTPressed, SDL_SCANCODE_T},
        {IsNumPad9Pressed, SDL_SCANCODE_KP_9},
        {IsF1Pressed, SDL_SCANCODE_F1},
        {IsF2Pressed, SDL_SCANCODE_F2},
        {IsF7Pressed, SDL_SCANCODE_F7},
        {IsF8Pressed, SDL_SCANCODE_F8},
        {IsLeftControlPressed, SDL_SCANCODE_LCTRL},
    };
    // Each key or button is pressed alone and every predicate is checked, so only its own answers
    // true; it is then released and checked up.
    for (size_t i = 0; i < sizeof(kCases) / sizeof(kCases[0]); ++i) {
      const PredicateCase& c = kCases[i];
      const auto press = [&c](bool down) {
        if (c.scancode == SDL_SCANCODE_UNKNOWN)
          PushMouseButton(c.button, down);
        else
          PushKey(c.scancode, down);
      };
      press(true);
      Frames(2);
      for (size_t j = 0; j < sizeof(kCases) / sizeof(kCases[0]); ++j) {
        EXPECT_EQ(kCases[j].predicate(), i == j) << "pressed " << i << ", asked " << j;
      }
      press(false);
      Frames(2);
      EXPECT_FALSE(c.predicate()) << i;
    }
  });
}

TEST(Keyboard, Keypad9IsPageUpWhileNumLockIsOff) {
  RunWithInput([] {
    // With NumLock off, keypad 9 reads as Page Up with last key 33; with NumLock on, it reads as
    // keypad 9 with last key 105.
    PushKey(SDL_SCANCODE_KP_9, true, SDLK_UNKNOWN, KMOD_NONE);
    Frames(2);
    EXPECT_TRUE(IsPageUpPressed());
    EXPECT_FALSE(IsNumPad9Pressed());
    EXPECT_EQ(GetLastKey(), 33);
    PushKey(SDL_SCANCODE_KP_9, false, SDLK_UNKNOWN, KMOD_NONE);
    PushKey(SDL_SCANCODE_KP_9, true, SDLK_UNKNOWN, KMOD_NUM);
    Frames(2);
    EXPECT_FALSE(IsPageUpPressed());
    EXPECT_TRUE(IsNumPad9Pressed());
    EXPECT_EQ(GetLastKey(), 105);
  });
}

TEST(Keyboard, MousePositionIsNormalisedToTheClientArea) {
  RunWithInput([] {
    struct MoveCase {
      int x, y;
      float mouseX, mouseY;
    };
    // On a 1024 by 768 client area, x maps to x / 512 − 1 and y to y / 384 − 1. An x of −10 gives
    // −1 − 20 / 1024, so points outside the area are not clamped.
    const MoveCase kMoves[] = {{0, 0, -1.0f, -1.0f},
                               {512, 384, 0.0f, 0.0f},
                               {1024, 768, 1.0f, 1.0f},
                               {256, 576, -0.5f, 0.5f},
                               {-10, 0, -1.0f - 20.0f / 1024, -1.0f}};
    for (const MoveCase& c : kMoves) {
      PushMouseMotion(c.x, c.y, 0, 0);
      Frame();
      EXPECT_FLOAT_EQ(GetMouseX(), c.mouseX) << c.x;
      EXPECT_FLOAT_EQ(GetMouseY(), c.mouseY) << c.y;
    }
  });
}

TEST(Keyboard, WheelGivesTheLastNotchOfTheFrame) {
  RunWithInput([] {
    // Two notches down in one frame give −1, not −2, because only the last notch counts; a frame
    // with no turn gives 0.
    PushWheel(-1);
    PushWheel(-1);
    Frame();
    EXPECT_FLOAT_EQ(GetMouseWheel(), -1.0f);
    PushWheel(3);
    Frame();
    EXPECT_FLOAT_EQ(GetMouseWheel(), 3.0f);
    Frame();
    EXPECT_FLOAT_EQ(GetMouseWheel(), 0.0f);
  });
}

TEST(Keyboard, TypedTextArrivesAsUtf8) {
  RunWithInput([] {
    const char* const kTexts[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8D\x95"};  // a, e acute, euro, pizza
    for (const char* text : kTexts) {
      PushText(text);
      Frame();
      EXPECT_STREQ(GetTypedText(), text);
    }
    Frame();
    EXPECT_STREQ(GetTypedText(), "\xF0\x9F\x8D\x95");  // kept until the next character
    // When two characters arrive in one frame, only the last is kept.
    PushText("xy");
    Frame();
    EXPECT_STREQ(GetTypedText(), "y");
  });
}

// A hand faster than the frames: each key and button pressed and released since the frame
// before is down for one frame and up in the next, and the frame hands out every press with
// the text it typed, in order.
TEST(Keyboard, APressShorterThanAFrameIsDownForOneFrameWithItsText) {
  RunWithInput([] {
    Frame();
    PushKey(SDL_SCANCODE_B, true);
    PushText("b");
    PushKey(SDL_SCANCODE_B, false);
    PushMouseButton(SDL_BUTTON_LEFT, true);
    PushMouseButton(SDL_BUTTON_LEFT, false);
    PushKey(SDL_SCANCODE_A, true);
    PushText("a");
    PushKey(SDL_SCANCODE_A, false);
    std::string edges, typing;
    for (int frame = 0; frame < 3; ++frame) {
      Frame();
      for (uint8_t key : {uint8_t('A'), uint8_t('B'), uint8_t(1)}) {
        edges += KeyWentDown(key) ? 'D' : HasKeyChanged(key) ? 'U' : '-';
      }
      edges += ' ';
      for (const Platform::TypedKey& typed : GetFrameTyping())
        typing += std::string(1, char(typed.virtualKey)) + typed.text + " ";
      typing += "| ";
    }
    // Events reach the tables in the frame after the one that pumped them.
    EXPECT_EQ(edges, "--- DDD UUU ");
    EXPECT_EQ(typing, "| Bb Aa | | ");
  });
}

// The release comes in the pump of the frame that first reads the key down, and the next
// press in the pump after: each frame's readers, who come after its pump, see one edge.
TEST(Keyboard, EachFrameShowsTheEdgeItsReadFoundWhateverItsPumpBrings) {
  RunWithInput([] {
    PushKey(SDL_SCANCODE_A, true);
    Frame();
    PushKey(SDL_SCANCODE_A, false);
    Frame();
    EXPECT_TRUE(KeyWentDown('A'));
    PushKey(SDL_SCANCODE_A, true);
    Frame();
    EXPECT_FALSE(IsKeyDown('A')) << "the frame after reads the release, though the key is down again";
    EXPECT_TRUE(HasKeyChanged('A'));
    Frame();
    EXPECT_TRUE(KeyWentDown('A')) << "and the next the second press";
  });
}

TEST(Keyboard, AltF4ClosesTheWindow) {
  RunWithInput([] {
    PushKey(SDL_SCANCODE_LALT, true);
    PushKey(SDL_SCANCODE_F4, true);
    Frame();
    EXPECT_NE(g_Display.m_pWindow, nullptr);
    // Alt+F4 reaches the tables after one frame; the next update closes the window and returns
    // false.
    EXPECT_FALSE(EngineUpdate());
    EXPECT_EQ(g_Display.m_pWindow, nullptr);
  });
}

TEST(Keyboard, TheKeypadMovesTheSharedVectorComponent) {
  RunWithInput([] {
    Vector3 v3;
    Vector4 v4;
    CDebugVarVector3 vector3(&v3, 1.0f, -1.0f, 1.0f);
    CDebugVarVector4 vector4(&v4, 1.0f, -1.0f, 1.0f);
    CDebugVarVector3::SetSelectedComponent(2);
    const auto press = [](SDL_Scancode key, CDebugVarType& variable) {
      PushKey(key, true);
      Frames(2);
      // SelectComponent moves the shared selection only on the frame a keypad key goes down.
      // Keypad 2 steps forward and wraps past the last component, and keypad 1 steps back. A
      // Vector3 goes from 2 to 0 and back to 2; a Vector4 then goes to 3, to 0 and back to 3.
      EXPECT_TRUE(variable.SelectComponent());
      Frame();
      variable.SelectComponent();  // held, not pressed again: no move
      PushKey(key, false);
      Frames(2);
      return CDebugVarVector3::GetSelectedComponent();
    };
    EXPECT_EQ(press(SDL_SCANCODE_KP_2, vector3), 0u);
    EXPECT_EQ(press(SDL_SCANCODE_KP_1, vector3), 2u);
    EXPECT_EQ(press(SDL_SCANCODE_KP_2, vector4), 3u);
    EXPECT_EQ(press(SDL_SCANCODE_KP_2, vector4), 0u);
    EXPECT_EQ(press(SDL_SCANCODE_KP_1, vector4), 3u);
    CDebugVarVector3::SetSelectedComponent(0);
  });
}

TEST(Keyboard, TheEngineKeepsTheInputSetWhileItRuns) {
  RunWithInput([] {
    CJoystickDX* set = CJoystickDX::Get();
    ASSERT_NE(set, nullptr);
    set->SetControl(0, new CJoystickDX::CKeyboardButton(0x39));  // Space
    set->SetControl(1, new CJoystickDX::CMouseButton(0));
    PushKey(SDL_SCANCODE_SPACE, true);
    PushMouseButton(SDL_BUTTON_LEFT, true);
    Frame();
    EXPECT_TRUE(set->GetControl(0)->WentDown());
    EXPECT_TRUE(set->GetControl(1)->WentDown());
  });
  // The set exists while the engine runs and is gone once RunWithInput returns.
  EXPECT_EQ(CJoystickDX::Get(), nullptr);
}
