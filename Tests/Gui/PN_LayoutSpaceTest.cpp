/*
 * Checks layout-space helpers without drawing: ProjectToLayoutSpace, which maps virtual-screen
 * pointer coordinates onto the z = 0 plane through the current camera, IsPointInRect, the wrap
 * width, fit width and text source of CTextObjectNode, the glow of CSpriteObjectGlowNode, the
 * defaults of CSpriteLayoutObj and the first trigger of CTimer. SMenuCamera makes its camera
 * current for its lifetime and clears it on destruction, so each case that needs a camera builds
 * one and the camera-less test sees none.
 */
#include "Src/Gui/PN_LayoutSpace.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/World/CViewCamera.h"
#include "Platform/System/Rand.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Src/Gui/PN_Timer.h"
#include "Support/CaughtAssertions.h"

using namespace Pannato;

namespace {

const float kPi = 3.14159265f;

// The menu camera: from (0, 0, 2.405) at the origin, y up, a quarter turn of view.
struct SMenuCamera {
  explicit SMenuCamera(int32_t kind) : camera(0.01f, 1000.0f) {
    camera.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    // The aspect argument 1.0 is not what the tests use; they read GetAspect, which differs with
    // the projection kind.
    camera.SetProjection(kind, kPi / 4, 1.0f);
    SetCurrentCamera(&camera);
  }
  ~SMenuCamera() { SetCurrentCamera(nullptr); }
  CViewCamera camera;
};

}  // namespace

TEST(LayoutSpace, TheVirtualScreensCornerLiesOnTheLayoutPlaneAtTheEdgeOfView) {
  for (int32_t kind : {PROJECTION_STANDARD, PROJECTION_WIDE_SCREEN}) {
    SMenuCamera menu(kind);
    const float aspect = menu.camera.GetAspect();
    // (2304, 1792) lies 256 virtual units right of and above the centre (2048, 2048) and lands on
    // the edge of view: at distance 2.405 with a field of π/4 the half height is 2.405 × tan(π/8)
    // ≈ 0.99618, scaled by the aspect in x.
    const Vector4 corner = ProjectToLayoutSpace(2304, 1792);
    EXPECT_NEAR(corner.x, 0.99618f * aspect, 1e-4f) << kind;
    EXPECT_NEAR(corner.y, 0.99618f, 1e-4f) << kind;
    EXPECT_NEAR(corner.z, 0.0f, 1e-5f) << kind;
    const Vector4 centre = ProjectToLayoutSpace(2048, 2048);
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
  }
}

TEST(LayoutSpace, WithoutACameraThePointerIsTheOriginAndAsserts) {
  SCaughtAssertions caught;
  const Vector4 point = ProjectToLayoutSpace(2304, 1792);
  // Without a current camera the result is the origin and exactly one assertion message is caught.
  EXPECT_EQ(point.x + point.y + point.z, 0.0f);
  EXPECT_EQ(caught.messages.size(), 1u);
}

TEST(LayoutSpace, RectanglesCountTheirEdgesOnlyWhenAsked) {
  const struct {
    float x, y;
    bool withEdges, strict;
  } kCases[] = {
      {1.0f, 2.0f, true, true},     // centre
      {1.5f, 2.0f, true, false},    // right edge
      {0.5f, 2.25f, true, false},   // bottom-left corner
      {1.0f, 1.75f, true, false},   // bottom edge
      {1.51f, 2.0f, false, false},  // outside
      {1.0f, 2.3f, false, false},
  };
  // The rectangle is centred at (1, 2), 1 wide and 0.5 high, so its edges are x = 0.5 and 1.5 and
  // y = 1.75 and 2.25; with the last argument true points on them count, with false only strictly
  // inner ones do.
  for (const auto& c : kCases) {
    EXPECT_EQ(IsPointInRect(c.x, c.y, 1.0f, 2.0f, 1.0f, 0.5f, true), c.withEdges) << c.x << "," << c.y;
    EXPECT_EQ(IsPointInRect(c.x, c.y, 1.0f, 2.0f, 1.0f, 0.5f, false), c.strict) << c.x << "," << c.y;
  }
}

TEST(LayoutSpace, TextWrapWidthsTurnWorldUnitsIntoTheVirtualScreen) {
  Kestrom::SLayoutObject text(Kestrom::SLayoutObject::kText);
  text.m_fWrapWidth = 1.0f;
  text.m_bJustify = true;
  CTextObjectNode node("text");
  node.m_pObject = &text;
  const struct {
    int32_t kind;
    bool justify, layoutUnits;
    float width;
  } kCases[] = {
      {PROJECTION_WIDE_SCREEN, true, true, 144.0f},
      {PROJECTION_STANDARD, true, true, 192.0f},
      {PROJECTION_STANDARD, false, true, 65535.0f},
      {PROJECTION_STANDARD, true, false, 1.0f},
  };
  for (const auto& c : kCases) {
    SMenuCamera menu(c.kind);
    text.m_bJustify = c.justify;
    node.m_bWrapInLayoutUnits = c.layoutUnits;
    // One world unit of wrap width comes out as 192 with the standard projection and 144 with the
    // wide one; without justify the width is 65535, and with layout units off the raw 1.0 passes
    // through.
    EXPECT_NEAR(node.GetWrapWidth(), c.width, 1e-3f) << c.kind << c.justify;
  }
  text.m_bJustify = true;
  text.m_fWrapWidth = 70000.0f;
  node.m_bWrapInLayoutUnits = false;
  // A raw width of 70000 is capped at 65535.
  EXPECT_EQ(node.GetWrapWidth(), 65535.0f);
}

// A text that does not wrap shrinks to its wrap width, or to the width its owner gives it (a
// button's room between its ends), in the virtual screen.
TEST(LayoutSpace, TextFitWidthsTurnWorldUnitsIntoTheVirtualScreen) {
  Kestrom::SLayoutObject text(Kestrom::SLayoutObject::kText);
  text.m_fWrapWidth = 1.0f;
  CTextObjectNode node("text");
  node.m_pObject = &text;
  const struct {
    int32_t kind;
    bool justify;
    float given, width;
  } kCases[] = {
      {PROJECTION_STANDARD, false, 0.0f, 192.0f},  // the wrap width
      {PROJECTION_WIDE_SCREEN, false, 0.0f, 144.0f},
      {PROJECTION_STANDARD, true, 0.0f, 0.0f},    // wraps to its lines instead
      {PROJECTION_STANDARD, false, 0.5f, 96.0f},  // the owner's width wins
      {PROJECTION_STANDARD, true, 0.5f, 96.0f},
  };
  for (const auto& c : kCases) {
    SMenuCamera menu(c.kind);
    text.m_bJustify = c.justify;
    node.m_fFitWidth = c.given;
    // A text that is not justified fits to its converted wrap width, a justified one gets 0, and a
    // given m_fFitWidth overrides both: 0.5 gives 96, half of 192.
    EXPECT_NEAR(node.GetFitWidth(), c.width, 1e-3f) << c.kind << c.justify << c.given;
  }
}

TEST(LayoutSpace, TextsComeFromTheOverrideElseTheLiteral) {
  Kestrom::SLayoutObject text(Kestrom::SLayoutObject::kText);
  text.m_szText = "%s%n%d";
  CTextObjectNode node("text");
  // Without an object there is no text; the literal is returned as stored, "%s%n%d" included, the
  // override takes precedence, and a dictionary source with no dictionary gives null.
  EXPECT_EQ(node.GetText(), nullptr);
  node.m_pObject = &text;
  EXPECT_STREQ(node.GetText(), "%s%n%d");
  node.m_pTextOverride = "override";
  EXPECT_STREQ(node.GetText(), "override");
  node.m_pTextOverride = nullptr;
  text.m_nTextSource = Kestrom::SLayoutObject::kDictionaryText;
  EXPECT_EQ(node.GetText(), nullptr);  // no dictionary
}

TEST(LayoutSpace, GlowIntensityFallsAndRisesOverEachSecond) {
  CSpriteObjectGlowNode glow("glow", nullptr);
  // While m_bGlowing is false, UpdateGlow leaves the phase at 0.
  glow.UpdateGlow(0.25f);
  EXPECT_EQ(glow.m_fGlowPhase, 0.0f);  // not glowing
  glow.m_bGlowing = true;
  const struct {
    float step, phase, intensity;
  } kSteps[] = {{0.25f, 0.25f, 0.5f}, {0.25f, 0.5f, 0.0f}, {0.75f, 0.25f, 0.5f}, {-0.5f, 0.75f, 0.5f}};
  for (const auto& s : kSteps) {
    // The phase adds each step and wraps into [0, 1): 0.25, 0.5, then 0.5 + 0.75 → 0.25, then 0.25
    // − 0.5 → 0.75; the intensity is 0.5 at the quarter points and 0 at the half.
    glow.UpdateGlow(s.step);
    EXPECT_NEAR(glow.m_fGlowPhase, s.phase, 1e-6f);
    EXPECT_NEAR(glow.m_fGlowIntensity, s.intensity, 1e-6f);
  }
}

TEST(LayoutSpace, ASpriteWithoutObjectIsAFifthOfAUnitSquare) {
  CSpriteLayoutObj sprite("sprite", nullptr);
  // With no object the sprite is a 0.2 square and both object getters return null; SetObject then
  // takes position and size from the object.
  EXPECT_FLOAT_EQ(sprite.GetSpriteData().GetWidth(), 0.2f);
  EXPECT_FLOAT_EQ(sprite.GetSpriteData().GetHeight(), 0.2f);
  EXPECT_EQ(sprite.GetSpriteObject(), nullptr);
  EXPECT_EQ(sprite.GetTexAnimObject(), nullptr);
  Kestrom::SLayoutObject picture(Kestrom::SLayoutObject::kSprite);
  picture.m_fX = 0.5f, picture.m_fWidth = 0.3f, picture.m_fHeight = 0.1f;
  sprite.SetObject(&picture);
  EXPECT_EQ(sprite.GetSpriteObject(), &picture);
  EXPECT_EQ(sprite.GetPosition().x, 0.5f);
  EXPECT_EQ(sprite.GetSpriteData().GetWidth(), 0.3f);
}

TEST(Timer, TheFirstTriggerIsTheIntervalGiveOrTakeTheSpread) {
  Platform::SeedRand(7);
  // Rebuilds the first draw: interval 10 minus spread 2 plus 4 × (Rand & 0x7FFF) / 32767, which
  // lies in [8, 12].
  const float drawn = 10.0f + -2.0f + 4.0f * float(Platform::Rand() & 0x7FFF) / 32767.0f;
  // Reseeding with 7 before construction makes the timer draw that same number.
  Platform::SeedRand(7);
  const CTimer spread(nullptr, 10.0f, 2.0f);
  EXPECT_FLOAT_EQ(spread.GetNextTrigger(), drawn);
  EXPECT_GE(spread.GetNextTrigger(), 8.0f);
  EXPECT_LE(spread.GetNextTrigger(), 12.0f);
  EXPECT_FALSE(spread.IsRunning());
  const int next = Platform::Rand();
  Platform::SeedRand(7);
  Platform::Rand();
  const CTimer exact(nullptr, 10.0f, 0.0f);
  EXPECT_EQ(exact.GetNextTrigger(), 10.0f);
  // With zero spread the trigger is exactly 10 and nothing is drawn, so after reseeding and one
  // draw, the next Rand matches the value recorded earlier.
  EXPECT_EQ(Platform::Rand(), next);  // nothing drawn
}
