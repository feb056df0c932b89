/*
 * Holds a per-thread seed for the generator in Rand.h, starting at 1 on each thread.
 */
#include "Platform/System/Rand.h"

namespace Platform {

namespace {
thread_local uint32_t t_nRandSeed = 1;
}  // namespace

int Rand() { return StepRand(t_nRandSeed); }

// Affects only the calling thread's sequence.
void SeedRand(unsigned seed) { t_nRandSeed = seed; }

}  // namespace Platform
