#pragma once

#include <cstdint>
#include <iterator>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The five kitchens' places, seen from the customers' side, opaque: 0 a snack kiosk on a
// town street, 1 a diner with a checked floor, 2 a café on the beach, 3 a hotel's lobby, 4 a
// restaurant's dining room. Drawn for the loading screen and behind the comics' cook, with
// what matters in the middle band, since a comic's window shows only that.
SRgbaImage PaintPlace(int kitchen, int width, double aspect);

struct SPlaceLooks {
  static const int kPlaceCount = 5;
  // The colour at the top left of each place (sky, wall...), where nothing stands.
  static constexpr uint8_t kCorners[][3] = {
      {150, 200, 240}, {200, 226, 200}, {120, 190, 245}, {150, 40, 50}, {96, 60, 40}};
};
static_assert(std::size(SPlaceLooks::kCorners) == SPlaceLooks::kPlaceCount);
