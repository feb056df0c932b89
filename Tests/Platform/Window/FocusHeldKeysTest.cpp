#include "Platform/Window/FocusHeldKeys.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const uint8_t kA = 'A', kB = 'B';

// What the tracker was told to do, in order: "A+" held down, "A-" let go of.
std::string g_szHolds;

void RecordHold(uint8_t code, bool down) {
  g_szHolds += g_szHolds.empty() ? "" : " ";
  g_szHolds += char(code);
  g_szHolds += down ? '+' : '-';
}

struct SStep {
  // 'u' a key the tracker holds goes up, 'U' a key goes up that the tracker holds only when it
  // is held through the focus, 'd' a key comes down, 'l' the focus goes, 'g' it comes back,
  // 's' the window's size changes, 'h' the window is hidden, 'c' a click, 'm' the mouse moves,
  // 'j' a game controller's stick moves, 'r' a read of the keys
  char event;
  uint32_t time;
  uint8_t code = kA;
};

void Apply(Platform::FocusHeldKeys& keys, const SStep& step) {
  if (step.event == 'r') {
    keys.LetGoOfStale(step.time);
    return;
  }
  SDL_Event event = {};
  event.common.timestamp = step.time;
  uint8_t code = 0;
  bool wasDown = false;
  switch (step.event) {
    case 'u':
    case 'U':
    case 'd':
      event.type = step.event == 'd' ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.timestamp = step.time;
      code = step.code;
      wasDown = step.event == 'u' || keys.IsHeld(step.code);
      break;
    case 'l':
    case 'g':
    case 's':
    case 'h': {
      event.type = SDL_WINDOWEVENT;
      const SDL_WindowEventID kWindowEvents[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                                                 SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_MINIMIZED};
      event.window.event = uint8_t(kWindowEvents[std::string("lgsh").find(step.event)]);
      break;
    }
    case 'm':
      event.type = SDL_MOUSEMOTION;
      break;
    case 'j':
      event.type = SDL_CONTROLLERAXISMOTION;
      break;
    default:
      event.type = SDL_MOUSEBUTTONDOWN;
      break;
  }
  keys.Track(event, code, wasDown);
}

}  // namespace

// The keys let go of at most half a second before the focus goes, with nothing of the
// player's between (what the window goes through and a controller's events don't count), are
// held through the loss; each is let go of once a second has passed since the focus came back
// without it coming down again, and not before; its own key-down or key-up ends the hold (the
// tracker applies those itself). Until it is let go of for good, such a key down again within
// 10 ms of its key-up is held down before its key-down comes.
TEST(FocusHeldKeys, TheKeysTheFocusLetsGoOfAreHeldUntilTheyComeBackOrASecondPasses) {
  const struct {
    const char* what;
    std::vector<SStep> steps;
    const char* holds;
    bool heldAtTheEnd;
  } kCases[] = {
      {"held through the loss", {{'u', 300}, {'l', 300}}, "A+", true},
      {"away for long", {{'u', 300}, {'l', 300}, {'r', 900000}}, "A+", true},
      {"back, read before a second passed", {{'u', 300}, {'l', 300}, {'g', 600}, {'r', 1600}}, "A+", true},
      {"back, read after a second", {{'u', 300}, {'l', 300}, {'g', 600}, {'r', 1601}}, "A+ A-", false},
      {"back, another event after a second", {{'u', 300}, {'l', 300}, {'g', 600}, {'c', 1700}}, "A+ A-", false},
      {"its repeat after the return", {{'u', 300}, {'l', 300}, {'g', 600}, {'d', 640}, {'r', 5000}}, "A+", false},
      {"let go of after the return", {{'u', 300}, {'l', 300}, {'g', 600}, {'U', 700}, {'r', 5000}}, "A+", false},
      {"both keys of the run", {{'u', 290, kB}, {'u', 300}, {'l', 300}}, "A+ B+", true},
      {"the last of two runs only", {{'u', 290, kB}, {'c', 295}, {'u', 300}, {'l', 300}}, "A+", true},
      {"let go of a while before the loss", {{'u', 100}, {'l', 601}}, "", false},
      {"let go of at the longest", {{'u', 100}, {'l', 600}}, "A+", true},
      {"the size changing before the loss", {{'u', 300}, {'s', 320}, {'s', 320}, {'l', 321}}, "A+", true},
      {"the size changing a while after a release", {{'u', 100}, {'s', 590}, {'l', 601}}, "", false},
      {"a controller moving before the loss", {{'u', 300}, {'j', 310}, {'l', 320}}, "A+", true},
      {"the mouse moved before the loss", {{'u', 300}, {'m', 310}, {'l', 320}}, "", false},
      {"another key pressed before the loss", {{'u', 300}, {'d', 305, kB}, {'l', 310}}, "", false},
      // As the system delivers it in full screen: the window gives the desktop back its size and
      // hides, and once it shows again, the key's repeat comes before the focus's return is told.
      {"full screen",
       {{'u', 12725}, {'s', 12746}, {'l', 12747}, {'h', 12752}, {'s', 13706}, {'d', 13823}, {'g', 14040}, {'r', 15100}},
       "A+",
       false},
      // A busy program reads the events of the return late: the system, looking at the keyboard
      // by then, tells the key up before the key's repeats it kept and its own release.
      {"full screen, read late",
       {{'u', 13000}, {'s', 13014}, {'l', 13014}, {'g', 14032}, {'d', 14033}, {'u', 15043}, {'d', 15043}, {'u', 15044}},
       "A+ A+",
       false},
      {"full screen, let go of after the return",
       {{'u', 12725}, {'s', 12746}, {'l', 12747}, {'s', 13706}, {'g', 14040}, {'U', 14100}, {'r', 15100}},
       "A+",
       false},
      {"a key that was not down", {{'U', 300}, {'l', 300}}, "", false},
      {"the focus back without a loss", {{'g', 100}, {'u', 300}, {'r', 5000}}, "", false},
  };
  for (const auto& c : kCases) {
    g_szHolds.clear();
    Platform::FocusHeldKeys keys(RecordHold);
    for (const SStep& step : c.steps) Apply(keys, step);
    EXPECT_EQ(g_szHolds, c.holds) << c.what;
    EXPECT_EQ(keys.IsHeld(kA), c.heldAtTheEnd) << c.what;
  }
}

// A key held through the loss and back, told up and down again within 10 ms with nothing of the
// player's between, is held down before its key-down; any other key, or a key let go of for
// good meanwhile, is pressed anew.
TEST(FocusHeldKeys, AKeyHeldThroughTheLossAndToldUpAndDownAtOnceIsHeldOn) {
  const std::vector<SStep> kThroughTheLoss = {{'u', 300}, {'l', 300}, {'g', 600}, {'d', 640}};
  const struct {
    const char* what;
    bool throughTheLoss;
    std::vector<SStep> steps;
    const char* holds;
  } kCases[] = {
      {"at once", true, {{'u', 900}, {'d', 900}}, "A+ A+"},
      {"at the longest, the size changing between", true, {{'u', 900}, {'s', 905}, {'d', 910}}, "A+ A+"},
      {"twice", true, {{'u', 900}, {'d', 900}, {'u', 1400}, {'d', 1400}}, "A+ A+ A+"},
      {"later", true, {{'u', 900}, {'d', 911}}, "A+"},
      {"a click between", true, {{'u', 900}, {'c', 900}, {'d', 900}}, "A+"},
      {"another key", true, {{'u', 900, kB}, {'d', 900, kB}}, "A+"},
      {"let go of for good before", true, {{'u', 900}, {'c', 950}, {'d', 1000}, {'u', 1100}, {'d', 1100}}, "A+"},
      {"never lost", false, {{'u', 900}, {'d', 900}}, ""},
  };
  for (const auto& c : kCases) {
    g_szHolds.clear();
    Platform::FocusHeldKeys keys(RecordHold);
    if (c.throughTheLoss) {
      for (const SStep& step : kThroughTheLoss) Apply(keys, step);
    }
    for (const SStep& step : c.steps) Apply(keys, step);
    EXPECT_EQ(g_szHolds, c.holds) << c.what;
  }
}

TEST(FocusHeldKeys, ClearForgetsTheHeldKeysAndTheRun) {
  g_szHolds.clear();
  Platform::FocusHeldKeys keys(RecordHold);
  for (const SStep& step : {SStep{'u', 300}, SStep{'l', 300}}) Apply(keys, step);
  ASSERT_TRUE(keys.IsHeld(kA));
  keys.Clear();
  EXPECT_FALSE(keys.IsHeld(kA));
  for (const SStep& step : {SStep{'u', 400, kB}}) Apply(keys, step);
  keys.Clear();
  Apply(keys, SStep{'l', 400});
  EXPECT_FALSE(keys.IsHeld(kB));
  keys.LetGoOfStale(900000);
  EXPECT_EQ(g_szHolds, "A+");
}
