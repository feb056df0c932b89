#pragma once

// A point or size in the plane.
struct Vector2 {
  float x = 0;
  float y = 0;
};
