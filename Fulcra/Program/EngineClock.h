#pragma once

#include <atomic>
#include <cstdint>

// The engine clock: seconds since its base, standing still while it is paused (rendering
// suspended), so that a device loss or an inactive window never counts as frame time.

// Milliseconds of the system clock at the start plus every paused span.
extern std::atomic<uint64_t> g_nClockBase;
// System-clock milliseconds when the clock was paused; 0 while it runs.
extern std::atomic<uint64_t> g_nClockPauseStart;

float GetTimeSeconds();
// The clock moves in whole milliseconds.
constexpr float kClockTickSeconds = 0.001f;
// Whole milliseconds, the rest dropped; nothing for 0 or less.
void SleepSeconds(float seconds);
// Today's day of the month (1..31) by the calendar in UTC.
int GetUtcDayOfMonth();
void PauseClock();
void ResumeClock();
bool IsClockPaused();
// For tests that play: while set, the clock reads only the engine passes, each the given
// seconds (1/60 s unless given), from 0 at the call (EngineUpdate moves it on), so that a
// minute of play is 3,600 passes however long they take. A longer pass plays the same time
// in fewer frames (the framework takes up to 0.1 s a frame). A loop that waits on the clock
// without an engine pass never ends under it.
inline constexpr double kSteppedPassSeconds = 1.0 / 60.0;
void SetSteppedClock(bool stepped, double passSeconds = kSteppedPassSeconds);
bool IsSteppedClock();
void AdvanceSteppedClock();
// A new base from the system clock (a paused clock stays paused, at 0), then the
// frame timer's reset.
void RestartEngineClock();
