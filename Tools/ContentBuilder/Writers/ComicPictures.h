#pragma once

#include <cstdint>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The comics' pictures. A comic's scene shows its place (PlacePictures.h) with the played
// cook standing in the middle; each panel lays its own picture over that scene: the people
// and things its caption tells of, on a clear ground, keeping the cook's place in the middle
// free above the foreground.

// The cook a player chose, as the menus draw it (the face under the hat), on a white jacket:
// a whole figure on a clear ground, its head in the upper half.
SRgbaImage PaintComicCook(int size, const uint8_t (&skin)[3]);

struct SComicLooks {
  static const int kPanelCount = 3;
  // A panel's picture covers the frame's window, 2.2 x 1.6 layout units.
  static constexpr double kPanelAspect = 2.2 / 1.6;
};

// Panel 1..3 of comic 0..5, width texels wide.
SRgbaImage PaintComicPanel(int comic, int panel, int width);
