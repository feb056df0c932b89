#pragma once

#include <cstdint>

namespace Platform {

// The C runtime's rand, as the game's data and tests expect it: a linear congruential
// generator whose results run 0..kRandMax. Each thread has its own state, seeded with 1.
constexpr int kRandMax = 32767;

int Rand();
void SeedRand(unsigned seed);

// One step of the same generator on a caller's state.
inline int StepRand(uint32_t& seed) {
  seed = seed * 214013u + 2531011u;
  return static_cast<int>((seed >> 16) & 0x7FFF);
}

}  // namespace Platform
