#pragma once

#include <string>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The shops' pictures of the kitchens' own upgrades, one each on a transparent
// ground: "Lamp", "Plant", "Sign", "Clock", "Radio", "Poster", "Flowers",
// "Shelf", "Chandelier", "Painting", "Curtain", "Candles", "Statue" and
// "Piano".
inline const char* const kUpgradeIconNames[] = {"Lamp",    "Plant",   "Sign",   "Clock",      "Radio",
                                                "Poster",  "Flowers", "Shelf",  "Chandelier", "Painting",
                                                "Curtain", "Candles", "Statue", "Piano"};

// Null-sized for a name not in the list.
SRgbaImage PaintUpgradeIcon(int size, const std::string& name);
