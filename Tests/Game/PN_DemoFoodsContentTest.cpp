#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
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
