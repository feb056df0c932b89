#pragma once

// A random float from a to b drawn with Platform::Rand; a itself, without drawing, unless
// a < b.
float RandFloat(float a, float b);
