/*
 * Builds the demo's food art from the kFoods table: a 64-texel texture per food, a crate texture
 * per food a crate hands out, a texture per topping, one layout holding a sprite for every food
 * and its upgrade looks, and one layout per dish. Every lookup goes through FindFood or
 * FindTopping by exact name, so the dish, crate and topping tables depend on kFoods spelling each
 * name the same way. Drink buttons are told apart by their name prefix and painted by a different
 * painter. DemoDishes, DemoFoodColours and PaintNamedFood expose the same tables to other callers.
 */
#include "Tools/ContentBuilder/Writers/DemoFoods.h"

#include "Tools/ContentBuilder/Writers/FoodPicture.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

// Side in texels of each food and topping texture; crate pictures use their own 40-texel inset
// instead.
const int kPictureSize = 64;
const int kUpgradeLevels = 3;
// Added per level to a scale of 1: levels 1, 2 and 3 draw the food at 1.12, 1.24 and 1.36 times
// its size.
const float kUpgradeGrowth = 0.12f;  // a level's look is this much larger than the one before

// One row of the food catalogue; m_bUpgrades asks FoodsLayout for the extra upgrade sprites, and
// the name is the key every other table uses.
struct SFood {
  const char* m_szName;
  EFoodLook m_eLook;
  SFoodColours m_Colours;  // main, then details
  float m_fSize;           // the side of its square in world units
  bool m_bUpgrades;
};

using enum EFoodLook;

// A raw food, the food it cooks to and the burnt one keep one look in colours of their own;
// the buttons of the drink machines show their drink ("Button<drink>").
const SFood kFoods[] = {
    {"BreadHamburger", kBun, {{214, 160, 82}, {250, 240, 210}}, 0.22f, false},
    {"BreadHotDog", kHotDogBun, {{222, 172, 96}, {150, 96, 44}}, 0.28f, false},
    {"HamBurned", kPatty, {{28, 18, 12}, {70, 40, 24}}, 0.2f, false},
    {"Ham", kPatty, {{128, 70, 38}, {66, 34, 18}}, 0.2f, false},
    {"HamRaw", kPatty, {{226, 112, 118}, {246, 200, 200}}, 0.2f, false},
    {"SausageBurned", kSausage, {{26, 16, 10}, {60, 40, 30}}, 0.17f, false},
    {"Sausage", kSausage, {{150, 72, 40}, {96, 44, 22}}, 0.17f, false},
    {"SausageRaw", kSausage, {{232, 136, 136}, {190, 96, 96}}, 0.17f, false},
    {"Fries", kFries, {{246, 200, 64}, {210, 40, 40}}, 0.16f, true},
    {"Potatoes", kPotato, {{186, 146, 92}, {110, 80, 44}}, 0.18f, false},
    {"FastFoodSalad", kLettuce, {{92, 186, 72}, {200, 240, 170}}, 0.18f, false},
    {"Ketchup", kKetchupBottle, {{204, 34, 30}, {240, 240, 236}}, 0.1f, true},
    {"Cola", kSodaCup, {{112, 32, 30}, {236, 236, 236}}, 0.14f, true},
    {"Nuts", kNutDish, {{176, 122, 66}, {70, 120, 190}}, 0.12f, true},
    {"CanteenSoup", kSoupPot, {{232, 150, 56}, {236, 236, 230}}, 0.155f, true},
    {"CanteenSoupBase", kSoupPot, {{170, 200, 215}, {236, 236, 230}}, 0.155f, false},
    {"EggBurned", kFriedEgg, {{34, 26, 14}, {120, 70, 20}}, 0.16f, false},
    {"Egg", kFriedEgg, {{252, 250, 240}, {250, 190, 30}}, 0.16f, false},
    {"EggRaw", kEgg, {{236, 200, 160}, {255, 240, 220}}, 0.12f, false},
    {"Toast", kToast, {{240, 200, 130}, {170, 104, 44}}, 0.2f, false},
    {"Mash", kMash, {{240, 222, 150}, {250, 200, 40}}, 0.18f, false},
    {"Juice", kJuiceGlass, {{252, 156, 28}, {250, 180, 40}}, 0.14f, true},
    {"Water", kWaterBottle, {{150, 206, 240}, {30, 90, 190}}, 0.14f, true},
    {"PancakeTriBurned", kPancakeWedge, {{30, 20, 10}, {70, 44, 20}}, 0.12f, false},
    {"PancakeTri", kPancakeWedge, {{222, 168, 90}, {170, 110, 50}}, 0.12f, false},
    {"BatterTri", kPancakeWedge, {{250, 220, 150}, {220, 186, 110}}, 0.12f, false},
    {"PancakeRoundBurned", kPancakeStack, {{36, 22, 8}, {80, 50, 20}}, 0.15f, false},
    {"PancakeRound", kPancakeStack, {{216, 160, 84}, {250, 220, 90}}, 0.15f, false},
    {"BatterRound", kPancakeStack, {{244, 214, 140}, {252, 240, 200}}, 0.15f, false},
    {"Jam", kJamJar, {{156, 24, 70}, {230, 60, 60}}, 0.1f, true},
    {"Cream", kCreamSwirl, {{252, 248, 236}, {220, 210, 190}}, 0.1f, true},
    {"CoffeeBlack", kCoffeeCup, {{62, 38, 24}, {246, 246, 242}}, 0.13f, true},
    {"CoffeeWhite", kLatteGlass, {{190, 150, 110}, {250, 244, 230}}, 0.13f, true},
    {"ButtonCoffeeBlack", kCoffeeCup, {{60, 34, 20}, {246, 246, 242}}, 0.12f, false},
    {"ButtonCoffeeWhite", kLatteGlass, {{200, 164, 122}, {250, 244, 230}}, 0.12f, false},
    {"IceTea", kIceTeaGlass, {{214, 140, 48}, {250, 226, 60}}, 0.14f, true},
    {"RestaurantSoup", kSoupPlate, {{196, 60, 44}, {246, 246, 242}}, 0.2f, true},
    {"RestaurantSoupBase", kSoupPlate, {{214, 190, 176}, {246, 246, 242}}, 0.2f, false},
    {"SteakBurned", kSteak, {{26, 14, 12}, {90, 80, 70}}, 0.18f, false},
    {"Steak", kSteak, {{140, 66, 40}, {240, 230, 210}}, 0.18f, false},
    {"SteakRaw", kSteak, {{206, 60, 70}, {250, 240, 230}}, 0.18f, false},
    {"FishBurned", kFish, {{24, 20, 18}, {70, 60, 50}}, 0.26f, false},
    {"Fish", kFish, {{226, 178, 120}, {170, 110, 60}}, 0.26f, false},
    {"FishRaw", kFish, {{170, 190, 204}, {90, 120, 150}}, 0.26f, false},
    {"BakedPotato", kBakedPotato, {{160, 104, 52}, {250, 210, 60}}, 0.18f, false},
    {"BakingPotato", kPotato, {{160, 92, 72}, {90, 50, 34}}, 0.18f, false},
    {"Salad", kSaladBowl, {{70, 160, 60}, {246, 246, 242}}, 0.18f, true},
    {"RedWine", kWineGlass, {{136, 20, 48}, {220, 230, 240}}, 0.14f, true},
    {"ButtonRedWine", kWineGlass, {{150, 26, 56}, {220, 230, 240}}, 0.09f, false},
    {"WhiteWine", kFluteGlass, {{236, 222, 130}, {220, 230, 240}}, 0.14f, true},
    {"ButtonWhiteWine", kFluteGlass, {{190, 220, 90}, {220, 230, 240}}, 0.09f, false},
    {"Cocktail", kCocktail, {{240, 96, 150}, {200, 20, 40}}, 0.14f, true},
    {"VipSturgeon", kSturgeon, {{204, 150, 92}, {130, 80, 40}}, 0.26f, false},
    {"SturgeonRaw", kSturgeon, {{124, 140, 156}, {70, 80, 96}}, 0.26f, false},
    {"VipOctopus", kOctopus, {{214, 92, 70}, {250, 200, 180}}, 0.145f, false},
    {"OctopusRaw", kOctopus, {{204, 140, 170}, {250, 220, 230}}, 0.145f, false},
    {"Lemon", kLemon, {{250, 236, 120}, {240, 200, 30}}, 0.1f, true},
};

// Linear search by exact name; an unknown name yields the first row, BreadHamburger, with no
// error.
const SFood& FindFood(const std::string& name) {
  for (const SFood& food : kFoods) {
    if (name == food.m_szName) return food;
  }
  return kFoods[0];  // the table below names only foods of the table above
}

// Each dish lists its foods bottom layer first; DishLayout draws them in this order with growing
// offsets, and each name is looked up in kFoods.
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

// A food that comes in a bottle or a jar lies on a dish as itself: the sauce, the jam. Its
// layer shows the topping's picture ("Topping_<food>"), drawn that size on the dish.
struct STopping {
  const char* m_szFood;
  EFoodLook m_eLook;
  float m_fSize;
};
// A topping's size replaces the sprite size DishLayout would otherwise derive from the food, for
// example 0.18 for ketchup instead of 0.1 times 1.1.
const STopping kToppings[] = {{"Ketchup", kSauceLine, 0.18f}, {"Jam", kJamDollop, 0.1f}};

// Returns null for any food without a topping form, which makes DishLayout fall back to the food's
// own texture.
const STopping* FindTopping(const std::string& food) {
  for (const STopping& topping : kToppings) {
    if (food == topping.m_szFood) return &topping;
  }
  return nullptr;
}

// Prefix test: rfind from position 0 can only match at the start, so "ButtonRedWine" counts but a
// name merely containing Button elsewhere does not.
bool IsDrinkButton(const SFood& food) { return std::string(food.m_szName).rfind("Button", 0) == 0; }

// Same look and colours either way; only the painter differs for drink buttons.
SRgbaImage FoodImage(const SFood& food, int size) {
  if (IsDrinkButton(food)) return PaintDrinkButton(size, food.m_eLook, food.m_Colours);
  return PaintFood(size, food.m_eLook, food.m_Colours);
}

std::string TextureName(const SFood& food) { return std::string("Food_") + food.m_szName; }
std::string ToppingName(const std::string& food) { return "Topping_" + food; }

// Resource entry for the food's JPT texture, with its Food_ name passed for both string fields
// after the type and the last field left empty.
SLayoutResourceEntry TextureEntry(const SFood& food) {
  return {"TextureJpt", TextureName(food), TextureName(food), {}};
}

// Size is the food's world size times scale, square; the object's resource starts as the food's
// texture, which DishLayout may overwrite.
SLayoutObjectRecord Sprite(const std::string& name, const SFood& food, float scale, float x, float y) {
  SLayoutObjectRecord object = LayoutObject("Sprite2D", name.c_str(), "TextureJpt", TextureName(food).c_str());
  object.x = x;
  object.y = y;
  object.width = object.height = food.m_fSize * scale;
  return object;
}

// One resource and one base sprite per food, plus for upgradable foods sprites named <food>_1 to
// <food>_3; for Fries (0.16) the level 3 sprite is 0.16 × 1.36 ≈ 0.218 wide. Every sprite sits at
// the origin.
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
    const STopping* topping = FindTopping(name);
    const std::string texture = topping ? ToppingName(name) : TextureName(food);
    // A texture shared by two layers is listed once; the scan compares against every resource
    // already added.
    bool listed = false;
    for (const SLayoutResourceEntry& entry : file.resources) listed = listed || entry.name == texture;
    if (!listed) file.resources.push_back({"TextureJpt", texture, texture, {}});
    // Layers are drawn at 1.1 times food size, stepping 0.02 right and 0.035 up each: the third
    // layer of BigBreakfast, Sausage (0.17), is 0.187 wide at (0.04, 0.07).
    SLayoutObjectRecord layer = Sprite(name, food, 1.1f, 0.02f * step, 0.035f * step);
    // Overrides the food texture Sprite chose, so a topping layer shows its Topping_ picture while
    // keeping the food's name.
    layer.resourceName = texture;
    if (topping) layer.width = layer.height = topping->m_fSize;
    file.objects.push_back(layer);
    ++step;
  }
  const std::string text = WriteLayout2D(file);
  // m_szLayout already carries the Dish_ prefix, giving e.g. App/Gui/Dish_Hamburger.2dl.
  return {"App/Gui/" + dish.m_szLayout + ".2dl", {text.begin(), text.end()}};
}

// The foods the kitchens' crates hand out, each crate named after its food.
// clang-format off
const char* const kCrateFoods[] = {
    "BakingPotato", "BatterRound", "BatterTri", "BreadHamburger", "BreadHotDog", "ButtonCoffeeBlack",
    "ButtonCoffeeWhite", "ButtonRedWine", "ButtonWhiteWine", "CanteenSoupBase", "Cocktail", "Cola", "Cream",
    "EggRaw", "FastFoodSalad", "FishRaw", "Fries", "HamRaw", "IceTea", "Jam", "Juice", "Ketchup", "Lemon", "Mash",
    "Nuts", "OctopusRaw", "Potatoes", "RestaurantSoupBase", "Salad", "SausageRaw", "SteakRaw", "SturgeonRaw",
    "Toast", "Water"
};
// clang-format on

// A wooden crate, slats across, its food's picture over the middle.
SRgbaImage CratePicture(const SFood& food) {
  const int width = 64, height = 48, inset = 40;
  const uint8_t wood[3] = {170, 120, 70}, slat[3] = {120, 80, 45};
  SRgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Slat colour for the 4-texel border and for two rows in every twelve (y 0, 1, 12, 13, 24,
      // 25, 36, 37); wood elsewhere.
      const bool rim = x < 4 || x >= width - 4 || y < 4 || y >= height - 4 || y % 12 < 2;
      uint8_t* texel = image.At(x, y);
      for (int c = 0; c < 3; ++c) texel[c] = rim ? slat[c] : wood[c];
      texel[3] = 255;
    }
  }
  // The food picture is 40 texels square, centred in a 64 by 48 crate: (64 − 40) / 2 = 12 and (48
  // − 40) / 2 = 4 put its corner at (12, 4), exactly inside the 4-texel rim.
  PaintOver(image, FoodImage(food, inset), (width - inset) / 2, (height - inset) / 2);
  return image;
}

}  // namespace

// Prefixes each dish with Dish_ and copies its food names into strings, in the same order
// DishLayout stacks them.
std::vector<SDemoDish> DemoDishes() {
  std::vector<SDemoDish> dishes;
  for (const auto& dish : kDishes) {
    dishes.push_back({std::string("Dish_") + dish.m_szDish, {dish.m_aFoods.begin(), dish.m_aFoods.end()}});
  }
  return dishes;
}

// Only the first of each food's two colours is reported, in kFoods order, drink buttons included.
std::vector<SDemoFoodColour> DemoFoodColours() {
  std::vector<SDemoFoodColour> colours;
  for (const SFood& food : kFoods) {
    const uint8_t* main = food.m_Colours.m_aMain;
    colours.push_back({food.m_szName, {main[0], main[1], main[2]}});
  }
  return colours;
}

// Paints through the same lookup as the textures, so an unknown name gives BreadHamburger's
// picture.
SRgbaImage PaintNamedFood(const std::string& name, int size) { return FoodImage(FindFood(name), size); }

// Files come out in a fixed order: food textures, crate textures, topping textures, the foods
// layout, then dish layouts.
std::vector<SArchiveFile> MakeDemoFoods() {
  std::vector<SArchiveFile> files;
  for (const SFood& food : kFoods) {
    files.push_back({"Textures/" + TextureName(food) + ".jpt", WriteJPT(FoodImage(food, kPictureSize))});
  }
  for (const char* name : kCrateFoods) {
    // Crate textures are named after their food, e.g. Textures/Crate_HamRaw.jpt showing the raw
    // patty.
    files.push_back({std::string("Textures/Crate_") + name + ".jpt", WriteJPT(CratePicture(FindFood(name)))});
  }
  for (const STopping& topping : kToppings) {
    // A topping texture keeps its food's colours but paints the topping's own look, e.g. ketchup's
    // colours drawn as kSauceLine.
    const SFood& food = FindFood(topping.m_szFood);
    files.push_back({"Textures/" + ToppingName(food.m_szName) + ".jpt",
                     WriteJPT(PaintFood(kPictureSize, topping.m_eLook, food.m_Colours))});
  }
  files.push_back(FoodsLayout());
  for (const SDemoDish& dish : DemoDishes()) files.push_back(DishLayout(dish));
  return files;
}
