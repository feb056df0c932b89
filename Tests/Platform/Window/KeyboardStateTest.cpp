#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Window/DisplayModes.h"
#include "Platform/Window/KeyboardState.h"

namespace {

void Key(SDL_Scancode scancode, SDL_Keycode keycode, bool down, uint16_t modifiers = KMOD_NONE, uint32_t time = 0) {
  SDL_Event event = {};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.timestamp = time;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = keycode;
  event.key.keysym.mod = modifiers;
  Platform::TrackKeyboardState(event);
}

void WindowEvent(SDL_WindowEventID which, uint32_t time) {
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.event = uint8_t(which);
  event.window.timestamp = time;
  Platform::TrackKeyboardState(event);
}

void Focus(bool gained, uint32_t time) {
  WindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST, time);
}

void Button(uint8_t button, bool down) {
  SDL_Event event = {};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  Platform::TrackKeyboardState(event);
}

void Text(const char* utf8) {
  SDL_Event event = {};
  event.type = SDL_TEXTINPUT;
  std::snprintf(event.text.text, sizeof(event.text.text), "%s", utf8);
  Platform::TrackKeyboardState(event);
}

Platform::KeyboardEvents Take() {
  Platform::KeyboardEvents events;
  Platform::TakeKeyboardEvents(events);
  return events;
}

std::vector<std::pair<int, std::string>> Typed(const Platform::KeyboardEvents& events) {
  std::vector<std::pair<int, std::string>> typed;
  for (const Platform::TypedKey& key : events.typed) typed.emplace_back(key.virtualKey, key.text);
  return typed;
}

uint8_t StateOf(uint8_t virtualKey) {
  uint8_t state[256];
  Platform::GetKeyboardState(state);
  return state[virtualKey];
}

}  // namespace

TEST(KeyboardState, KeysAreDownByVirtualKeyCode) {
  Key(SDL_SCANCODE_A, SDLK_a, true);
  Key(SDL_SCANCODE_F4, SDLK_F4, true);
  EXPECT_EQ(StateOf('A'), 0x80);
  EXPECT_EQ(StateOf(0x73), 0x80);
  Key(SDL_SCANCODE_A, SDLK_a, false);
  Key(SDL_SCANCODE_F4, SDLK_F4, false);
  EXPECT_EQ(StateOf('A'), 0);
  EXPECT_EQ(StateOf(0x73), 0);
}

TEST(KeyboardState, ModifiersAreDownOnTheirSideAndInCommon) {
  Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true);
  Key(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, true);
  EXPECT_EQ(StateOf(0xA0), 0x80);
  EXPECT_EQ(StateOf(0xA1), 0x80);
  EXPECT_EQ(StateOf(0x10), 0x80);
  Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false);
  EXPECT_EQ(StateOf(0xA0), 0);
  EXPECT_EQ(StateOf(0x10), 0x80);  // the right one is still held
  Key(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, false);
  EXPECT_EQ(StateOf(0x10), 0);

  Key(SDL_SCANCODE_RCTRL, SDLK_RCTRL, true);
  Key(SDL_SCANCODE_LALT, SDLK_LALT, true);
  EXPECT_EQ(StateOf(0xA3), 0x80);
  EXPECT_EQ(StateOf(0x11), 0x80);
  EXPECT_EQ(StateOf(0xA2), 0);
  EXPECT_EQ(StateOf(0x12), 0x80);
  Key(SDL_SCANCODE_RCTRL, SDLK_RCTRL, false);
  Key(SDL_SCANCODE_LALT, SDLK_LALT, false);
  EXPECT_EQ(StateOf(0x11), 0);
  EXPECT_EQ(StateOf(0x12), 0);
}

TEST(KeyboardState, MouseButtonsAreKeysToo) {
  struct ButtonCase {
    uint8_t button;
    uint8_t virtualKey;
  };
  const ButtonCase kButtons[] = {
      {SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_MIDDLE, 4}, {SDL_BUTTON_X1, 5}, {SDL_BUTTON_X2, 6}};
  for (const ButtonCase& c : kButtons) {
    Button(c.button, true);
    EXPECT_EQ(StateOf(c.virtualKey), 0x80) << int(c.button);
    Button(c.button, false);
    EXPECT_EQ(StateOf(c.virtualKey), 0) << int(c.button);
  }
}

TEST(KeyboardState, Keypad9IsPageUpWithNumLockOff) {
  const uint8_t kPageUp = 33, kKeypad9 = 105;
  Key(SDL_SCANCODE_KP_9, SDLK_KP_9, true);
  EXPECT_EQ(StateOf(kPageUp), 0x80);
  EXPECT_EQ(StateOf(kKeypad9), 0);
  Key(SDL_SCANCODE_KP_9, SDLK_KP_9, false);
  Key(SDL_SCANCODE_KP_9, SDLK_KP_9, true, KMOD_NUM);
  EXPECT_EQ(StateOf(kPageUp), 0);
  EXPECT_EQ(StateOf(kKeypad9), 0x80);
  Key(SDL_SCANCODE_KP_9, SDLK_KP_9, false, KMOD_NUM);
  EXPECT_EQ(StateOf(kKeypad9), 0);
}

// Alt+F4 closes the window before its keys come up: the next start of the video finds them
// up, or it would close its own window at once.
TEST(KeyboardState, NoKeyStaysDownOnceTheVideoIsShutDown) {
  Key(SDL_SCANCODE_LALT, SDLK_LALT, true, KMOD_LALT);
  Key(SDL_SCANCODE_F4, SDLK_F4, true, KMOD_LALT);
  Button(SDL_BUTTON_LEFT, true);
  Platform::ShutdownVideo();
  for (uint8_t key : {uint8_t(0x12), uint8_t(0xA4), uint8_t(0x73), uint8_t(0x01)})
    EXPECT_EQ(StateOf(key), 0) << int(key);
  EXPECT_EQ(Take().pressed[0x73], 0) << "nor is it pressed";
}

TEST(KeyboardState, ATakeHandsOutEveryPressSinceTheLastInOrderWithTheTextItTyped) {
  Take();
  Key(SDL_SCANCODE_S, SDLK_s, true);
  Text("s");
  Key(SDL_SCANCODE_S, SDLK_s, false);
  Key(SDL_SCANCODE_A, SDLK_a, true);
  Text("a");
  Key(SDL_SCANCODE_A, SDLK_a, false);
  Button(SDL_BUTTON_LEFT, true);
  Button(SDL_BUTTON_LEFT, false);
  Text("\xC3\xA9");  // an input method's, without a press
  const Platform::KeyboardEvents events = Take();
  for (uint8_t key : {uint8_t('S'), uint8_t('A'), uint8_t(1)}) {
    EXPECT_EQ(events.pressed[key], 0x80) << int(key);
    EXPECT_EQ(StateOf(key), 0) << "up again by now: " << int(key);
  }
  EXPECT_EQ(events.pressed['B'], 0);
  EXPECT_EQ(Typed(events), (std::vector<std::pair<int, std::string>>{{'S', "s"}, {'A', "a"}, {0, "\xC3\xA9"}}));
  const Platform::KeyboardEvents next = Take();
  EXPECT_EQ(next.pressed['S'], 0) << "each press is handed out once";
  EXPECT_TRUE(next.typed.empty());
}

TEST(KeyboardState, RepeatsOfAHeldKeyAreNoPressesAndTheirTextBelongsToNone) {
  Take();
  Key(SDL_SCANCODE_A, SDLK_a, true);
  Text("a");
  Key(SDL_SCANCODE_A, SDLK_a, true);  // the system's repeat
  Text("a");
  EXPECT_EQ(Typed(Take()), (std::vector<std::pair<int, std::string>>{{'A', "a"}, {0, "a"}}));
  Key(SDL_SCANCODE_A, SDLK_a, true);
  const Platform::KeyboardEvents held = Take();
  EXPECT_EQ(held.pressed['A'], 0);
  EXPECT_TRUE(held.typed.empty());
  EXPECT_EQ(StateOf('A'), 0x80);
  Key(SDL_SCANCODE_A, SDLK_a, false);
}

// The system lets go of the keys held when the window loses the focus (a key-up each, then
// the focus's loss, in full screen the window's size changes between), and a key still held
// comes down again with its next repeat once the focus is back: held again, but no second
// press, and its text no press's. A key let go of while the window had the focus (a while
// before the loss, or with the player's click between), a key pressed later than a repeat
// would come, or a key let go of by the focus and released after its return, press anew.
TEST(KeyboardState, AKeyHeldWhileTheFocusGoesAndComesBackIsPressedOnce) {
  struct SStep {
    // 'd' down, 'u' up, 'l' focus lost, 'g' focus gained, 's' the size changed, 't' the key's
    // text, 'c' a click
    char event;
    uint32_t time;
  };
  const struct {
    const char* what;
    std::vector<SStep> steps;
    std::vector<std::pair<int, std::string>> typed;
  } kCases[] = {
      {"held across the focus",
       {{'d', 0}, {'t', 0}, {'u', 300}, {'l', 300}, {'g', 600}, {'d', 640}, {'t', 640}},
       {{'A', "a"}, {0, "a"}}},
      // In full screen the window gives the desktop back its size before the loss, and the key's
      // repeat, with its text, comes before the focus's return is told.
      {"held across the focus in full screen",
       {{'d', 0}, {'t', 0}, {'u', 300}, {'s', 320}, {'l', 321}, {'s', 900}, {'d', 1000}, {'t', 1000}, {'g', 1240}},
       {{'A', "a"}, {0, "a"}}},
      // Read late, the key's repeats come after the system, looking at the keyboard, told it up.
      {"held across the focus in full screen, read late",
       {{'d', 0},
        {'t', 0},
        {'u', 300},
        {'s', 320},
        {'l', 321},
        {'g', 1000},
        {'d', 1001},
        {'t', 1001},
        {'u', 2000},
        {'d', 2000},
        {'t', 2000},
        {'u', 2001}},
       {{'A', "a"}, {0, "a"}, {0, "a"}}},
      {"a repeat at the longest wait", {{'d', 0}, {'u', 100}, {'l', 100}, {'g', 200}, {'d', 1200}}, {{'A', ""}}},
      {"let go of, then the focus went",
       {{'d', 0}, {'u', 100}, {'l', 700}, {'g', 800}, {'d', 840}},
       {{'A', ""}, {'A', ""}}},
      {"let go of before a click",
       {{'d', 0}, {'u', 100}, {'c', 100}, {'l', 100}, {'g', 200}, {'d', 240}},
       {{'A', ""}, {'A', ""}}},
      {"pressed long after the return",
       {{'d', 0}, {'u', 100}, {'l', 100}, {'g', 200}, {'d', 1300}},
       {{'A', ""}, {'A', ""}}},
      {"released after the return",
       {{'d', 0}, {'u', 100}, {'l', 100}, {'g', 200}, {'u', 210}, {'d', 240}},
       {{'A', ""}, {'A', ""}}},
  };
  for (const auto& c : kCases) {
    Platform::ClearKeyboardState();
    for (const SStep& step : c.steps) {
      if (step.event == 'd' || step.event == 'u') Key(SDL_SCANCODE_A, SDLK_a, step.event == 'd', KMOD_NONE, step.time);
      if (step.event == 'l' || step.event == 'g') Focus(step.event == 'g', step.time);
      if (step.event == 's') WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, step.time);
      if (step.event == 't') Text("a");
      if (step.event == 'c') Button(SDL_BUTTON_LEFT, true);
    }
    const Platform::KeyboardEvents events = Take();
    EXPECT_EQ(Typed(events), c.typed) << c.what;
    char last = 'u';
    for (const SStep& step : c.steps) last = step.event == 'd' || step.event == 'u' ? step.event : last;
    EXPECT_EQ(StateOf('A'), last == 'd' ? 0x80 : 0) << c.what << ": held as its last event left it";
  }
  Platform::ClearKeyboardState();
}

TEST(KeyboardState, ATextWhosePressWasTakenAlreadyComesWithoutAKey) {
  Take();
  Key(SDL_SCANCODE_A, SDLK_a, true);
  EXPECT_EQ(Typed(Take()), (std::vector<std::pair<int, std::string>>{{'A', ""}}));
  Text("\xD1\x84");
  Key(SDL_SCANCODE_A, SDLK_a, false);
  EXPECT_EQ(Typed(Take()), (std::vector<std::pair<int, std::string>>{{0, "\xD1\x84"}}));
}

TEST(KeyboardState, PressesPastTheLimitBetweenTwoTakesAreDropped) {
  Take();
  for (size_t i = 0; i < Platform::kMaxTypedKeys + 10; ++i) {
    Key(SDL_SCANCODE_A, SDLK_a, true);
    Text("a");
    Key(SDL_SCANCODE_A, SDLK_a, false);
  }
  const Platform::KeyboardEvents events = Take();
  ASSERT_EQ(events.typed.size(), Platform::kMaxTypedKeys);
  EXPECT_EQ(events.typed.back().virtualKey, 'A');
  EXPECT_STREQ(events.typed.back().text, "a");
}
