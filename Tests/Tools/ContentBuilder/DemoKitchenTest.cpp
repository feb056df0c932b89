#include "Tools/ContentBuilder/Writers/DemoKitchen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Tools/ContentBuilder/Writers/FacePictures.h"
#include "Tools/ContentBuilder/Writers/KitchenFittings.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"
#include "Tools/ContentBuilder/Writers/UpgradeIcons.h"

namespace {

TEST(DemoKitchen, WritesItsPicturesAsJptTexturesAndTheCoinAsASheet) {
  const std::vector<SArchiveFile> files = MakeDemoKitchen();
  EXPECT_EQ(files.size(), 20u + std::size(kUpgradeIconNames) + MakeKitchenFittings().size());
  for (const SArchiveFile& file : files) {
    EXPECT_EQ(file.m_szPath.rfind("Textures/", 0), 0u) << file.m_szPath;
    ASSERT_GE(file.m_aData.size(), 24u) << file.m_szPath;
    const bool sheet = file.m_szPath == "Textures/Kitchen_Coin.MPT";
    EXPECT_EQ(memcmp(file.m_aData.data(), sheet ? "MPT " : "JPT ", 4), 0) << file.m_szPath;
  }
}

// A level bought shows: each level's look differs from the one before, and a coffee button
// pressed from the idle one.
TEST(DemoKitchen, EachUpgradeLevelAndAPressedButtonLookDifferent) {
  for (int level = 1; level < 4; ++level) {
    EXPECT_NE(PaintSodaFountain(64, level).rgba, PaintSodaFountain(64, level - 1).rgba) << level;
    if (level > 1) {
      EXPECT_NE(PaintFoodBoard(64, "Fries", level).rgba, PaintFoodBoard(64, "Fries", level - 1).rgba) << level;
    }
  }
  for (const char* button : {"ButtonCoffeeBlack", "ButtonCoffeeWhite"})
    EXPECT_NE(PaintCoffeeButton(64, button, true).rgba, PaintCoffeeButton(64, button, false).rgba) << button;
}

// Each upgrade's picture has a shape of its own on a clear ground.
TEST(DemoKitchen, EveryUpgradeIconIsAShapeOfItsOwn) {
  std::vector<std::vector<uint8_t>> seen;
  for (const char* name : kUpgradeIconNames) {
    const SRgbaImage icon = PaintUpgradeIcon(64, name);
    ASSERT_EQ(icon.nWidth, 64) << name;
    size_t opaque = 0;
    for (size_t i = 3; i < icon.rgba.size(); i += 4) opaque += icon.rgba[i] == 255;
    EXPECT_GT(opaque, icon.rgba.size() / 4 / 8) << name << " shows something";
    EXPECT_LT(opaque, icon.rgba.size() / 4) << name << " leaves some ground clear";
    for (const std::vector<uint8_t>& other : seen) EXPECT_NE(icon.rgba, other) << name;
    seen.push_back(icon.rgba);
  }
  EXPECT_EQ(PaintUpgradeIcon(64, "Unknown").nWidth, 0);
}

TEST(DemoKitchen, ThePanelIsOpaqueWithALighterInside) {
  const SRgbaImage panel = PaintPanel(64);
  EXPECT_EQ(panel.At(32, 32)[0], 255);
  EXPECT_LT(panel.At(0, 0)[0], 255);
  EXPECT_EQ(panel.At(0, 0)[3], 255);
  EXPECT_EQ(panel.At(32, 32)[3], 255);
}

TEST(DemoKitchen, ShapesAreWhiteInsideAndClearAround) {
  for (EShape shape : {EShape::kRound, EShape::kLong, EShape::kCup, EShape::kGown}) {
    const SRgbaImage image = PaintShape(64, shape);
    const uint8_t* inside = image.At(32, 32);
    EXPECT_EQ(inside[0], 255) << int(shape);
    EXPECT_EQ(inside[3], 255) << int(shape);
    EXPECT_EQ(image.At(0, 0)[3], 0) << int(shape);
    EXPECT_EQ(image.At(63, 63)[3], 0) << int(shape);
  }
}

// The lowest dark texel of the face's lower half in the column: where the mouth crosses it.
int MouthRow(const SRgbaImage& face, int x) {
  for (int y = 63; y > 32; --y) {
    if (face.At(x, y)[3] > 128 && face.At(x, y)[0] < 100) return y;
  }
  return -1;
}

TEST(DemoKitchen, FacesSmileStayStraightOrFrown) {
  const int kMiddle = 32, kCorner = 20;
  const SRgbaImage happy = PaintFace(64, 1), idle = PaintFace(64, 2), angry = PaintFace(64, 3);
  EXPECT_GT(MouthRow(happy, kMiddle), MouthRow(happy, kCorner));  // rows count downwards
  EXPECT_EQ(MouthRow(idle, kMiddle), MouthRow(idle, kCorner));
  EXPECT_LT(MouthRow(angry, kMiddle), MouthRow(angry, kCorner));
}

// Whether nothing of the picture reaches its border: the drawing has room around it.
bool ClearAtTheBorder(const SRgbaImage& image) {
  for (int i = 0; i < image.nWidth; ++i) {
    if (image.At(i, 0)[3] > 8 || image.At(i, image.nHeight - 1)[3] > 8 || image.At(0, i)[3] > 8 ||
        image.At(image.nWidth - 1, i)[3] > 8)
      return false;
  }
  return true;
}

// Faces, cooks and what customers wear stand clear of their pictures' borders, with smooth
// edges (some texels part covered) rather than steps.
TEST(DemoKitchen, PeopleHaveRoomAndSmoothEdges) {
  const uint8_t skin[3] = {200, 150, 110}, ring[3] = {250, 200, 40};
  std::vector<std::pair<std::string, SRgbaImage>> pictures = {{"happy", PaintFace(64, 1)},
                                                              {"cook", PaintCook(64, skin, false, ring)},
                                                              {"chosen cook", PaintCook(64, skin, true, ring)}};
  for (int part = 0; part <= int(ECustomerPart::kGlasses); ++part) {
    pictures.emplace_back("part " + std::to_string(part), PaintCustomerPart(64, ECustomerPart(part)));
  }
  for (const auto& [name, image] : pictures) {
    EXPECT_TRUE(ClearAtTheBorder(image)) << name;
    int soft = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) soft += image.rgba[i] > 30 && image.rgba[i] < 225;
    EXPECT_GT(soft, 20) << name;
  }
}

// The pointer is the classic arrow: its tip, the spot it clicks, is its top-left point; the
// arrow lies below it, between its straight left side and its right side at 45 degrees.
TEST(DemoKitchen, ThePointersTipIsItsTopLeftPoint) {
  const int kSize = 32, kTip = 5;
  const uint8_t white[3] = {250, 250, 250};
  const SRgbaImage arrow = PaintArrow(kSize, white, kTip);
  EXPECT_GT(arrow.At(kTip, 0)[3], 100) << "the tip";
  int lowest = 0, widest = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (arrow.At(x, y)[3] < 128) continue;
      EXPECT_GE(x, kTip) << x << ", " << y << ": left of the tip";
      EXPECT_LE(x - kTip, y + 1) << x << ", " << y << ": above the right side";
      lowest = std::max(lowest, y);
      widest = std::max(widest, x - kTip);
    }
  }
  EXPECT_GT(lowest, kSize * 3 / 4) << "a long arrow";
  EXPECT_GT(widest, kSize / 3);
  EXPECT_LT(widest, lowest * 2 / 3) << "taller than wide";
}

// Row 0 is the top: the head is wide near it, the shaft narrow below, clear around both.
TEST(DemoKitchen, TheTutorialArrowPointsUp) {
  const SRgbaImage arrow = PaintArrow(64);
  EXPECT_EQ(arrow.At(32, 16)[3], 255) << "the head";
  EXPECT_EQ(arrow.At(32, 56)[3], 255) << "the shaft";
  EXPECT_EQ(arrow.At(12, 30)[3], 255) << "the head's width";
  EXPECT_EQ(arrow.At(12, 56)[3], 0) << "beside the shaft";
  EXPECT_EQ(arrow.At(2, 2)[3], 0);
  EXPECT_GT(arrow.At(32, 16)[0], arrow.At(32, 16)[1]) << "red";
}

}  // namespace
