#pragma once

#include <cstdint>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The outlines of the demo's foods, each filling most of a square picture.
enum class EFoodShape {
  kDisc,      // a patty, a round pancake, nuts
  kBun,       // a dome on a flat base
  kCapsule,   // a sausage, a bread roll
  kOval,      // a fried egg, a potato
  kSlab,      // a rounded rectangle: toast, a steak
  kTriangle,  // a pointed pancake
  kCup,       // wider at the rim: a drink, fries
  kGlass,     // a bowl on a stem: wine, a cocktail
  kBowl,      // the lower half of a round dish: soup, mash
  kDrop,      // narrower at the top: an egg, a lemon
  kFish,      // an oval body with a tail
  kStar,      // a body with eight wavy arms
  kButton,    // a round button in a darker ring
};

// The food's outline in its colour, with a darker rim and its initial letter in the middle of
// its body (light on a dark colour, dark on a light one), on a transparent ground with soft
// edges.
SRgbaImage PaintFood(int size, EFoodShape shape, const uint8_t (&rgb)[3], char initial);

// Whether a point of the square picture, both coordinates in -1..1 with y up, lies inside
// the outline.
bool IsInsideFood(EFoodShape shape, double x, double y);
