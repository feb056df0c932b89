/*
 * Tests how ApplyTextStyleToFont sets a font from a text layout object: its wrap width from the
 * object's width, its wrap flag and the current camera's projection, and its scale, line step,
 * alignments and colour. Both tests use a font with 40-unit lines, so sizes are read against 40.
 */
#include "Framework/Scene/ksSceneRoutines.h"

#include <gtest/gtest.h>

#include <memory>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/World/CViewCamera.h"
#include "Tests/Fulcra/Render/FontTestFonts.h"

using Kestrom::ApplyTextStyleToFont;
using Kestrom::SLayoutObject;

namespace {

// A font whose lines are 40 units high.
std::unique_ptr<CFont> LineHeight40Font() {
  return LoadFontFile(MadeFont(OldGlyphs(), SFontFile::kVersionLineHeight, 40));
}

}  // namespace

// A width of 1 gives 144 under 16:9 and 192 under 4:3, so the width is scaled by the projection's
// factor. With no current camera the 4:3 factor is used. With the flag clear, or a result of 65535
// or more, the wrap width is 65536: 65534/192 times 192 stays 65534, while 65535 becomes 65536.
TEST(TextStyle, WrapsAtTheObjectsWidthOnTheVirtualScreenOnlyWithItsWrapFlag) {
  const std::unique_ptr<CFont> font = LineHeight40Font();
  const struct {
    const char* what;
    int32_t kind;  // -1: no current camera
    bool wraps;
    float width, expected;
  } kCases[] = {
      {"16:9", PROJECTION_WIDE_SCREEN, true, 1.0f, 144},
      {"4:3", PROJECTION_STANDARD, true, 1.0f, 192},
      {"no camera takes 4:3", -1, true, 1.0f, 192},
      {"flag clear", PROJECTION_WIDE_SCREEN, false, 1.0f, 65536},
      {"just below the limit", PROJECTION_STANDARD, true, 65534 / 192.0f, 65534},
      {"at the limit", PROJECTION_STANDARD, true, 65535 / 192.0f, 65536},
      {"far beyond", PROJECTION_WIDE_SCREEN, true, 1000, 65536},
  };
  for (const auto& c : kCases) {
    CViewCamera camera(1, 100);
    // The camera is always set up but only made current when the case has a projection.
    camera.SetKindAspect(c.kind < 0 ? PROJECTION_STANDARD : c.kind, 1);
    SetCurrentCamera(c.kind < 0 ? nullptr : &camera);
    SLayoutObject text(SLayoutObject::kText);
    text.m_bJustify = c.wraps;
    text.m_fWrapWidth = c.width;
    ApplyTextStyleToFont(*font, text);
    EXPECT_NEAR(font->GetWrapWidth(), c.expected, 0.01f) << c.what;
  }
}

// Size 20 against the 40-unit line gives scale 0.5 and line step 20. kEnd maps to horizontal
// alignment 2 and kStart to vertical 0.
TEST(TextStyle, SizesAlignsAndColoursTheFontAsTheObjectSays) {
  const std::unique_ptr<CFont> font = LineHeight40Font();
  SLayoutObject text(SLayoutObject::kText);
  text.m_fFontSize = 20;
  text.m_nHorizAlign = SLayoutObject::kEnd;
  text.m_nVertAlign = SLayoutObject::kStart;
  // Each channel byte is divided by 128 and capped at 1: red 255 and green 128 give 1, blue 64
  // gives 0.5, alpha 32 gives 0.25.
  text.m_nColor = 0x20FF8040;  // alpha 32, red 255, green 128, blue 64
  ApplyTextStyleToFont(*font, text);
  EXPECT_FLOAT_EQ(font->GetScale(), 0.5f);
  EXPECT_FLOAT_EQ(font->GetLineStep(), 20);
  EXPECT_EQ(font->GetHorizontalAlignment(), 2);
  EXPECT_EQ(font->GetVerticalAlignment(), 0);
  const Vector4& colour = font->GetTopColor();
  EXPECT_FLOAT_EQ(colour.x, 1.0f);
  EXPECT_FLOAT_EQ(colour.y, 1.0f);
  EXPECT_FLOAT_EQ(colour.z, 0.5f);
  EXPECT_FLOAT_EQ(colour.w, 0.25f);
}
