// A hand faster than the frames, in-process over the demo content: the program pumps its
// input ten times a second, each pump taking what the hand did in the 100 ms before it, so
// keys held 20 ms and a click of 5 ms go down and up within one frame. The profile screen
// still opens a slot and takes a cook on such clicks, and the name takes every letter and
// every Backspace, in the order they came; a key held across frames counts once, and the
// comic that follows shows one panel more for each press of Space. A hand on a machine too
// slow for ten frames a second holds Backspace as long as on any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Src/Game/PN_Context.h"
#include "Src/Gui/PN_Comics.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_ProfileMenu.h"
#include "Support/SdlEvents.h"
#include "Tests/Gui/MenuProgram.h"

using Pannato::CMenu;

namespace {

bool g_bHandsChecked = false;
const int kFrameMilliseconds = 100;

// What the hand does at a moment, in milliseconds from the start of its run.
struct SHandEvent {
  int ms;
  std::function<void()> push;
};

SHandEvent KeyAt(int ms, SDL_Scancode key, bool down, const char* text = nullptr) {
  return {ms, [key, down, text] {
            PushKey(key, down);
            if (text) PushText(text);
          }};
}

// Each key held from its moment, for 20 ms unless given, typing its letter as the system does.
struct STap {
  int ms;
  SDL_Scancode key;
  const char* text;
  int holdMs = 20;
};

std::vector<SHandEvent> Taps(const std::vector<STap>& taps) {
  std::vector<SHandEvent> events;
  for (const STap& tap : taps) {
    events.push_back(KeyAt(tap.ms, tap.key, true, tap.text));
    events.push_back(KeyAt(tap.ms + tap.holdMs, tap.key, false));
  }
  std::stable_sort(events.begin(), events.end(), [](const SHandEvent& a, const SHandEvent& b) { return a.ms < b.ms; });
  return events;
}

// The events as the pumps of a program with frames of the length given take them: one step a
// pump, each with everything the hand did since the pump before.
void AddAtFrames(std::vector<SInputStep>& steps, const std::vector<SHandEvent>& events, int frameMilliseconds) {
  size_t next = 0;
  for (int end = frameMilliseconds; next < events.size(); end += frameMilliseconds) {
    std::vector<std::function<void()>> pushes;
    for (; next < events.size() && events[next].ms < end; ++next) pushes.push_back(events[next].push);
    steps.push_back(CheckStep([pushes] {
      for (const auto& push : pushes) push();
    }));
  }
}

void AddAtTenFramesASecond(std::vector<SInputStep>& steps, const std::vector<SHandEvent>& events) {
  AddAtFrames(steps, events, kFrameMilliseconds);
}

// The pointer onto the object in one pump; the press and, 5 ms later, the release in the next.
void QuickClick(std::vector<SInputStep>& steps, const char* layout, const char* object) {
  steps.push_back(CheckStep([layout, object] {
    if (const Kestrom::SLayoutObject* found = FindLoadedObject(layout, object)) {
      const SPlace place = Projected(found->m_fX, found->m_fY);
      DeliverInputStep(MoveStep(place.x, place.y));
    }
  }));
  AddAtTenFramesASecond(
      steps, {{0, [] { DeliverInputStep(ButtonStep(true)); }}, {5, [] { DeliverInputStep(ButtonStep(false)); }}});
  Wait(steps, 3);
}

const Pannato::CProfileMenu& Profiles(const CMenu& menu) { return *menu.GetProfileMenu(); }

const Pannato::CComics* Comics() {
  const Pannato::CContext* context = Pannato::CContext::Get();
  return context ? dynamic_cast<const Pannato::CComics*>(context->m_pComics) : nullptr;
}

// The panel the comic shows next; 0 without a comic playing.
int NextComicPanel() { return Comics() && Comics()->IsPlaying() ? Comics()->GetPanel() : 0; }

// The comic a new cook starts, from its first panel: a Space held across frames, and one
// tapped within a frame, each show the next panel only.
void SkipComicPanelsWithAQuickHand(std::vector<SInputStep>& steps) {
  steps.push_back(UntilStep([] { return NextComicPanel() != 0; }));
  Wait(steps, 2);
  steps.push_back(CheckStep([] { EXPECT_EQ(NextComicPanel(), 2) << "the click on \"ok\" skips nothing"; }));
  AddAtTenFramesASecond(steps, Taps({{60, SDL_SCANCODE_SPACE, " ", 150}}));
  Wait(steps, 2);
  steps.push_back(CheckStep([] { EXPECT_EQ(NextComicPanel(), 3) << "a held Space shows the second panel"; }));
  AddAtTenFramesASecond(steps, Taps({{10, SDL_SCANCODE_SPACE, " "}}));
  Wait(steps, 2);
  steps.push_back(CheckStep([] { EXPECT_EQ(NextComicPanel(), 4) << "a tapped Space shows the third panel"; }));
}

// At two frames a second, as on a machine under heavy load, a Backspace held for two seconds
// takes back a letter at once and then one a frame from half a second on, in the player's
// time: the game's own step stops at a tenth of a second a frame, and by it the hold would
// not yet have come to its first repeat. Then the program's frames as before.
void HoldBackspaceOnASlowMachine(std::vector<SInputStep>& steps, const CMenu& menu) {
  const int slowFrameMilliseconds = 500;
  // The frame timer's step follows the frames of the last sixteen.
  const int settlingFrames = 20;
  AddAtTenFramesASecond(steps, Taps({{10, SDL_SCANCODE_X, "x"},
                                     {110, SDL_SCANCODE_Y, "y"},
                                     {210, SDL_SCANCODE_Z, "z"},
                                     {310, SDL_SCANCODE_W, "w"},
                                     {410, SDL_SCANCODE_V, "v"}}));
  steps.push_back(CheckStep([] { SetSteppedClock(true, slowFrameMilliseconds / 1000.0); }));
  Wait(steps, settlingFrames);
  AddAtFrames(steps, Taps({{10, SDL_SCANCODE_BACKSPACE, nullptr, 2000}}), slowFrameMilliseconds);
  Wait(steps, 2);
  steps.push_back(CheckStep([&menu] { EXPECT_STREQ(Profiles(menu).GetNameInput().GetText(), "ALIX"); }));
  steps.push_back(CheckStep([] { SetSteppedClock(true, kPlayedPass); }));
  Wait(steps, settlingFrames);
  AddAtTenFramesASecond(steps, Taps({{10, SDL_SCANCODE_BACKSPACE, nullptr}}));
  Wait(steps, 2);
  steps.push_back(CheckStep([&menu] { EXPECT_STREQ(Profiles(menu).GetNameInput().GetText(), "ALI"); }));
}

void TypeANameWithAQuickHand(int) {
  CMenuProgram program;
  const CMenu& menu = *program.m_States.m_pMenu;
  std::vector<SInputStep> steps;
  steps.push_back(UntilStep([&menu] { return menu.GetCurrentScreen() == CMenu::SCREEN_PROFILES; }));
  Wait(steps, 3);
  QuickClick(steps, "ProfileMenu", "root/Profiles/slot1");
  steps.push_back(
      CheckStep([&menu] { EXPECT_TRUE(Profiles(menu).IsCreateMode()) << "a 5 ms click opens the empty slot"; }));
  QuickClick(steps, "ProfileMenu", "root/CreateProfile/characters/avatar1");
  steps.push_back(
      CheckStep([&menu] { EXPECT_EQ(Profiles(menu).GetSelectedAvatar(), 0) << "a 5 ms click takes the cook"; }));
  // "Ada", a key every 150 ms: the first two and the last in pumps of their own.
  AddAtTenFramesASecond(steps,
                        Taps({{0, SDL_SCANCODE_A, "a"}, {150, SDL_SCANCODE_D, "d"}, {300, SDL_SCANCODE_A, "a"}}));
  Wait(steps, 2);
  steps.push_back(CheckStep([&menu] { EXPECT_STREQ(Profiles(menu).GetNameInput().GetText(), "ADA"); }));
  // Two keys within one frame arrive both, in the order they were pressed.
  AddAtTenFramesASecond(steps, Taps({{10, SDL_SCANCODE_O, "o"}, {50, SDL_SCANCODE_B, "b"}}));
  Wait(steps, 2);
  steps.push_back(CheckStep([&menu] { EXPECT_STREQ(Profiles(menu).GetNameInput().GetText(), "ADAOB"); }));
  // Corrections: each Backspace tap takes one character back, and the letters of its frame
  // come before or after it as they were typed.
  const SDL_Scancode back = SDL_SCANCODE_BACKSPACE;
  const struct {
    std::vector<STap> taps;
    const char* name;
  } corrections[] = {
      {{{10, back, nullptr}, {40, back, nullptr}, {70, back, nullptr}}, "AD"},
      {{{10, back, nullptr}, {40, SDL_SCANCODE_M, "m"}, {70, SDL_SCANCODE_Y, "y"}}, "AMY"},
      {{{10, SDL_SCANCODE_X, "x"}, {50, back, nullptr}}, "AMY"},
      // Presses held across frames take back one letter each; a held Backspace repeats only
      // after half a second.
      {{{10, SDL_SCANCODE_X, "x"}, {60, back, nullptr, 150}}, "AMY"},
      {{{10, back, nullptr, 100}, {160, back, nullptr, 120}, {310, back, nullptr, 150}}, ""},
      {{{10, SDL_SCANCODE_A, "a", 120},
        {160, SDL_SCANCODE_D, "d", 80},
        {310, SDL_SCANCODE_A, "a", 150},
        {460, SDL_SCANCODE_X, "x", 100},
        {610, back, nullptr, 130},
        {760, back, nullptr, 90},
        {910, SDL_SCANCODE_M, "m", 110}},
       "ADM"},
      {{{10, back, nullptr, 4},
        {15, back, nullptr, 4},
        {20, back, nullptr, 4},
        {25, SDL_SCANCODE_A, "a", 4},
        {30, SDL_SCANCODE_D, "d", 4},
        {35, SDL_SCANCODE_A, "a", 4},
        {40, SDL_SCANCODE_X, "x", 4},
        {45, back, nullptr, 4},
        {50, back, nullptr, 4},
        {55, SDL_SCANCODE_M, "m", 4}},
       "ADM"},
      {{{10, SDL_SCANCODE_E, "e"},
        {40, SDL_SCANCODE_F, "f"},
        {70, SDL_SCANCODE_G, "g"},
        {110, SDL_SCANCODE_H, "h"},
        {140, SDL_SCANCODE_I, "i"},
        {170, SDL_SCANCODE_J, "j"},
        {250, back, nullptr, 1000}},
       "ADM"},
      {{{10, back, nullptr}, {110, back, nullptr}, {210, SDL_SCANCODE_L, "l"}, {310, SDL_SCANCODE_I, "i"}}, "ALI"}};
  for (const auto& correction : corrections) {
    AddAtTenFramesASecond(steps, Taps(correction.taps));
    Wait(steps, 2);
    const std::string name = correction.name;
    steps.push_back(CheckStep([&menu, name] { EXPECT_EQ(Profiles(menu).GetNameInput().GetText(), name); }));
  }
  HoldBackspaceOnASlowMachine(steps, menu);
  QuickClick(steps, "ProfileMenu", "root/CreateProfile/ok");
  steps.push_back(CheckStep([&menu] {
    const Pannato::SSaveData& save = *menu.GetSaveData();
    EXPECT_STREQ(save.m_aProfiles[0].m_szName, "ALI") << "a 5 ms click on \"ok\" makes the cook";
    EXPECT_EQ(save.m_aProfiles[0].m_bInUse, 1);
  }));
  SkipComicPanelsWithAQuickHand(steps);
  steps.push_back(CheckStep([] { g_bHandsChecked = true; }));
  program.Run(steps);
}

}  // namespace

TEST(QuickHands, KeysAndClicksShorterThanAFrameAllCount) {
  SScratchSave save;
  g_bHandsChecked = false;
  ASSERT_EQ(TestSupport::RunEngine(TypeANameWithAQuickHand), 0);
  EXPECT_TRUE(g_bHandsChecked);
}
