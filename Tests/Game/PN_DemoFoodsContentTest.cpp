#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Resources/ksJpegDecoder.h"
#include "Fulcra/Render/ByteOrder.h"
#include "Support/SourceFile.h"
#include "Tools/ContentBuilder/Writers/DemoDevices.h"
#include "Tools/ContentBuilder/Writers/DemoFoods.h"
#include "Tools/ContentBuilder/Writers/DemoKitchen.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"
#include "Tools/ContentBuilder/Writers/DemoMenuScreens.h"
#include "Tools/ContentBuilder/Writers/LoadingPictures.h"

namespace {

const int kPictureSize = 64;

// A JPT texture's texels, read as the game's texture reads them.
std::vector<uint8_t> ReadJpt(const std::vector<uint8_t>& file, int* width, int* height) {
  EXPECT_GE(file.size(), 24u);
  if (file.size() < 24) return {};
  CJpegDecoder decoder;
  decoder.SetFlipRows(false);
  decoder.SetColourSource(file.data() + ReadU32LE(file.data() + 8), ReadU32LE(file.data() + 12));
  decoder.SetAlphaSource(file.data() + ReadU32LE(file.data() + 16), ReadU32LE(file.data() + 20));
  const uint8_t* texels = decoder.DecodeWithAlpha();
  EXPECT_NE(texels, nullptr);
  if (!texels) return {};
  *width = decoder.GetWidth();
  *height = decoder.GetHeight();
  return std::vector<uint8_t>(texels, texels + size_t(*width) * size_t(*height) * 4);
}

const TiXmlElement* Catalogue(TiXmlDocument& document, const char* section) {
  document.Parse(ReadSourceFile("Content/App/Configs/GameData.xml").c_str());
  return document.RootElement()->FirstChildElement(section);
}

// A picture as a player sees it over a mid-grey ground: per texel its red, green and blue,
// and whether the picture covers it.
struct SSeen {
  std::vector<double> rgb;
  std::vector<bool> covered;
};

SSeen Seen(const std::vector<uint8_t>& texels) {
  SSeen seen;
  for (size_t i = 0; i + 3 < texels.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) seen.rgb.push_back(128.0 + (texels[i + c] - 128.0) * texels[i + 3] / 255.0);
    seen.covered.push_back(texels[i + 3] > 16);
  }
  return seen;
}

// How far apart two pictures look: the mean distance of their colours (0..255 a channel)
// over the texels either covers.
double Difference(const SSeen& first, const SSeen& second) {
  double sum = 0;
  size_t either = 0;
  for (size_t t = 0; t < first.covered.size() && t < second.covered.size(); ++t) {
    if (!first.covered[t] && !second.covered[t]) continue;
    ++either;
    for (size_t c = 0; c < 3; ++c) sum += std::abs(first.rgb[t * 3 + c] - second.rgb[t * 3 + c]) / 3.0;
  }
  return sum / double(std::max<size_t>(either, 1));
}

// The lines of a picture, whatever its colours: texels where its brightness over the grey
// ground changes sharply (by a third of the picture's own spread of brightness) to the right
// or below; its outline and the lines drawn inside it.
std::vector<bool> Lines(const std::vector<uint8_t>& texels) {
  const SSeen seen = Seen(texels);
  std::vector<double> brightness;
  double sum = 0, squares = 0;
  for (size_t t = 0; t < seen.covered.size(); ++t) {
    brightness.push_back(0.3 * seen.rgb[t * 3] + 0.59 * seen.rgb[t * 3 + 1] + 0.11 * seen.rgb[t * 3 + 2]);
    sum += brightness.back();
    squares += brightness.back() * brightness.back();
  }
  const double count = double(brightness.size()),
               spread = std::sqrt(std::max(squares / count - (sum / count) * (sum / count), 1.0));
  std::vector<bool> lines(brightness.size());
  for (int y = 0; y + 1 < kPictureSize; ++y) {
    for (int x = 0; x + 1 < kPictureSize; ++x) {
      const size_t t = size_t(y) * kPictureSize + size_t(x);
      lines[t] = std::abs(brightness[t + 1] - brightness[t]) + std::abs(brightness[t + kPictureSize] - brightness[t]) >
                 spread / 3;
    }
  }
  return lines;
}

// How far apart two drawings are in their lines, colour aside: of the texels where either
// has a line, the share where only one has.
double LineDifference(const std::vector<bool>& first, const std::vector<bool>& second) {
  size_t either = 0, one = 0;
  for (size_t t = 0; t < first.size(); ++t) {
    either += first[t] || second[t];
    one += first[t] != second[t];
  }
  return double(one) / double(std::max<size_t>(either, 1));
}

std::map<std::string, std::vector<uint8_t>> FoodPictures() {
  std::map<std::string, std::vector<uint8_t>> pictures;
  for (const SArchiveFile& file : MakeDemoFoods()) {
    if (file.m_szPath.rfind("Textures/Food_", 0) != 0) continue;
    int width = 0, height = 0;
    const std::string name = file.m_szPath.substr(14, file.m_szPath.size() - 14 - 4);
    pictures[name] = ReadJpt(file.m_aData, &width, &height);
    EXPECT_EQ(width, kPictureSize) << name;
    EXPECT_EQ(height, kPictureSize) << name;
  }
  return pictures;
}

// Every food of the catalogue, and no other, has a picture: a drawing on a clear ground, with
// room around it, that looks unlike every other food's.
TEST(DemoFoodsContent, EveryFoodOfTheCatalogueHasAPictureOfItsOwn) {
  const double kApart = 20.0;
  const std::map<std::string, std::vector<uint8_t>> pictures = FoodPictures();
  TiXmlDocument document;
  std::set<std::string> foods;
  for (const TiXmlElement* food = Catalogue(document, "Ingredients")->FirstChildElement("Ingredient"); food;
       food = food->NextSiblingElement("Ingredient")) {
    foods.insert(food->Attribute("Name"));
  }
  std::set<std::string> drawn;
  for (const auto& [name, texels] : pictures) drawn.insert(name);
  EXPECT_EQ(drawn, foods);
  std::map<std::string, SSeen> seen;
  for (const auto& [name, texels] : pictures) {
    ASSERT_EQ(texels.size(), size_t(kPictureSize * kPictureSize * 4)) << name;
    seen[name] = Seen(texels);
    for (int i = 0; i < kPictureSize; ++i) {
      for (const size_t texel : {size_t(i), size_t(kPictureSize - 1) * kPictureSize + i, size_t(i) * kPictureSize,
                                 size_t(i) * kPictureSize + kPictureSize - 1}) {
        EXPECT_LT(texels[texel * 4 + 3], 16) << name << ": nothing touches the picture's border";
      }
    }
  }
  for (const auto& [name, looks] : seen) {
    for (const auto& [other, otherLooks] : seen) {
      if (other < name) {
        EXPECT_GT(Difference(looks, otherLooks), kApart) << name << " looks like " << other;
      }
    }
  }
}

// Each kitchen's foods, and for each food the first stage of its family: a raw food, what its
// device makes of it and the burnt one (or a drink's button and the drink) are one family.
struct SKitchenFoods {
  std::vector<std::set<std::string>> m_Kitchens;
  std::map<std::string, std::string> m_Family;

  const std::string& FamilyOf(const std::string& food) {
    std::string& family = m_Family.emplace(food, food).first->second;
    if (family != food) family = FamilyOf(family);
    return family;
  }
};

// The foods a kitchen shows: its crates, what its customers ask for, the foods of those
// dishes and what its devices make of them.
SKitchenFoods KitchenFoods() {
  TiXmlDocument catalogue;
  catalogue.Parse(ReadSourceFile("Content/App/Configs/GameData.xml").c_str());
  const TiXmlElement* root = catalogue.RootElement();
  SKitchenFoods foods;
  std::map<std::string, std::vector<std::string>> results, dishes;
  for (const TiXmlElement* food = root->FirstChildElement("Ingredients")->FirstChildElement("Ingredient"); food;
       food = food->NextSiblingElement("Ingredient")) {
    std::vector<std::string>& made = results[food->Attribute("Name")];
    const TiXmlElement* preparation = food->FirstChildElement("Preparation");
    for (const TiXmlElement* step = preparation ? preparation->FirstChildElement("Transformator") : nullptr; step;
         step = step->NextSiblingElement("Transformator")) {
      made.push_back(step->Attribute("Result"));
      foods.m_Family[foods.FamilyOf(step->Attribute("Result"))] = foods.FamilyOf(food->Attribute("Name"));
    }
  }
  for (const TiXmlElement* dish = root->FirstChildElement("Dishes")->FirstChildElement("Dish"); dish;
       dish = dish->NextSiblingElement("Dish")) {
    for (const TiXmlElement* food = dish->FirstChildElement("Ingredients")->FirstChildElement("Ingredient"); food;
         food = food->NextSiblingElement("Ingredient")) {
      dishes[dish->Attribute("Name")].push_back(food->Attribute("Name"));
    }
  }
  for (int kitchen = 1; kitchen <= 5; ++kitchen) {
    TiXmlDocument environment;
    environment.Parse(
        ReadSourceFile(("Content/App/Configs/Environment" + std::to_string(kitchen) + ".xml").c_str()).c_str());
    std::vector<const TiXmlElement*> elements = {environment.RootElement()};
    std::vector<std::string> named;
    while (!elements.empty()) {
      const TiXmlElement* element = elements.back();
      elements.pop_back();
      if (const char* name = element->Attribute("Name")) named.push_back(name);
      for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        elements.push_back(child);
    }
    std::set<std::string>& shown = foods.m_Kitchens.emplace_back();
    while (!named.empty()) {
      const std::string name = named.back();
      named.pop_back();
      if (dishes.count(name)) named.insert(named.end(), dishes[name].begin(), dishes[name].end());
      if (results.count(name) && shown.insert(name).second)
        named.insert(named.end(), results[name].begin(), results[name].end());
    }
  }
  return foods;
}

// Within a kitchen, foods of different families differ in their drawing, not in colour alone.
TEST(DemoFoodsContent, FoodsOfAKitchenAreDrawnUnalike) {
  // One drawing in other colours stays below this (0.1 to 0.3), unless burnt dark.
  const double kApart = 0.4;
  std::map<std::string, std::vector<bool>> lines;
  for (const auto& [name, texels] : FoodPictures()) lines[name] = Lines(texels);
  SKitchenFoods foods = KitchenFoods();
  for (size_t kitchen = 0; kitchen < foods.m_Kitchens.size(); ++kitchen) {
    const std::set<std::string>& shown = foods.m_Kitchens[kitchen];
    EXPECT_GE(shown.size(), 8u) << "kitchen " << kitchen + 1;
    for (const std::string& food : shown) {
      for (const std::string& other : shown) {
        if (other >= food || foods.FamilyOf(other) == foods.FamilyOf(food)) continue;
        EXPECT_GT(LineDifference(lines.at(food), lines.at(other)), kApart)
            << "kitchen " << kitchen + 1 << ": " << food << " and " << other;
      }
    }
  }
}

// A food never takes the colour of a screen's ground, so that a picture of either tells
// which is which.
TEST(DemoFoodsContent, NoFoodTakesTheColourOfAScreensGround) {
  const double kNearest = 24.0;  // apart by more than this, in RGB
  std::vector<std::pair<std::string, const uint8_t*>> grounds = {
      {"menu", SMenuColours::kBack}, {"panel", SMenuColours::kPanel}, {"loading", SLoadingLooks::kPanel}};
  for (size_t s = 0; s < std::size(SMenuScreenColours::kScreens); ++s) {
    grounds.emplace_back(SMenuScreenColours::kScreens[s], SMenuScreenColours::kGrounds[s]);
  }
  for (const SDemoFoodColour& food : DemoFoodColours()) {
    for (const auto& [screen, ground] : grounds) {
      const double distance =
          std::hypot(food.m_aColour[0] - ground[0], food.m_aColour[1] - ground[1], food.m_aColour[2] - ground[2]);
      EXPECT_GT(distance, kNearest) << food.m_szName << " on the " << screen << " ground";
    }
  }
}

// A dish's layout stacks its foods' pictures in the order the catalogue's IdInLayout counts,
// for every dish of the catalogue and no other.
TEST(DemoFoodsContent, DishesStackTheirFoodsInLayoutOrder) {
  std::map<std::string, std::vector<std::string>> drawn;
  for (const SDemoDish& dish : DemoDishes()) drawn[dish.m_szLayout] = dish.m_aFoods;
  TiXmlDocument document;
  std::map<std::string, std::vector<std::string>> listed;
  for (const TiXmlElement* dish = Catalogue(document, "Dishes")->FirstChildElement("Dish"); dish;
       dish = dish->NextSiblingElement("Dish")) {
    std::vector<std::string>& foods = listed[dish->Attribute("Layout")];
    for (const TiXmlElement* food = dish->FirstChildElement("Ingredients")->FirstChildElement("Ingredient"); food;
         food = food->NextSiblingElement("Ingredient")) {
      const size_t place = size_t(std::atoi(food->Attribute("IdInLayout")));
      if (foods.size() <= place) foods.resize(place + 1);
      foods[place] = food->Attribute("Name");
    }
  }
  EXPECT_EQ(drawn, listed);
}

// Every device of the catalogue has a picture, parts on a clear ground.
TEST(DemoFoodsContent, EveryDeviceHasAPicture) {
  std::set<std::string> drawn;
  for (const SArchiveFile& file : MakeDemoDevices()) {
    const std::string name = file.m_szPath.substr(16, file.m_szPath.size() - 16 - 4);
    drawn.insert(name);
    int width = 0, height = 0;
    const std::vector<uint8_t> texels = ReadJpt(file.m_aData, &width, &height);
    ASSERT_EQ(texels.size(), size_t(kPictureSize * kPictureSize * 4)) << name;
    size_t opaque = 0;
    for (size_t i = 3; i < texels.size(); i += 4) opaque += texels[i] > 240;
    EXPECT_GT(opaque, texels.size() / 4 / 5) << name;
    EXPECT_LT(opaque, texels.size() / 4) << name << ": clear around its parts";
  }
  TiXmlDocument document;
  std::set<std::string> devices;
  for (const TiXmlElement* device = Catalogue(document, "FoodTransformators")->FirstChildElement("Transformator");
       device; device = device->NextSiblingElement("Transformator")) {
    devices.insert(device->Attribute("Name"));
  }
  EXPECT_EQ(drawn, devices);
}

}  // namespace

// Every crate of the kitchens' layouts shows a crate picture the content writes, and every
// upgrade picture the shops name is written.
TEST(DemoFoodsContent, EveryCrateAndShopPictureTheLayoutsNameIsWritten) {
  std::set<std::string> written;
  for (const SArchiveFile& file : MakeDemoFoods()) written.insert(file.m_szPath);
  for (const SArchiveFile& file : MakeDemoKitchen()) written.insert(file.m_szPath);
  for (int kitchen = 1; kitchen <= 5; ++kitchen) {
    for (const char* suffix : {"", "Shop"}) {
      const std::string path = "Content/App/Gui/Kitchen" + std::to_string(kitchen) + suffix + ".2dl";
      TiXmlDocument document;
      document.Parse(ReadSourceFile(path.c_str()).c_str());
      const TiXmlElement* folder =
          document.RootElement()->FirstChildElement("Resources")->FirstChildElement("Directory");
      int pictures = 0;
      for (const TiXmlElement* texture = folder->FirstChildElement("TextureJpt"); texture;
           texture = texture->NextSiblingElement("TextureJpt")) {
        const std::string file = texture->Attribute("FileName");
        if (file.rfind("Crate_", 0) != 0 && file.rfind("Upgrade_", 0) != 0 && file.rfind("Food_", 0) != 0) continue;
        EXPECT_EQ(written.count("Textures/" + file + ".jpt"), 1u) << path << ": " << file;
        ++pictures;
      }
      EXPECT_GE(pictures, 7) << path << " names its crates, or its places' pictures";
    }
  }
}

namespace {

// Every texture the demo content writes, by the file name a layout gives it.
std::map<std::string, std::vector<uint8_t>> WrittenTextures() {
  std::map<std::string, std::vector<uint8_t>> textures;
  for (auto* make : {MakeDemoFoods, MakeDemoKitchen, MakeDemoDevices}) {
    for (SArchiveFile& file : make()) {
      if (file.m_szPath.rfind("Textures/", 0) == 0 && file.m_szPath.size() > 13)
        textures[file.m_szPath.substr(9, file.m_szPath.size() - 13)] = std::move(file.m_aData);
    }
  }
  return textures;
}

// An object of a layout: where it stands, how large it is and the texture file it shows
// (empty for a dummy).
struct SPlaced {
  double x = 0, y = 0, width = 0, height = 0;
  std::string texture;
};

std::map<std::string, SPlaced> LayoutObjects(const std::string& text) {
  TiXmlDocument document;
  document.Parse(text.c_str());
  // Textures are listed in the resources or in folders of them.
  std::map<std::string, std::string> files;
  std::vector<const TiXmlElement*> listed = {document.RootElement()->FirstChildElement("Resources")};
  while (!listed.empty()) {
    const TiXmlElement* entry = listed.back();
    listed.pop_back();
    if (entry->ValueStr() == "TextureJpt") files[entry->Attribute("Name")] = entry->Attribute("FileName");
    for (const TiXmlElement* child = entry->FirstChildElement(); child; child = child->NextSiblingElement())
      listed.push_back(child);
  }
  std::map<std::string, SPlaced> objects;
  for (const TiXmlElement* object = document.RootElement()->FirstChildElement("Layout")->FirstChildElement("Object");
       object; object = object->NextSiblingElement("Object")) {
    SPlaced& placed = objects[object->Attribute("Name")];
    std::sscanf(object->FirstChildElement("Pos")->GetText(), "%lf;%lf", &placed.x, &placed.y);
    std::sscanf(object->FirstChildElement("Size")->GetText(), "%lf;%lf", &placed.width, &placed.height);
    const TiXmlElement* resource = object->FirstChildElement("Resource");
    if (resource && std::string(object->Attribute("Type")) == "Sprite2D") placed.texture = files[resource->GetText()];
  }
  return objects;
}

std::string KitchenLayout(int kitchen, const char* suffix) {
  return ReadSourceFile(("Content/App/Gui/Kitchen" + std::to_string(kitchen) + suffix + ".2dl").c_str());
}

// No object a kitchen draws is a plain shape tinted into a flat box: the counter, wall,
// fittings, upgrades and order bubbles are each a picture of what they are, written by the
// content.
TEST(DemoFoodsContent, EveryKitchenObjectIsAPictureOfWhatItIs) {
  const std::set<std::string> kPlainShapes = {"Kitchen_Panel", "Food_Round", "Food_Long", "Food_Cup"};
  const std::map<std::string, std::vector<uint8_t>> written = WrittenTextures();
  std::vector<std::pair<std::string, std::string>> layouts = {
      {"HUD_RequestBubbles", ReadSourceFile("Content/App/Gui/HUD_RequestBubbles.2dl")}};
  for (int kitchen = 1; kitchen <= 5; ++kitchen) {
    for (const char* suffix : {"", "Props"})
      layouts.emplace_back("Kitchen" + std::to_string(kitchen) + suffix, KitchenLayout(kitchen, suffix));
  }
  for (const auto& [layout, text] : layouts) {
    for (const auto& [name, object] : LayoutObjects(text)) {
      if (object.texture.empty()) continue;
      EXPECT_EQ(kPlainShapes.count(object.texture), 0u) << layout << ": " << name << " is a bare " << object.texture;
      EXPECT_EQ(written.count(object.texture), 1u) << layout << ": " << name << " shows " << object.texture;
    }
  }
}

// What a picture covers, in parts of its side from its centre (-0.5..0.5, y up).
struct SCover {
  double left = 0.5, right = -0.5, bottom = 0.5, top = -0.5;
};

SCover Covered(const std::vector<uint8_t>& file) {
  int width = 0, height = 0;
  const std::vector<uint8_t> texels = ReadJpt(file, &width, &height);
  SCover cover;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (texels[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] <= 16) continue;
      cover.left = std::min(cover.left, double(x) / width - 0.5);
      cover.right = std::max(cover.right, double(x + 1) / width - 0.5);
      cover.top = std::max(cover.top, 0.5 - double(y) / height);
      cover.bottom = std::min(cover.bottom, 0.5 - double(y + 1) / height);
    }
  }
  return cover;
}

// The world rectangle an object's picture covers.
SCover Drawn(const SPlaced& object, const SCover& picture) {
  return {object.x + picture.left * object.width, object.x + picture.right * object.width,
          object.y + picture.bottom * object.height, object.y + picture.top * object.height};
}

// Every food a device takes lies within what the device's picture covers, drawn at the
// device's place; every dish is no wider than the plates it stands on.
TEST(DemoFoodsContent, FoodsSitOnTheirDevicesAndDishesOnTheirPlates) {
  const std::map<std::string, std::vector<uint8_t>> written = WrittenTextures();
  std::map<std::string, SPlaced> foods;
  std::vector<std::map<std::string, SPlaced>> dishes;
  for (const SArchiveFile& file : MakeDemoFoods()) {
    const std::string text(file.m_aData.begin(), file.m_aData.end());
    if (file.m_szPath == "App/Gui/Foods.2dl") foods = LayoutObjects(text);
    if (file.m_szPath.rfind("App/Gui/Dish_", 0) == 0) dishes.push_back(LayoutObjects(text));
  }
  auto cover = [&written](const SPlaced& object) { return Drawn(object, Covered(written.at(object.texture))); };
  for (int kitchen = 1; kitchen <= 5; ++kitchen) {
    const std::map<std::string, SPlaced> table = LayoutObjects(KitchenLayout(kitchen, ""));
    TiXmlDocument environment;
    environment.Parse(
        ReadSourceFile(("Content/App/Configs/Environment" + std::to_string(kitchen) + ".xml").c_str()).c_str());
    const TiXmlElement* root = environment.RootElement();
    for (const TiXmlElement* device = root->FirstChildElement("FoodTransformators")->FirstChildElement("Transformator");
         device; device = device->NextSiblingElement("Transformator")) {
      const SPlaced& place = table.at(device->Attribute("Object"));
      const SCover under = cover(place);
      for (const TiXmlElement* food = device->FirstChildElement("Accepts"); food;
           food = food->NextSiblingElement("Accepts")) {
        SPlaced on = foods.at(food->Attribute("Name"));
        on.x = place.x;
        on.y = place.y;
        const SCover drawn = cover(on);
        const double beyond = std::max(
            {under.left - drawn.left, drawn.right - under.right, under.bottom - drawn.bottom, drawn.top - under.top});
        EXPECT_LE(beyond, 0.0) << "kitchen " << kitchen << ": " << food->Attribute("Name") << " hangs off "
                               << device->Attribute("Object");
      }
    }
    for (const TiXmlElement* slot = root->FirstChildElement("DishSlots")->FirstChildElement("DishSlot"); slot;
         slot = slot->NextSiblingElement("DishSlot")) {
      const SCover plate = cover(table.at(slot->Attribute("Object")));
      for (const std::map<std::string, SPlaced>& dish : dishes) {
        double left = 1e9, right = -1e9;
        for (const auto& [name, food] : dish) {
          const SCover drawn = cover(food);
          left = std::min(left, drawn.left);
          right = std::max(right, drawn.right);
        }
        EXPECT_LE(right - left, plate.right - plate.left)
            << "kitchen " << kitchen << ": a dish of " << dish.begin()->first << " is wider than "
            << slot->Attribute("Object");
      }
    }
  }
}

}  // namespace
