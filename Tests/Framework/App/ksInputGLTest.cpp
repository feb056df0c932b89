#include <gtest/gtest.h>

#include "Framework/App/ksCursor.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksKeyPredicates.h"
#include "Framework/Scene/ksSprite2DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/Input/Keyboard.h"
#include "Support/InputEngine.h"
#include "Support/SdlEvents.h"

using namespace Kestrom;

namespace {

const int32_t kAction = 42;

bool g_bDown = false;
bool TestKey() { return g_bDown; }
float HalfWay() { return 0.5f; }

// The mouse at client pixels (x, y) of the 1024 x 768 window, as the key tables see it.
void MoveMouse(int x, int y) {
  PushMouseMotion(x, y, 0, 0);
  Frame();
}

}  // namespace

TEST(Input, AKeyHeldAcrossAFlushIsNotPressedInTheNextFrame) {
  RunWithInput([] {
    CInput input;
    input.SetActionPredicate(0, IsEscapePressed);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    Frames(2);
    input.Flush();
    input.Update(0.02f);
    EXPECT_FALSE(input.IsActionPressed(0));
    EXPECT_FALSE(input.AnyActionPressed());
    EXPECT_TRUE(input.GetAction(0, 0)->m_bCurrent);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    Frames(2);
    input.Update(0.02f);
    EXPECT_TRUE(input.GetAction(0, 0)->IsReleased());
    PushKey(SDL_SCANCODE_ESCAPE, true);
    Frames(2);
    input.Update(0.02f);
    EXPECT_TRUE(input.IsActionPressed(0));
    EXPECT_TRUE(input.AnyActionPressed());
  });
}

// Each row: the key in the frame and its step, then the action after the update.
TEST(Input, HoldTimeSumsTheStepsAndAFrameUpResetsIt) {
  struct SFrameCase {
    bool down;
    float dt;
    bool pressed;
    bool released;
    float holdTime;
  };
  const SFrameCase kFrames[] = {
      {false, 0.1f, false, false, 0.0f}, {true, 0.1f, true, false, 0.1f},  {true, 0.25f, false, false, 0.35f},
      {true, 0.05f, false, false, 0.4f}, {false, 0.1f, false, true, 0.0f}, {false, 0.1f, false, false, 0.0f},
      {true, 0.2f, true, false, 0.2f},
  };
  CInput input;
  input.SetActionPredicate(kAction, TestKey);
  int frame = 0;
  for (const SFrameCase& c : kFrames) {
    g_bDown = c.down;
    input.Update(c.dt);
    const SInputAction& action = *input.GetAction(0, kAction);
    EXPECT_EQ(action.IsPressed(), c.pressed) << frame;
    EXPECT_EQ(action.IsReleased(), c.released) << frame;
    EXPECT_FLOAT_EQ(action.m_fHoldTime, c.holdTime) << frame;
    ++frame;
  }
  g_bDown = false;
}

TEST(Input, UnboundAndClearedActionsStayUp) {
  CInput input;
  SInputAction* action = input.GetAction(0, kAction);
  action->m_pfnAnalog = HalfWay;
  input.SetActionPredicate(kAction, AlwaysDown);
  EXPECT_EQ(action->m_pfnAnalog, nullptr);
  input.GetAction(1, kAction)->m_pfnAnalog = HalfWay;
  input.Update(0.1f);
  EXPECT_TRUE(input.IsActionPressed(kAction));
  EXPECT_FLOAT_EQ(input.GetAction(1, kAction)->m_fAnalog, 0.5f);
  input.ClearAction(kAction);
  EXPECT_FALSE(action->m_bCurrent || action->m_bPrevious);
  EXPECT_EQ(action->m_fHoldTime, 0.0f);
  EXPECT_EQ(action->m_pfnPredicate, nullptr);
  input.SetActionPredicate(kAction + 1, NeverDown);
  for (int frame = 0; frame < 3; ++frame) input.Update(0.1f);
  for (const int32_t index : {kAction, kAction + 1, 0, 255}) {
    EXPECT_FALSE(input.GetAction(0, index)->m_bCurrent || input.GetAction(0, index)->m_bPrevious) << index;
  }
  EXPECT_FALSE(input.AnyActionPressed());
  // Outside the tables nothing is found, and asking changes nothing.
  EXPECT_EQ(input.GetAction(0, 256), nullptr);
  EXPECT_EQ(input.GetAction(4, 0), nullptr);
  EXPECT_EQ(input.GetCursor(4), nullptr);
  EXPECT_FALSE(input.IsActionPressed(-1));
  input.SetActionPredicate(256, AlwaysDown);
  input.ClearAction(-1);
}

TEST(Input, TheMainActionIsActionSeven) {
  CInput input;
  input.SetActionPredicate(CInput::kMainAction, TestKey);
  g_bDown = true;
  input.Update(0.1f);
  EXPECT_TRUE(input.IsMainActionDown());
  EXPECT_FALSE(input.IsMainActionReleased());
  g_bDown = false;
  input.Update(0.1f);
  EXPECT_FALSE(input.IsMainActionDown());
  EXPECT_TRUE(input.IsMainActionReleased());
}

TEST(Input, TheFrameworkPredicatesAnswerForTheirKeys) {
  RunWithInput([] {
    const struct {
      bool (*predicate)();
      SDL_Scancode scancode;
    } kCases[] = {
        {IsReturnPressed, SDL_SCANCODE_RETURN}, {IsDigit1Pressed, SDL_SCANCODE_1}, {IsDigit2Pressed, SDL_SCANCODE_2}};
    for (const auto& c : kCases) {
      EXPECT_FALSE(c.predicate()) << c.scancode;
      PushKey(c.scancode, true);
      Frames(2);
      EXPECT_TRUE(c.predicate()) << c.scancode;
      PushKey(c.scancode, false);
      Frames(2);
      EXPECT_FALSE(c.predicate()) << c.scancode;
    }
    EXPECT_TRUE(AlwaysDown());
    EXPECT_FALSE(NeverDown());
  });
}

// When a window manager takes the focus away and gives it back, the system lets go of the
// keys held (a key-up each, then the loss, the window's own events possibly between) and a
// key still held comes down again with its next repeat once the focus is back; the mouse's
// buttons it leaves as they are. A key or button held all through is one press for a bound
// action and for the key tables, whether the focus comes back in the same frame or frames
// later. A key let go of before the player's input (the mouse moved), or not back within a
// second of the focus's return, was let go of: pressing it again is a press.
TEST(Input, AKeyOrButtonHeldWhileTheFocusGoesAndComesBackIsPressedOnce) {
  RunWithInput([] {
    struct SHeld {
      bool (*predicate)();
      uint8_t virtualKey;
      SDL_Scancode scancode;  // SDL_SCANCODE_UNKNOWN for the left button
    };
    const SHeld kEscape{IsEscapePressed, 27, SDL_SCANCODE_ESCAPE}, kSpace{IsSpacePressed, 32, SDL_SCANCODE_SPACE},
        kLeftButton{IsLeftButtonPressed, 1, SDL_SCANCODE_UNKNOWN};
    const struct {
      const char* what;
      SHeld held;
      // 'd' down, 'u' up, 'l' the focus lost, 'g' gained, 'm' the mouse moved, 'x' the window
      // exposed, 'f' a frame, 'w' more than a second without events
      const char* steps;
      int presses;
      int releases;
    } kCases[] = {
        {"Escape, back in the same frame", kEscape,
         "dff"
         "ulgd"
         "ff",
         1, 0},
        {"Escape, back frames later", kEscape,
         "dff"
         "ulff"
         "gff"
         "dff",
         1, 0},
        {"Space, back frames later", kSpace,
         "dff"
         "ulff"
         "gff"
         "dff",
         1, 0},
        {"the left button, back frames later", kLeftButton,
         "dff"
         "lff"
         "gff",
         1, 0},
        {"Escape, the window exposed before the loss", kEscape,
         "dff"
         "uxlff"
         "gff"
         "dff",
         1, 0},
        {"Escape let go of before the mouse moved", kEscape,
         "dff"
         "umlff"
         "gff"
         "dff",
         2, 1},
        {"Escape not back within a second", kEscape,
         "dff"
         "ulff"
         "gff"
         "wff"
         "dff",
         2, 1},
    };
    CInput input;
    for (const auto& c : kCases) {
      input.SetActionPredicate(kAction, c.held.predicate);
      auto push = [&c](bool down) {
        if (c.held.scancode == SDL_SCANCODE_UNKNOWN) {
          PushMouseButton(SDL_BUTTON_LEFT, down);
        } else {
          PushKey(c.held.scancode, down);
        }
      };
      int presses = 0, releases = 0, wentDown = 0;
      for (const char* step = c.steps; *step; ++step) {
        if (*step == 'd' || *step == 'u') push(*step == 'd');
        if (*step == 'l' || *step == 'g') PushFocus(*step == 'g');
        if (*step == 'm') PushMouseMotion(10, 10, 1, 1);
        if (*step == 'x') PushExposed();
        if (*step == 'w') SDL_Delay(1100);
        if (*step != 'f') continue;
        Frame();
        input.Update(0.02f);
        presses += input.IsActionPressed(kAction);
        releases += input.GetAction(0, kAction)->IsReleased();
        wentDown += KeyWentDown(c.held.virtualKey);
      }
      EXPECT_EQ(presses, c.presses) << c.what;
      EXPECT_EQ(wentDown, c.presses) << c.what << ": in the key tables";
      EXPECT_EQ(releases, c.releases) << c.what;
      EXPECT_TRUE(input.GetAction(0, kAction)->m_bCurrent) << c.what << ": held at the end";
      push(false);
      Frames(2);
      input.Update(0.02f);
    }
  });
}

TEST(Cursor, TheWholeWindowMapsOntoTheScreen) {
  RunWithInput([] {
    CCursor cursor(0);
    const struct {
      int x;
      int y;
      float cursorX;
      float cursorY;
    } kCases[] = {{1024, 384, 2304.0f, 2048.0f}, {0, 0, 1792.0f, 1792.0f}, {512, 768, 2048.0f, 2304.0f}};
    for (const auto& c : kCases) {
      MoveMouse(c.x, c.y);
      cursor.Update(0.02f);
      EXPECT_FLOAT_EQ(cursor.m_fX, c.cursorX) << c.x;
      EXPECT_FLOAT_EQ(cursor.m_fY, c.cursorY) << c.y;
    }
    // A hidden cursor stays where it was.
    cursor.Hide();
    MoveMouse(768, 384);
    cursor.Update(0.02f);
    EXPECT_FLOAT_EQ(cursor.m_fX, 2048.0f);
    EXPECT_FALSE(cursor.IsVisible());
    cursor.Show();
    cursor.Update(0.02f);
    EXPECT_FLOAT_EQ(cursor.m_fX, 2176.0f);
  });
}

TEST(Cursor, TheDeadZoneIgnoresSmallMovesAndSmoothingCoversHalfTheWay) {
  RunWithInput([] {
    CCursor cursor(0);
    cursor.m_nFlags |= CCursor::CURSOR_DEAD_ZONE;
    // 2 pixels are 1 unit, 5 pixels 2.5 units: both inside the dead zone; 6 pixels are 3 units.
    const struct {
      int x;
      float cursorX;
    } kMoves[] = {{512, 2048.0f}, {514, 2048.0f}, {517, 2048.0f}, {518, 2051.0f}, {513, 2051.0f}, {511, 2047.5f}};
    for (const auto& move : kMoves) {
      MoveMouse(move.x, 384);
      cursor.Update(0.02f);
      EXPECT_FLOAT_EQ(cursor.m_fX, move.cursorX) << move.x;
    }

    cursor.m_nFlags = CCursor::CURSOR_VISIBLE;
    MoveMouse(512, 384);
    cursor.Update(0.02f);
    cursor.m_nFlags |= CCursor::CURSOR_SMOOTHING;
    MoveMouse(768, 384);
    for (const float expected : {2112.0f, 2144.0f, 2160.0f}) {
      cursor.Update(0.02f);
      EXPECT_FLOAT_EQ(cursor.m_fX, expected);
    }
  });
}

// The node hangs from the cursor by the offset, turned with the cursor's angle (and narrowed
// by the 4:3 screen when the node asks for it); it takes the cursor's size, colour and angle
// and shows the whole texture, unless the flags keep its own angle or its driver's texture.
TEST(Cursor, ItsNodeFollowsWithTheOffsetAndTakesTheCursorsLook) {
  RunWithInput([] {
    const float kQuarterTurn = 1.5707964f;
    const struct {
      uint32_t flags;
      float angle;
      bool aspect;
      float nodeX, nodeY, nodeAngle;
      bool wholeTexture;
    } kCases[] = {
        {0, 0.0f, false, 2183.0f, 1930.0f, 0.0f, true},
        {0, 0.0f, true, 2181.25f, 1930.0f, 0.0f, true},
        {0, kQuarterTurn, false, 2186.0f, 1913.0f, kQuarterTurn, true},
        {CCursor::CURSOR_KEEP_NODE_ANGLE, kQuarterTurn, false, 2186.0f, 1913.0f, 2.0f, true},
        {CCursor::CURSOR_DRIVEN, 0.0f, false, 2183.0f, 1930.0f, 0.0f, false},
    };
    MoveMouse(768, 192);
    for (const auto& c : kCases) {
      CSprite2DNode node("pointer");
      node.m_bAspectCorrection = c.aspect;
      CSpriteData& sprite = node.GetSpriteData();
      sprite.SetAngle(2.0f);
      sprite.SetUV(0, {0.5f, 0.5f});
      CCursor cursor(0, &node);
      cursor.m_nFlags |= c.flags;
      cursor.m_fAngle = c.angle;
      cursor.m_fWidth = 20.0f;
      cursor.m_fHeight = 30.0f;
      cursor.m_fOffsetX = 7.0f;
      cursor.m_fOffsetY = 10.0f;
      cursor.m_aColour[1] = 64;
      cursor.Update(0.02f);
      EXPECT_NEAR(node.m_fX, c.nodeX, 1e-3f) << c.flags << " " << c.angle;
      EXPECT_NEAR(node.m_fY, c.nodeY, 1e-3f) << c.flags << " " << c.angle;
      EXPECT_FLOAT_EQ(sprite.GetAngle(), c.nodeAngle);
      EXPECT_EQ(sprite.GetUV(0).u == 0.0f, c.wholeTexture);
      EXPECT_EQ(sprite.GetWidth(), 20.0f);
      EXPECT_EQ(sprite.GetHeight(), 30.0f);
      EXPECT_EQ(sprite.GetColour()[1], 64);
    }
  });
}

// Show and Hide set both of the node's flags; the node's shown flag alone follows
// SetNodeShown, so a cursor whose node is not drawn still follows the mouse.
TEST(Cursor, ShowHideAndSetNodeShownSwitchTheNodesFlags) {
  RunWithInput([] {
    CSprite2DNode node("pointer");
    node.Hide();
    CCursor cursor(0, &node);
    const uint32_t kBoth = SCENE_NODE_VISIBLE | SCENE_NODE_SHOWN;
    EXPECT_EQ(node.m_nFlags & kBoth, kBoth) << "a new cursor shows its node";
    cursor.Hide();
    EXPECT_EQ(node.m_nFlags & kBoth, 0u);
    cursor.SetNodeShown(true);
    EXPECT_EQ(node.m_nFlags & kBoth, uint32_t(SCENE_NODE_SHOWN));
    EXPECT_FALSE(cursor.IsVisible());
    cursor.Show();
    cursor.SetNodeShown(false);
    EXPECT_EQ(node.m_nFlags & kBoth, uint32_t(SCENE_NODE_VISIBLE));
    MoveMouse(0, 0);
    cursor.Update(0.02f);
    EXPECT_FLOAT_EQ(cursor.m_fX, 1792.0f);
    CCursor bare(1);
    bare.Hide();
    bare.SetNodeShown(false);
    bare.Update(0.02f);
    EXPECT_FALSE(bare.IsVisible()) << "a cursor without a node";
  });
}

TEST(Input, AFlushPutsTheCursorsBackAtTheCentre) {
  RunWithInput([] {
    CInput input;
    MoveMouse(0, 0);
    input.Update(0.02f);
    CCursor* cursor = input.GetCursor(2);
    EXPECT_FLOAT_EQ(cursor->m_fX, 1792.0f);
    cursor->m_fAngle = 1.0f;
    input.Flush();
    for (int32_t player = 0; player < CInput::kMaxPlayers; ++player) {
      const CCursor* each = input.GetCursor(player);
      EXPECT_EQ(each->GetPlayer(), player);
      EXPECT_FLOAT_EQ(each->m_fX, 2048.0f);
      EXPECT_FLOAT_EQ(each->m_fY, 2048.0f);
      EXPECT_EQ(each->m_fMouseX, 0.0f);
      EXPECT_EQ(each->m_fAngle, 0.0f);
    }
  });
}

// Both edges of the client area count as inside; leaving the window puts the pointer
// outside until it comes back.
TEST(Input, TheMouseIsInTheWindowBetweenItsEdges) {
  RunWithInput([] {
    const struct {
      int x;
      bool inside;
    } kCases[] = {{-1, false}, {0, true}, {1024, true}, {1025, false}, {512, true}};
    for (const auto& c : kCases) {
      MoveMouse(c.x, 300);
      EXPECT_EQ(IsMouseInWindow(), c.inside) << c.x;
    }
    PushMouseCrossing(false);
    Frame();
    EXPECT_FALSE(IsMouseInWindow());
    PushMouseCrossing(true);
    Frame();
    EXPECT_TRUE(IsMouseInWindow());
  });
}
