#pragma once

#include <string>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"
#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The kitchens' fittings as what they are, and the looks of what a cook buys for them, drawn
// for the demo content. Pictures meant to be tinted by their layouts (counter, wall, bubble)
// are light, so that a layout's colour gives them their hue.

// Fittings on the counter, each on a clear ground.
enum class EFitting {
  kPlate,      // a white plate seen from above at a slant, its rim lighter than its well
  kFriesTray,  // a red-and-white paper tray for fries
  kBin,        // a metal pedal bin with its lid
};
SRgbaImage PaintFitting(int size, EFitting fitting);

// Opaque surfaces for the layouts to tint: a counter's planks and a wall of tiles.
SRgbaImage PaintCounter(int width, int height);
SRgbaImage PaintWallTiles(int width, int height);

// The order bubble: its body (a round-cornered box with a dark outline), the thought dots of
// its tail and the patience bar's capsule, white for the layout to tint.
SRgbaImage PaintBubbleBody(int width, int height);
SRgbaImage PaintBubbleDot(int size);
SRgbaImage PaintBubbleBar(int width, int height);

// A coffee machine's button with its coffee's cup on it ("ButtonCoffeeBlack" or
// "ButtonCoffeeWhite"); pressed, it sits lower and a lit ring shows around it.
SRgbaImage PaintCoffeeButton(int size, const std::string& button, bool pressed);

// The first kitchen's soda fountain at an upgrade level 0..3: one more tap and more chrome a
// level, its cup under the first tap.
SRgbaImage PaintSodaFountain(int size, int level);

// A food's upgrade as a player sees it in the room: a board on the wall showing the food,
// framed in wood at level 1, in silver at level 2 and in gold with a ribbon at level 3.
SRgbaImage PaintFoodBoard(int size, const std::string& food, int level);

// The foods whose upgrade looks the kitchens show as boards.
inline const char* const kBoardFoods[] = {
    "Fries",   "Cola",      "Ketchup",     "Nuts",          "CanteenSoup",     "Juice",          "Water",
    "Jam",     "Cream",     "CoffeeBlack", "CoffeeWhite",   "IceTea",          "RestaurantSoup", "Salad",
    "RedWine", "WhiteWine", "Cocktail",    "ButtonRedWine", "ButtonWhiteWine", "Lemon"};

// Every picture above as the textures the kitchens' layouts name.
std::vector<SArchiveFile> MakeKitchenFittings();
