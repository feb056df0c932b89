#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "Fulcra/Math/Vector4.h"
#include "Support/ScriptedInput.h"

// A player for tests that run the game's own frame loop: at the start of each engine pump
// (the test calls Pump there, from its pump hook or its loop) its look, given by the test,
// sees the game as the last frame left it and may choose clicks; each click reaches the game
// window as the system's mouse events at the pixel where the current camera draws the point
// clicked, so that it goes through the window, the key tables, the framework input and the
// cursor like a real one. After the clicks of one look it waits a few pumps, as a person
// would, before it looks again; the waits come from a generator with a fixed seed, and with
// the stepped engine clock every run makes the same clicks on the same frames. Each click is
// logged with its frame and the clock the test gives, for the reader of a failed run. After
// the frame limit it fails the test and asks the engine to quit, so that a stuck game ends
// its test instead of hanging it.
class CScriptedPlayer {
 public:
  using Look = std::function<void(CScriptedPlayer&)>;
  using Clock = std::function<float()>;

  CScriptedPlayer(uint32_t seed, int frameLimit, Look look, Clock clock);

  // Once at the start of each engine pump: the next queued event, a wait, or a look.
  void Pump();
  // Queues a click (a move there, a press, a release) where the current camera draws the
  // world point; `what` says what it is for in the log.
  void Click(const Vector4& point, const std::string& what);
  // Queues a key held for a pump, as a hand types it (the system's key events, down and
  // up); `what` says what it is for in the log.
  void Type(SDL_Scancode key, const std::string& what);
  // Adds a line to the log, for what the test saw.
  void Note(const std::string& what);

  // Pumps so far.
  int GetFrame() const { return m_nFrame; }
  // One line a click, written in the pump that presses: "frame <n>, clock <seconds>: <what>".
  const std::string& GetLog() const { return m_szLog; }

 private:
  std::mt19937 m_Random;
  int m_nFrameLimit;
  Look m_Look;
  Clock m_Clock;
  // Each step with the words the log gives it when it is delivered (none: not logged).
  std::deque<std::pair<SInputStep, std::string>> m_aQueued;
  std::string LogLine(const std::string& what) const;
  int m_nFrame = 0;
  int m_nWait = 0;
  std::string m_szLog;
};

// A move of the pointer to where the current camera draws the world point (the camera
// applied, the engine's projection onto the virtual screen); to the centre without a
// current camera.
SInputStep MoveStepTo(const Vector4& point);
