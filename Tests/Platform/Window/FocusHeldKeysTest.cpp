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
  // 'c' a click, 'r' a read of the keys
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
      event.type = SDL_WINDOWEVENT;
      event.window.event = step.event == 'g' ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
      break;
    default:
      event.type = SDL_MOUSEBUTTONDOWN;
      break;
  }
  keys.Track(event, code, wasDown);
}

}  // namespace

// The keys let go of in the run of key-ups right before the focus goes are held through the
// loss; each is let go of once a second has passed since the focus came back without it coming
// down again, and not before; its own key-down or key-up ends the hold (the tracker applies
// those itself).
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
      {"let go of a while before the loss", {{'u', 100}, {'l', 201}}, "", false},
      {"let go of at the longest", {{'u', 100}, {'l', 200}}, "A+", true},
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
