#pragma once

// The animation events fired since the last drain: animators push the ids of the events their
// time passed, the model instance pops them for its listener after each controller's turn.
// One ring for the program, made once; main thread only.

#include <cstdint>

namespace AnimEventRing {

const uint32_t kSize = 256;

// A second call keeps the ring there is.
void Create();
void Destroy();
// Forgets every pending id.
void Reset();
// Makes the ring when there is none. A push onto a full ring is dropped (and reported), never
// written over a pending id.
void Push(uint32_t id);
// The oldest pending id; there must be one.
uint32_t Pop();
uint32_t Count();

}  // namespace AnimEventRing
