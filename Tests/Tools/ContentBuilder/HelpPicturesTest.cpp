/*
 * Paints each help page's picture and checks it. The colours of what the page speaks of must each
 * cover enough texels, no two pages may be identical, and page 0 must be an opaque card without
 * the coin's colour. Food colours come from the DemoFoodColours catalogue.
 */
#include "Tools/ContentBuilder/Writers/HelpPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Tools/ContentBuilder/Writers/DemoFoods.h"

namespace {

struct SColour {
  std::string what;
  uint8_t rgb[3];
};

// The colour of a food of the catalogue, by its name.
SColour FoodColour(const std::string& name) {
  // Linear search by name. A missing name records a failure and returns black, so the remaining
  // checks still run.
  for (const SDemoFoodColour& food : DemoFoodColours()) {
    if (food.m_szName == name) return {food.m_szName, {food.m_aColour[0], food.m_aColour[1], food.m_aColour[2]}};
  }
  ADD_FAILURE() << "no food " << name;
  return {"", {0, 0, 0}};
}

// Counts texels whose red, green and blue each lie within 12 of the target; alpha is ignored. For
// target (250,210,40), (240,215,50) counts and (237,210,40) doesn't.
size_t TexelsNear(const SRgbaImage& image, const uint8_t (&rgb)[3]) {
  const int kNear = 12;
  size_t count = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    count += std::abs(image.rgba[i] - rgb[0]) <= kNear && std::abs(image.rgba[i + 1] - rgb[1]) <= kNear &&
             std::abs(image.rgba[i + 2] - rgb[2]) <= kNear;
  }
  return count;
}

// Each page's picture shows the things its page speaks of, in the game's own colours, each
// over a patch a player can see (not a placeholder of bands and dots).
TEST(HelpPictures, EachPageShowsWhatItTells) {
  const SColour skin = {"a customer's face", {245, 205, 170}}, star = {"the goal's star", {250, 210, 40}};
  const SColour grill = {"the grill", {45, 45, 50}}, plate = {"a plate", {250, 250, 250}},
                coin = {"a coin", {245, 195, 60}};
  const struct {
    int page;
    std::vector<SColour> shown;
  } kPages[] = {
      {1, {skin, FoodColour("BreadHamburger"), FoodColour("Ham"), star}},
      {2, {FoodColour("HamRaw"), grill, FoodColour("Ham"), FoodColour("Fries")}},
      {3, {plate, FoodColour("BreadHamburger"), FoodColour("Ham"), skin}},
      {4, {coin}},
  };
  const size_t kVisible = 60;  // texels
  std::vector<std::vector<uint8_t>> pages;
  for (const auto& page : kPages) {
    const SRgbaImage picture = PaintHelpPicture(page.page);
    // Every page picture is 256 by 128.
    ASSERT_EQ(picture.nWidth, 256);
    ASSERT_EQ(picture.nHeight, 128);
    for (const SColour& colour : page.shown)
      EXPECT_GE(TexelsNear(picture, colour.rgb), kVisible) << "page " << page.page << ": " << colour.what;
    // Each picture is compared with all earlier pages, so two identical pages fail.
    for (const std::vector<uint8_t>& other : pages) EXPECT_NE(picture.rgba, other) << "page " << page.page;
    pages.push_back(picture.rgba);
  }
  const SRgbaImage card = PaintHelpPicture(0);
  // Starts at index 3 and steps by 4 to visit only alpha.
  for (size_t i = 3; i < card.rgba.size(); i += 4) ASSERT_EQ(card.rgba[i], 255) << "an opaque card";
  EXPECT_EQ(TexelsNear(card, coin.rgb), 0u);
}

}  // namespace
