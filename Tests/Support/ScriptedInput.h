#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

// A player's input for tests of loops that pump the engine themselves (shows, questions):
// each step goes into SDL's queue at the start of its own engine pump, one step a pump, and
// a quit follows the last one, so that a loop that ignores its input still ends and the
// test fails on the loop's answer instead of hanging.
struct SInputStep {
  enum EKind { KEY, MOVE, BUTTON, WAIT, CHECK, UNTIL };
  EKind m_eKind;
  SDL_Scancode m_eKey = SDL_SCANCODE_UNKNOWN;
  bool m_bDown = false;
  float m_fX = 0.0f;  // of the virtual 2D screen (1792..2304 on both axes)
  float m_fY = 0.0f;
  std::function<void()> m_Check;
  std::function<bool()> m_Until;
};

SInputStep KeyStep(SDL_Scancode key, bool down);
// The pointer to a point of the virtual 2D screen.
SInputStep MoveStep(float x, float y);
// The left button, where the pointer stands.
SInputStep ButtonStep(bool down);
// A pump with nothing new.
SInputStep WaitStep();
// A pump with nothing new that runs the check first: it sees what the frames before drew and
// kept.
SInputStep CheckStep(std::function<void()> check);
// Pumps with nothing new until the condition holds at the start of one; a test fails when it
// does not hold within kUntilLimit pumps, and the script goes on.
SInputStep UntilStep(std::function<bool()> done);
constexpr int kUntilLimit = 3000;
// A move there, a press and a release, each in its own pump.
std::vector<SInputStep> ClickAt(float x, float y);
// Puts the step's events into SDL's queue for the game window, a move at the client pixel
// under its point of the virtual screen.
void DeliverInputStep(const SInputStep& step);

// Feeds the steps to the game window while it lives (one at a time: the engine has one pump
// hook).
class CScriptedInput {
 public:
  explicit CScriptedInput(std::vector<SInputStep> steps);
  ~CScriptedInput();
  CScriptedInput(const CScriptedInput&) = delete;
  CScriptedInput& operator=(const CScriptedInput&) = delete;

  // Pumps so far; without waits, the steps' count plus one once the quit was delivered.
  int GetPumpCount() const { return m_nPumps; }
  // Whether every step was delivered and the quit after them posted.
  bool HasEnded() const { return m_nStep > m_aSteps.size(); }

 private:
  static void OnPump();

  // Whether the step at the pump is done with; an unfinished wait stays.
  bool Finishes(const SInputStep& step);

  std::vector<SInputStep> m_aSteps;
  size_t m_nStep = 0;
  int m_nPumps = 0;
  int m_nWaited = 0;
};
