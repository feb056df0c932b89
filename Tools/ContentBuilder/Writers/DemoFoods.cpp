#include "Tools/ContentBuilder/Writers/DemoFoods.h"

#include "Tools/ContentBuilder/Writers/FoodPicture.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

const int kPictureSize = 64;
const int kUpgradeLevels = 3;
const float kUpgradeGrowth = 0.12f;  // a level's look is this much larger than the one before

struct SFood {
  const char* m_szName;
  EFoodShape m_eShape;
  uint8_t m_aColour[3];
  float m_fSize;  // the side of its square in world units
  bool m_bUpgrades;
};

using enum EFoodShape;

// A raw food, the food it cooks to and the burnt one keep one outline in colours of their
// own; the buttons of the drink machines are rings in the drink's colour.
const SFood kFoods[] = {
    {"BreadHamburger", kBun, {214, 160, 82}, 0.22f, false},
    {"BreadHotDog", kCapsule, {222, 172, 96}, 0.3f, false},
    {"HamBurned", kDisc, {28, 18, 12}, 0.2f, false},
    {"Ham", kDisc, {128, 70, 38}, 0.2f, false},
    {"HamRaw", kDisc, {226, 112, 118}, 0.2f, false},
    {"SausageBurned", kCapsule, {26, 16, 10}, 0.28f, false},
    {"Sausage", kCapsule, {150, 72, 40}, 0.28f, false},
    {"SausageRaw", kCapsule, {232, 136, 136}, 0.28f, false},
    {"Fries", kCup, {246, 200, 64}, 0.16f, true},
    {"Potatoes", kOval, {186, 146, 92}, 0.18f, false},
    {"FastFoodSalad", kStar, {92, 186, 72}, 0.18f, false},
    {"Ketchup", kDrop, {204, 34, 30}, 0.1f, true},
    {"Cola", kCup, {112, 32, 30}, 0.14f, true},
    {"Nuts", kDisc, {176, 122, 66}, 0.12f, true},
    {"CanteenSoup", kBowl, {232, 150, 56}, 0.2f, true},
    {"CanteenSoupBase", kBowl, {202, 196, 170}, 0.2f, false},
    {"EggBurned", kOval, {34, 26, 14}, 0.16f, false},
    {"Egg", kOval, {252, 240, 160}, 0.16f, false},
    {"EggRaw", kDrop, {236, 200, 160}, 0.12f, false},
    {"Toast", kSlab, {206, 146, 70}, 0.2f, false},
    {"Mash", kBowl, {240, 222, 150}, 0.18f, false},
    {"Juice", kCup, {252, 156, 28}, 0.14f, true},
    {"Water", kCup, {150, 206, 240}, 0.14f, true},
    {"PancakeTriBurned", kTriangle, {30, 20, 10}, 0.2f, false},
    {"PancakeTri", kTriangle, {222, 168, 90}, 0.2f, false},
    {"BatterTri", kTriangle, {250, 220, 150}, 0.2f, false},
    {"PancakeRoundBurned", kDisc, {36, 22, 8}, 0.2f, false},
    {"PancakeRound", kDisc, {216, 160, 84}, 0.2f, false},
    {"BatterRound", kDisc, {244, 214, 140}, 0.2f, false},
    {"Jam", kDrop, {156, 24, 70}, 0.1f, true},
    {"Cream", kDrop, {252, 248, 236}, 0.1f, true},
    {"CoffeeBlack", kCup, {62, 38, 24}, 0.13f, true},
    {"CoffeeWhite", kCup, {190, 150, 110}, 0.13f, true},
    {"ButtonCoffeeBlack", kButton, {60, 34, 20}, 0.12f, false},
    {"ButtonCoffeeWhite", kButton, {200, 164, 122}, 0.12f, false},
    {"IceTea", kCup, {214, 140, 48}, 0.14f, true},
    {"RestaurantSoup", kBowl, {196, 60, 44}, 0.2f, true},
    {"RestaurantSoupBase", kBowl, {214, 190, 176}, 0.2f, false},
    {"SteakBurned", kSlab, {26, 14, 12}, 0.22f, false},
    {"Steak", kSlab, {140, 66, 40}, 0.22f, false},
    {"SteakRaw", kSlab, {206, 60, 70}, 0.22f, false},
    {"FishBurned", kFish, {24, 20, 18}, 0.26f, false},
    {"Fish", kFish, {226, 178, 120}, 0.26f, false},
    {"FishRaw", kFish, {170, 190, 204}, 0.26f, false},
    {"BakedPotato", kOval, {160, 104, 52}, 0.18f, false},
    {"BakingPotato", kOval, {200, 170, 120}, 0.18f, false},
    {"Salad", kStar, {70, 160, 60}, 0.18f, true},
    {"RedWine", kGlass, {136, 20, 48}, 0.14f, true},
    {"ButtonRedWine", kButton, {150, 26, 56}, 0.12f, false},
    {"WhiteWine", kGlass, {236, 222, 130}, 0.14f, true},
    {"ButtonWhiteWine", kButton, {230, 214, 120}, 0.12f, false},
    {"Cocktail", kGlass, {240, 96, 150}, 0.14f, true},
    {"VipSturgeon", kFish, {204, 150, 92}, 0.3f, false},
    {"SturgeonRaw", kFish, {124, 140, 156}, 0.3f, false},
    {"VipOctopus", kStar, {214, 92, 70}, 0.24f, false},
    {"OctopusRaw", kStar, {204, 140, 170}, 0.24f, false},
    {"Lemon", kDrop, {250, 226, 60}, 0.1f, true},
};

const SFood& FindFood(const std::string& name) {
  for (const SFood& food : kFoods) {
    if (name == food.m_szName) return food;
  }
  return kFoods[0];  // the table below names only foods of the table above
}

const struct {
  const char* m_szDish;
  std::vector<const char*> m_aFoods;
} kDishes[] = {
    {"Hamburger", {"BreadHamburger", "Ham"}},
    {"HamburgerSalad", {"BreadHamburger", "Ham", "FastFoodSalad"}},
    {"Hotdog", {"BreadHotDog", "Sausage"}},
    {"HotdogKetchup", {"BreadHotDog", "Sausage", "Ketchup"}},
    {"EggToast", {"Toast", "Egg"}},
    {"SausageMash", {"Mash", "Sausage"}},
    {"BigBreakfast", {"Toast", "Egg", "Sausage"}},
    {"PancakeJam", {"PancakeTri", "Jam"}},
    {"PancakeCream", {"PancakeRound", "Cream"}},
    {"SteakPlate", {"Steak", "BakedPotato"}},
    {"FishPlate", {"Fish", "Salad"}},
    {"SturgeonPlate", {"VipSturgeon", "Lemon"}},
    {"OctopusPlate", {"VipOctopus", "Salad"}},
    {"GalaPlate", {"VipSturgeon", "VipOctopus", "Lemon"}},
};

SRgbaImage FoodImage(const SFood& food, int size) { return PaintFood(size, food.m_eShape, food.m_aColour, food.m_szName[0]); }

std::string TextureName(const SFood& food) { return std::string("Food_") + food.m_szName; }

SLayoutResourceEntry TextureEntry(const SFood& food) { return {"TextureJpt", TextureName(food), TextureName(food), {}}; }

SLayoutObjectRecord Sprite(const std::string& name, const SFood& food, float scale, float x, float y) {
  SLayoutObjectRecord object = LayoutObject("Sprite2D", name.c_str(), "TextureJpt", TextureName(food).c_str());
  object.x = x;
  object.y = y;
  object.width = object.height = food.m_fSize * scale;
  return object;
}

SArchiveFile FoodsLayout() {
  SLayoutFile file;
  for (const SFood& food : kFoods) {
    file.resources.push_back(TextureEntry(food));
    file.objects.push_back(Sprite(food.m_szName, food, 1.0f, 0, 0));
    if (!food.m_bUpgrades) continue;
    for (int level = 1; level <= kUpgradeLevels; ++level) {
      file.objects.push_back(
          Sprite(std::string(food.m_szName) + "_" + std::to_string(level), food, 1.0f + kUpgradeGrowth * level, 0, 0));
    }
  }
  const std::string text = WriteLayout2D(file);
  return {"App/Gui/Foods.2dl", {text.begin(), text.end()}};
}

// Each food a little up and right of the one below it, so that every layer shows.
SArchiveFile DishLayout(const SDemoDish& dish) {
  SLayoutFile file;
  float step = 0;
  for (const std::string& name : dish.m_aFoods) {
    const SFood& food = FindFood(name);
    bool listed = false;
    for (const SLayoutResourceEntry& entry : file.resources) listed = listed || entry.name == TextureName(food);
    if (!listed) file.resources.push_back(TextureEntry(food));
    file.objects.push_back(Sprite(name, food, 1.1f, 0.02f * step, 0.035f * step));
    ++step;
  }
  const std::string text = WriteLayout2D(file);
  return {"App/Gui/" + dish.m_szLayout + ".2dl", {text.begin(), text.end()}};
}

// The foods the kitchens' crates hand out, each crate named after its food.
const char* const kCrateFoods[] = {"BakingPotato", "BatterRound",     "BatterTri", "BreadHamburger", "BreadHotDog",  "ButtonCoffeeBlack",
                                   "ButtonCoffeeWhite", "ButtonRedWine", "ButtonWhiteWine", "CanteenSoupBase", "Cocktail", "Cola",
                                   "Cream", "EggRaw", "FastFoodSalad", "FishRaw", "Fries", "HamRaw", "IceTea", "Jam", "Juice", "Ketchup",
                                   "Lemon", "Mash", "Nuts", "OctopusRaw", "Potatoes", "RestaurantSoupBase", "Salad", "SausageRaw",
                                   "SteakRaw", "SturgeonRaw", "Toast", "Water"};

// A wooden crate, slats across, its food's picture over the middle.
SRgbaImage CratePicture(const SFood& food) {
  const int width = 64, height = 48, inset = 40;
  const uint8_t wood[3] = {170, 120, 70}, slat[3] = {120, 80, 45};
  SRgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool rim = x < 4 || x >= width - 4 || y < 4 || y >= height - 4 || y % 12 < 2;
      uint8_t* texel = image.At(x, y);
      for (int c = 0; c < 3; ++c) texel[c] = rim ? slat[c] : wood[c];
      texel[3] = 255;
    }
  }
  PaintOver(image, FoodImage(food, inset), (width - inset) / 2, (height - inset) / 2);
  return image;
}

}  // namespace

std::vector<SDemoDish> DemoDishes() {
  std::vector<SDemoDish> dishes;
  for (const auto& dish : kDishes) {
    dishes.push_back({std::string("Dish_") + dish.m_szDish, {dish.m_aFoods.begin(), dish.m_aFoods.end()}});
  }
  return dishes;
}

std::vector<SDemoFoodColour> DemoFoodColours() {
  std::vector<SDemoFoodColour> colours;
  for (const SFood& food : kFoods) colours.push_back({food.m_szName, {food.m_aColour[0], food.m_aColour[1], food.m_aColour[2]}});
  return colours;
}

SRgbaImage PaintNamedFood(const std::string& name, int size) {
  return FoodImage(FindFood(name), size);
}

std::vector<SArchiveFile> MakeDemoFoods() {
  std::vector<SArchiveFile> files;
  for (const SFood& food : kFoods) {
    files.push_back({"Textures/" + TextureName(food) + ".jpt",
                     WriteJPT(FoodImage(food, kPictureSize))});
  }
  for (const char* name : kCrateFoods) {
    files.push_back({std::string("Textures/Crate_") + name + ".jpt", WriteJPT(CratePicture(FindFood(name)))});
  }
  files.push_back(FoodsLayout());
  for (const SDemoDish& dish : DemoDishes()) files.push_back(DishLayout(dish));
  return files;
}
