#include "Fulcra/Math/RandFloat.h"

#include "Platform/System/Rand.h"

float RandFloat(float a, float b) {
  if (!(a < b)) return a;
  const int r = Platform::Rand() & 0x7FFF;
  return static_cast<float>(a + (b - a) * r / 32767.0);
}
