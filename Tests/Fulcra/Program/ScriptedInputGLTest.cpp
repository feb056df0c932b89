#include "Support/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Input/Keyboard.h"
#include "Fulcra/Program/Engine.h"
#include "Support/InputEngine.h"

namespace {

const uint8_t kReturn = 0x0D;
const uint8_t kLeftButton = 0x01;

// What the engine's tables hold after each pass.
std::string Seen() {
  return std::string(IsKeyDown(kReturn) ? "R" : "-") + (IsKeyDown(kLeftButton) ? "B" : "-") +
         (GetMouseX() > 0.5f ? ">" : "<");
}

}  // namespace

TEST(ScriptedInput, EachStepArrivesBeforeItsOwnPassAndAQuitEndsTheLoop) {
  RunWithInput([] {
    std::vector<SInputStep> steps = {KeyStep(SDL_SCANCODE_RETURN, true), KeyStep(SDL_SCANCODE_RETURN, false),
                                     WaitStep()};
    for (const SInputStep& step : ClickAt(2240, 2048)) steps.push_back(step);
    std::vector<std::string> seen;
    steps.push_back(CheckStep([&] { seen.push_back("check"); }));
    steps.push_back(UntilStep([&] { return seen.size() == 9; }));
    CScriptedInput script(steps);
    // A loop that would never end by itself.
    while (EngineUpdate()) seen.push_back(Seen());
    // Keys arrive as messages within their pass and stay down through the pass that reads them
    // down, whatever its own messages bring; the engine reads the buttons' state at the start
    // of a pass, so the press shows in the pass after its own. A check runs in its own pump; a
    // wait holds the script for as many passes as its condition needs.
    EXPECT_EQ(seen, (std::vector<std::string>{"R-<", "R-<", "--<", "-->", "-->", "-B>", "check", "-->", "-->", "-->"}));
    EXPECT_EQ(script.GetPumpCount(), 10);
    EXPECT_FALSE(EngineUpdate());
  });
}
