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
#include "Tools/ContentBuilder/Writers/FoodPicture.h"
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

// The mean difference of two pictures' bytes.
double Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / double(std::max<size_t>(a.size(), 1));
}

// Every food of the catalogue, and no other, has a picture: a shape on a clear ground that
// differs from every other food's.
TEST(DemoFoodsContent, EveryFoodOfTheCatalogueHasAPictureOfItsOwn) {
  std::map<std::string, std::vector<uint8_t>> pictures;
  for (const SArchiveFile& file : MakeDemoFoods()) {
    if (file.m_szPath.rfind("Textures/Food_", 0) != 0) continue;
    int width = 0, height = 0;
    const std::string name = file.m_szPath.substr(14, file.m_szPath.size() - 14 - 4);
    pictures[name] = ReadJpt(file.m_aData, &width, &height);
    EXPECT_EQ(width, kPictureSize) << name;
    EXPECT_EQ(height, kPictureSize) << name;
  }
  TiXmlDocument document;
  std::set<std::string> foods;
  for (const TiXmlElement* food = Catalogue(document, "Ingredients")->FirstChildElement("Ingredient"); food;
       food = food->NextSiblingElement("Ingredient")) {
    foods.insert(food->Attribute("Name"));
  }
  std::set<std::string> drawn;
  for (const auto& [name, texels] : pictures) drawn.insert(name);
  EXPECT_EQ(drawn, foods);
  for (const auto& [name, texels] : pictures) {
    ASSERT_EQ(texels.size(), size_t(kPictureSize * kPictureSize * 4)) << name;
    EXPECT_LT(texels[3], 16) << name << ": the corner is clear";
    EXPECT_GT(texels[(size_t(kPictureSize / 2) * kPictureSize + kPictureSize / 2) * 4 + 3], 240) << name;
    for (const auto& [other, otherTexels] : pictures) {
      if (other < name) {
        EXPECT_GT(Difference(texels, otherTexels), 2.0) << name << " looks like " << other;
      }
    }
  }
}

// Each initial is a letter of its own, drawn over the shape's middle.
TEST(DemoFoodsContent, EachInitialMarksThePicture) {
  const uint8_t colour[3] = {200, 120, 60};
  std::vector<std::vector<uint8_t>> letters;
  for (char initial = 'A'; initial <= 'Z'; ++initial) {
    if (initial == 'J' || initial == 'Q') continue;  // their tails hang below the line
    letters.push_back(PaintFood(kPictureSize, EFoodShape::kDisc, colour, initial).rgba);
    for (size_t other = 0; other + 1 < letters.size(); ++other) {
      EXPECT_NE(letters[other], letters.back()) << char('A' + other) << " and " << initial;
    }
  }
  EXPECT_EQ(PaintFood(kPictureSize, EFoodShape::kDisc, colour, 'a').rgba, letters[0]) << "capitals either way";
  // The stroke of an "I" in the middle quarter: light on a dark food, dark on a light one.
  const uint8_t darkColour[3] = {60, 30, 20}, lightColour[3] = {240, 230, 200};
  const auto middleReds = [](const SRgbaImage& image) {
    std::vector<uint8_t> reds;
    for (int y = 3 * kPictureSize / 8; y < 5 * kPictureSize / 8; ++y) {
      for (int x = 3 * kPictureSize / 8; x < 5 * kPictureSize / 8; ++x) reds.push_back(image.At(x, y)[0]);
    }
    return reds;
  };
  const std::vector<uint8_t> onDark = middleReds(PaintFood(kPictureSize, EFoodShape::kDisc, darkColour, 'I'));
  const std::vector<uint8_t> onLight = middleReds(PaintFood(kPictureSize, EFoodShape::kDisc, lightColour, 'I'));
  EXPECT_GT(*std::max_element(onDark.begin(), onDark.end()), 200);
  EXPECT_LT(*std::min_element(onLight.begin(), onLight.end()), 80);
}

// Every capital but the two with tails stands wholly on its food, whatever the outline: in a
// bowl's low body, in a glass's cup above its stem, between a star's arms. (Its ink is where
// the picture differs from the same food with no letter.)
TEST(DemoFoodsContent, EveryInitialStandsOnItsFood) {
  const uint8_t colour[3] = {200, 120, 60};
  const int kInk = 40, kOnFood = 200;
  for (EFoodShape shape : {EFoodShape::kDisc, EFoodShape::kBun, EFoodShape::kCapsule, EFoodShape::kOval, EFoodShape::kSlab,
                           EFoodShape::kTriangle, EFoodShape::kCup, EFoodShape::kGlass, EFoodShape::kBowl, EFoodShape::kDrop,
                           EFoodShape::kFish, EFoodShape::kStar, EFoodShape::kButton}) {
    const SRgbaImage plain = PaintFood(kPictureSize, shape, colour, ' ');
    for (char initial = 'A'; initial <= 'Z'; ++initial) {
      if (initial == 'J' || initial == 'Q') continue;  // their tails hang below the line
      const SRgbaImage lettered = PaintFood(kPictureSize, shape, colour, initial);
      int inked = 0, offFood = 0;
      for (size_t i = 0; i < plain.rgba.size(); i += 4) {
        if (std::abs(lettered.rgba[i] - plain.rgba[i]) <= kInk) continue;
        ++inked;
        offFood += plain.rgba[i + 3] < kOnFood;
      }
      EXPECT_GT(inked, 0) << int(shape) << " " << initial;
      EXPECT_EQ(offFood, 0) << "shape " << int(shape) << ": " << initial << " leaves its food";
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
      const double distance = std::hypot(food.m_aColour[0] - ground[0], food.m_aColour[1] - ground[1], food.m_aColour[2] - ground[2]);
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
      const TiXmlElement* folder = document.RootElement()->FirstChildElement("Resources")->FirstChildElement("Directory");
      int pictures = 0;
      for (const TiXmlElement* texture = folder->FirstChildElement("TextureJpt"); texture; texture = texture->NextSiblingElement("TextureJpt")) {
        const std::string file = texture->Attribute("FileName");
        if (file.rfind("Crate_", 0) != 0 && file.rfind("Upgrade_", 0) != 0 && file.rfind("Food_", 0) != 0) continue;
        EXPECT_EQ(written.count("Textures/" + file + ".jpt"), 1u) << path << ": " << file;
        ++pictures;
      }
      EXPECT_GE(pictures, 7) << path << " names its crates, or its places' pictures";
    }
  }
}
