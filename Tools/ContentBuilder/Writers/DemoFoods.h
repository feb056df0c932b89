#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"
#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The pictures of the demo catalogue's foods and dishes: a JPT texture "Textures/Food_<name>"
// for each food, a picture of its own (FoodPicture.h); a JPT texture
// "Textures/Crate_<name>" for each food a kitchen's crate hands out, a wooden crate showing
// the food; the layout "App/Gui/Foods.2dl"
// with an object named after each food and each upgrade's look ("<food>_<level>", the food a
// little larger a level); and a layout "App/Gui/Dish_<name>.2dl" for each dish, its foods'
// pictures stacked in the order their IdInLayout counts.
std::vector<SArchiveFile> MakeDemoFoods();

// The dishes' layouts by name ("Dish_Hamburger", ...), with the foods they stack, in order.
struct SDemoDish {
  std::string m_szLayout;
  std::vector<std::string> m_aFoods;
};
std::vector<SDemoDish> DemoDishes();

// Each food's main colour, by its name, for tests that keep it apart from other colours.
struct SDemoFoodColour {
  std::string m_szName;
  uint8_t m_aColour[3];
};
std::vector<SDemoFoodColour> DemoFoodColours();

// The named food's picture, size texels square, as its texture shows it.
SRgbaImage PaintNamedFood(const std::string& name, int size);
