#pragma once

// A program's window on a virtual display, driven as a person would (pointer and keys through
// xdotool) and watched through the display's own pixels, read over a connection of its own.
// Waits poll the screen until what they look for shows, within a limit that stretches with the
// machine's load; a program the window follows (Follow) and that neither draws nor uses the
// processor for a while is stuck, and its wait ends then (ProgressWait.h). The program reads
// its keys and buttons once a frame, so each change of the pointer or a key is followed by
// frames drawn (the window's damage) before the next, the last of which pumped its input
// after the change.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "Support/ChildProcess.h"
#include "Support/ProgressWait.h"

struct _XDisplay;

struct SWindowSize {
  int width = 0, height = 0;
  bool operator==(const SWindowSize&) const = default;
};
inline void PrintTo(const SWindowSize& size, std::ostream* out) { *out << size.width << " x " << size.height; }

struct SWindowPixel {
  int x = 0, y = 0;
};
// Where a place is drawn in a window of that size.
using PlaceInWindow = std::function<SWindowPixel(SWindowSize)>;

// The window managers a test may run. Both honour a full screen request of a shown window;
// only openbox, like the common desktops, also shows a new window in the state it asked for
// before it first showed.
enum class EWindowManager { kEvilwm, kOpenbox };

// A window manager on the display while it lives, ready once constructed (full screen
// requests go through it).
class CWindowManager {
 public:
  explicit CWindowManager(const std::string& display, EWindowManager manager = EWindowManager::kEvilwm);
  bool IsRunning() const { return m_bRunning; }

 private:
  CChildProcess m_Process;
  bool m_bRunning = false;
};

class CProgramWindow {
 public:
  explicit CProgramWindow(const std::string& display);
  ~CProgramWindow();
  CProgramWindow(const CProgramWindow&) = delete;
  CProgramWindow& operator=(const CProgramWindow&) = delete;

  // The program whose window this is: its processor time tells a slow program from a stuck one.
  void Follow(const CChildProcess& program) { m_nProgram = program.GetPid(); }
  // Waits for a shown window of that title; false when none shows in time.
  bool Find(const char* title, std::chrono::seconds limit);
  SWindowSize GetSize() const;
  // Fails when the window does not take that size in time.
  testing::AssertionResult WaitForSize(SWindowSize size, std::chrono::seconds limit) const;
  // 0xRRGGBB at a pixel of the window.
  uint32_t PixelAt(SWindowPixel pixel) const;
  // Fails, with the colour last read, when the pixel does not come within the tolerance of
  // the colour in time. The place follows the window's size while it changes.
  testing::AssertionResult WaitForColour(const PlaceInWindow& place, const uint8_t (&rgb)[3], int tolerance,
                                         std::chrono::seconds limit) const;

  void MovePointer(SWindowPixel pixel) const;
  void Click(SWindowPixel pixel) const;
  // xdotool key names ("a", "Return", "alt+F4"); each key is held over frames, as a hand does.
  void Press(const std::string& key) const;
  void KeyDown(const std::string& key) const;
  void KeyUp(const std::string& key) const;
  // Another client's window takes the focus (through the window manager, as a click on it
  // would) for that long and gives it back to the program's window.
  void LendTheFocus(std::chrono::milliseconds away) const;
  void Type(const std::string& letters) const;
  // Another client destroys the window, as `xdotool windowclose` does.
  void DestroyFromOutside() const;
  // The server cuts off the client the window belongs to, as `xkill -id` does.
  void CutItsClientOff() const;

 private:
  // Fails the test when the program draws no frames in time; ends early once the window goes.
  void WaitForFrames(int count) const;
  bool NextFrame(CProgressWait& wait, bool& gone) const;
  // Polls until the test holds; false when the wait is over first.
  template <typename Test>
  bool PollUntil(std::chrono::milliseconds limit, Test test) const;
  void XdoTool(const std::string& arguments) const;

  std::string m_Display;
  pid_t m_nProgram = 0;
  _XDisplay* m_pConnection = nullptr;
  unsigned long m_nWindow = 0;
  unsigned long m_nDamage = 0;
  int m_nDamageEvent = 0;
};

// Whether a 0xRRGGBB colour differs from the colour by at most the tolerance in each channel.
bool ColoursWithin(uint32_t a, const uint8_t (&rgb)[3], int tolerance);
