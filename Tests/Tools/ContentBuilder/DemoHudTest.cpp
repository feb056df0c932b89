/*
 * Checks the HUD content that MakeDemoHud writes. Every file holds at least four bytes. Pictures
 * ending in .jpt or .mpt must begin with their format's four-character tag, while models and
 * animations are only checked for size. Named paths, including one open and one closed sign
 * picture per language, must all be present.
 */
#include "Tools/ContentBuilder/Writers/DemoHud.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(DemoHud, WritesThePicturesTheSignsModelAndItsBanners) {
  std::set<std::string> paths;
  for (const SArchiveFile& file : MakeDemoHud()) {
    paths.insert(file.m_szPath);
    ASSERT_GE(file.m_aData.size(), 4u) << file.m_szPath;
    // Files with neither extension get no tag and skip the header check.
    const char* magic = file.m_szPath.ends_with(".jpt") ? "JPT " : file.m_szPath.ends_with(".mpt") ? "MPT " : nullptr;
    if (magic) {
      EXPECT_EQ(memcmp(file.m_aData.data(), magic, 4), 0) << file.m_szPath;
    }
  }
  for (const char* path : {"Textures/textbubble_corner.jpt", "Textures/textbubble_edge.jpt",
                           "Textures/textbubble_fill.jpt", "Textures/textbubble_star.jpt", "Textures/hud_clock.jpt",
                           "Textures/hud_hand_slow.jpt", "Textures/OpeningSignTex_OpenEn.jpt",
                           "Textures/OpeningSignTex_ClosedEn.jpt", "Textures/OpeningSignReplaceableTexture.mpt",
                           "Models/OpeningSign.bmo", "Animations/BannerIn.ban", "Animations/BannerOut.ban"}) {
    // A set holds each path once, so the count is 0 or 1 and this checks presence only.
    EXPECT_EQ(paths.count(path), 1u) << path;
  }
  // The sign speaks every language the game's worded pictures come in.
  for (const char* language : {"En", "De", "Fr", "Es", "It", "Nl", "Ru"}) {
    for (const char* kind : {"Open", "Closed"}) {
      const std::string path = std::string("Textures/OpeningSignTex_") + kind + language + ".jpt";
      EXPECT_EQ(paths.count(path), 1u) << path;
    }
  }
}

}  // namespace
