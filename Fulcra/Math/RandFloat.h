#pragma once

// The program's random numbers: the framework and the game draw through these, over
// Platform::Rand, so that one seed reproduces a run. The state is per thread.

// A random float from a to b drawn with Platform::Rand; a itself, without drawing, unless
// a < b.
float RandFloat(float a, float b);
// The next number of the runtime's rand sequence, 0..32767.
int RandInt();
// Restarts this thread's sequence.
void SeedRandom(unsigned seed);
