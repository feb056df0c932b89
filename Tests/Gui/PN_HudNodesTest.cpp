// The HUD's score, clock, progress bar, opening sign and wheel on the demo HUD layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksLanguages.h"
#include "Framework/Scene/ksAnimatedNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Fulcra/World/CAnimController.h"
#include "Src/Gui/PN_GuiClock.h"
#include "Src/Gui/PN_GuiLevelProgress.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScore.h"
#include "Src/Gui/PN_GuiWheel.h"
#include "Src/Gui/PN_HudSprite.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_OpeningSign.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Tests/Gui/HudFixture.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

// Converts degrees to radians as pi/180, so that the expected hand angles can be written in
// degrees.
const float kDegree = 3.14159265f / 180;

// The direction the hand's picture points to: its up axis on screen.
void ExpectPointing(const Kestrom::CSprite3DNode& hand, float degreesClockwise, const char* which) {
  // A hand turned d degrees clockwise has the up axis (sin d, cos d). At 90 the axis is (1, 0),
  // pointing right, and at 0 it is (0, 1), pointing straight up.
  EXPECT_NEAR(hand.m_Up.x, std::sin(degreesClockwise * kDegree), 1e-5f) << which << " " << degreesClockwise;
  EXPECT_NEAR(hand.m_Up.y, std::cos(degreesClockwise * kDegree), 1e-5f) << which << " " << degreesClockwise;
}

}  // namespace

TEST(GuiScore, ShowsTheWholeDollarsWithinTheIntRange) {
  CHudFixture fixture;
  CGuiScore score;
  score.Create();
  const struct {
    float value;
    const char* text;
  } kCases[] = {
      {12.7f, "$12"},
      {-5.2f, "$-5"},
      {0.0f, "$0"},
      {1e12f, "$2147483647"},
      {-1e12f, "$-2147483648"},
      {std::numeric_limits<float>::quiet_NaN(), "$0"},
      {std::numeric_limits<float>::infinity(), "$2147483647"},
  };
  for (const auto& c : kCases) {
    score.m_fScore = c.value;
    EXPECT_STREQ(score.FormatText(), c.text) << c.value;
  }
  // Reset zeroes the stored score.
  score.Reset();
  EXPECT_EQ(score.m_fScore, 0.0f);
}

TEST(GuiClock, TheHandsTurnClockwiseOverTheDayAndItsTwelfths) {
  CHudFixture fixture;
  CGuiClock clock;
  clock.Create();
  // The clock takes the "system" font and places itself at the HUD layout's root/time/dummy
  // object.
  EXPECT_EQ(clock.GetFont(), LoadedFont("system"));
  EXPECT_STREQ(clock.GetDummy()->m_szName.GetText(), "root/time/dummy");
  const struct {
    float progress, slow, fast;
  } kCases[] = {{0.1f, 36, 72}, {1.0f / 12, 30, 0}, {0.25f, 90, 0}, {0.5f, 180, 0}, {0.0f, 0, 0}, {-0.05f, -18, 144}};
  for (const auto& c : kCases) {
    clock.m_fProgress = c.progress;
    clock.UpdateArrows();
    ExpectPointing(*clock.GetSlowHand(), c.slow, "slow");
    ExpectPointing(*clock.GetFastHand(), c.fast, "fast");
  }
  // Reset sets the progress back to 0, and only the slow hand is checked for pointing straight up
  // again.
  clock.Reset();
  EXPECT_EQ(clock.m_fProgress, 0.0f);
  ExpectPointing(*clock.GetSlowHand(), 0, "slow");
}

TEST(SpriteFill, ShowsTheLeftShareOfTheTemplate) {
  SLayoutObject bar(SLayoutObject::kSprite);
  bar.m_fX = 0.0f;
  bar.m_fY = 0.3f;
  bar.m_fWidth = 0.8f;
  bar.m_fHeight = 0.1f;
  // The fraction is capped at 1. The width is fraction x 0.8, and the node is moved so that its
  // left edge stays at the template's edge, 0.0 - 0.4. Tracing 0.25: width 0.2, then x = -0.4 +
  // 0.1 = -0.3. Tracing 1.5: it caps to 1, so the width is 0.8 and x is 0. U runs from 0 to the
  // fraction on corners 1 and 2, while v stays 0, 0, 1, 1.
  const struct {
    float fraction;
    bool shown;
    float width, x, u;
  } kCases[] = {{0.5f, true, 0.4f, -0.2f, 0.5f},
                {1.5f, true, 0.8f, 0.0f, 1.0f},
                {0.25f, true, 0.2f, -0.3f, 0.25f},
                {0.0f, false, 0.2f, -0.3f, 0.25f},
                {-1.0f, false, 0.2f, -0.3f, 0.25f}};
  Kestrom::CSprite3DNode node("bar");
  node.SetPosition({0.0f, 0.3f, 0, 0});
  // The cases run in order on a single node. A fraction of 0 or below only hides the node, so the
  // last two cases expect the width, x and u that the 0.25 case left behind. Reordering kCases
  // would break them.
  for (const auto& c : kCases) {
    SetSpriteFill(node, bar, c.fraction);
    const Kestrom::CSpriteData& sprite = node.GetSpriteData();
    EXPECT_EQ((node.m_nFlags & Kestrom::SCENE_NODE_SHOWN) != 0, c.shown) << c.fraction;
    EXPECT_NEAR(sprite.GetWidth(), c.width, 1e-6f) << c.fraction;
    EXPECT_NEAR(sprite.GetHeight(), 0.1f, 1e-6f) << c.fraction;
    EXPECT_NEAR(node.GetPosition().x, c.x, 1e-6f) << c.fraction;
    EXPECT_NEAR(node.GetPosition().y, 0.3f, 1e-6f) << c.fraction;
    const float us[4] = {0, c.u, c.u, 0}, vs[4] = {0, 0, 1, 1};
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_NEAR(sprite.GetUV(corner).u, us[corner], 1e-6f) << c.fraction << " " << corner;
      EXPECT_EQ(sprite.GetUV(corner).v, vs[corner]) << c.fraction << " " << corner;
    }
  }
}

// The bar is placed where its full length is centred each time before it is filled.
TEST(SpriteFill, KeepingTheShownFlagMeasuresFromTheNodesOwnCentre) {
  SLayoutObject bar(SLayoutObject::kSprite);
  bar.m_fX = 5.0f;  // not where the node stands
  bar.m_fWidth = 0.8f;
  bar.m_fHeight = 0.1f;
  const struct {
    float fraction;
    bool shownBefore;
    float width, x;
  } kCases[] = {
      {0.5f, false, 0.4f, 0.8f}, {0.25f, true, 0.2f, 0.7f}, {0.0f, true, 0.2f, 1.0f}, {2.0f, false, 0.8f, 1.0f}};
  Kestrom::CSprite3DNode node("bar");
  for (const auto& c : kCases) {
    // The position is reset every case because the call moves the node, and the next case must
    // start from the same centre.
    node.SetPosition({1.0f, 0.3f, 0, 0});
    node.m_nFlags = c.shownBefore ? uint32_t(Kestrom::SCENE_NODE_SHOWN) : 0u;
    SetSpriteFillKeepVisible(node, bar, c.fraction);
    // The flag comes out as it was set, so this call never shows or hides the bar.
    EXPECT_EQ((node.m_nFlags & Kestrom::SCENE_NODE_SHOWN) != 0, c.shownBefore) << c.fraction;
    EXPECT_NEAR(node.GetSpriteData().GetWidth(), c.width, 1e-6f) << c.fraction;
    EXPECT_NEAR(node.GetPosition().x, c.x, 1e-6f) << c.fraction;
  }
}

class LevelProgress : public ::testing::Test {
 protected:
  LevelProgress() { m_Progress.Create(); }
  // Feed goes through UpdateProgress, the path on which the plays and effects fire. SetFills, used
  // by the fill test, only sizes the bars.
  void Feed(float progress) {
    m_Progress.m_fProgress = progress;
    m_Progress.UpdateProgress();
  }
  // Gives the shown width as a share of the template's full width.
  float Fill(const CSpriteLayoutObj& bar) { return bar.GetSpriteData().GetWidth() / bar.GetSpriteObject()->m_fWidth; }

  // Being declared first, the fixture is built before the progress nodes and destroyed after them.
  CHudFixture m_Fixture;
  CGuiLevelProgress m_Progress;
};

TEST_F(LevelProgress, TheBarsFillToTheGoalAndBeyondIt) {
  const struct {
    float progress, minFill, overFill;
  } kCases[] = {{0, 0.05f, 0.05f}, {0.5f, 0.5f, 0.05f}, {1.0f, 1.0f, 0.05f}, {1.25f, 1.0f, 0.5f}, {2.0f, 1.0f, 1.0f}};
  for (const auto& c : kCases) {
    m_Progress.m_fProgress = c.progress;
    m_Progress.SetFills();
    EXPECT_NEAR(Fill(*m_Progress.GetMinBar()), c.minFill, 1e-6f) << c.progress;
    EXPECT_NEAR(Fill(*m_Progress.GetOverBar()), c.overFill, 1e-6f) << c.progress;
  }
}

TEST_F(LevelProgress, TheGoalAndTheStarFireOnceUntilReset) {
  // Play 46 fires when 1.0 is first reached, and 0.99 does not fire it. Play 44 and the star
  // effect fired only once 1.5 had been fed.
  Feed(0.99f);
  EXPECT_EQ(m_Fixture.Plays(46), 0);
  Feed(1.0f);
  EXPECT_EQ(m_Fixture.Plays(46), 1);
  EXPECT_EQ(m_Fixture.Plays(44), 0);
  Feed(1.5f);
  EXPECT_EQ(m_Fixture.Plays(44), 1);
  ASSERT_EQ(m_Fixture.m_Effects.m_aPlayed.size(), 1u);
  EXPECT_EQ(m_Fixture.m_Effects.m_aPlayed[0].instance, CGuiLevelProgress::kStarEffect);
  // The effect is placed at the star sprite's layout x and y.
  const Vector4 star = m_Fixture.m_Effects.m_aPlayed[0].position;
  const SLayoutObject& object = *m_Progress.GetStar()->GetSpriteObject();
  EXPECT_EQ(star.x, object.m_fX);
  EXPECT_EQ(star.y, object.m_fY);
  // Both plays latch. Dropping back to 0.5 and rising past the goal again repeats neither of them,
  // nor the effect.
  for (float p : {0.5f, 1.2f, 1.6f}) Feed(p);
  EXPECT_EQ(m_Fixture.Plays(46), 1);
  EXPECT_EQ(m_Fixture.Plays(44), 1);
  EXPECT_EQ(m_Fixture.m_Effects.m_aPlayed.size(), 1u);
  // Reset zeroes the progress and re-arms both plays, so feeding 1.5 raises each count to 2.
  m_Progress.Reset();
  EXPECT_EQ(m_Progress.m_fProgress, 0.0f);
  Feed(1.5f);
  EXPECT_EQ(m_Fixture.Plays(46), 2);
  EXPECT_EQ(m_Fixture.Plays(44), 2);
}

TEST_F(LevelProgress, WithoutAnEffectPlayerTheStarStillSounds) {
  // With no effect player, feeding 1.5 still records play 44, as the test's expectation shows.
  CContext::Get()->m_pEffectPlayer = nullptr;
  Feed(1.5f);
  EXPECT_EQ(m_Fixture.Plays(44), 1);
}

class OpeningSign : public ::testing::Test {
 protected:
  OpeningSign() {
    m_Sign.Create();
    // Every test starts from a created sign that has then been Reset.
    m_Sign.Reset();
  }
  Kestrom::CAnimatedNode& Node() { return *m_Sign.GetModelNode(); }

  CHudFixture m_Fixture;
  COpeningSign m_Sign;
};

TEST_F(OpeningSign, OnlyTheOpenSignPlaysItsSound) {
  // Show(true) is the closed side: no open sound, GetClosed is 1, and the closed picture is shown.
  m_Sign.Show(true);
  EXPECT_EQ(m_Fixture.Plays(COpeningSign::kOpenSound), 0);
  EXPECT_EQ(m_Sign.GetClosed(), 1);
  EXPECT_EQ(ResolveTexture(m_Sign.GetReplaceableTexture()), ResidentJptTexture("OpeningSignTex_ClosedEn"));
  // Show(false) opens the sign. The open sound plays once, the open picture is shown, and the
  // model starts playing the banner-in track.
  m_Sign.Show(false);
  EXPECT_EQ(m_Fixture.Plays(COpeningSign::kOpenSound), 1);
  EXPECT_EQ(m_Sign.GetClosed(), 0);
  EXPECT_EQ(ResolveTexture(m_Sign.GetReplaceableTexture()), ResidentJptTexture("OpeningSignTex_OpenEn"));
  EXPECT_EQ(m_Sign.GetPhase(), COpeningSign::kBannerIn);
  EXPECT_TRUE(Node().IsPlaying());
}

// Each language's sign shows the pictures its row names ("ca" the French, "jp" the English).
TEST(OpeningSignLanguages, EachLanguageShowsItsOwnPictures) {
  CHudFixture fixture;
  // The language index is global, so it is saved here and restored at the end. The loop holds only
  // EXPECTs, which do not abort the test, so the restore always runs.
  const int32_t saved = g_nLanguageIndex;
  for (int32_t language = 0; language < Kestrom::kLanguageCount; ++language) {
    g_nLanguageIndex = language;
    // The picture suffix is the language row's m_szPictures, spelled capital-first.
    const std::string pictures =
        Kestrom::SpellPictureCode(Kestrom::kLanguages[language].m_szPictures, Kestrom::ESpelling::kCapitalFirst);
    COpeningSign sign;
    sign.Create();
    for (const bool closed : {true, false}) {
      // The same sign shows its closed side and then its open side, each resolving to its own
      // picture.
      sign.Show(closed);
      const std::string picture = std::string("OpeningSignTex_") + (closed ? "Closed" : "Open") + pictures;
      EXPECT_EQ(ResolveTexture(sign.GetReplaceableTexture()), ResidentJptTexture(picture.c_str()))
          << Kestrom::kLanguages[language].m_szCode << " " << picture;
    }
  }
  g_nLanguageIndex = saved;
}

TEST_F(OpeningSign, ProgressRunsThroughBothBanners) {
  m_Sign.Show(true);
  // Progress 0 to 0.5 maps onto the banner-in track. A progress of 0.25 therefore puts that track
  // at 0.5.
  m_Sign.SetProgress(0.25f);
  EXPECT_NEAR(Node().GetTrackPosition(COpeningSign::kBannerIn), 0.5f, 1e-5f);
  m_Sign.SetProgress(0.5f);
  EXPECT_NEAR(m_Sign.GetProgress(), 0.5f, 1e-5f);
  // Once the banner-out is started, progress 0.5 to 1 maps onto its track, so 0.75 puts it at 0.5.
  // GetProgress reads back the value that was set.
  m_Sign.StartBannerOut();
  m_Sign.SetProgress(0.75f);
  EXPECT_NEAR(Node().GetTrackPosition(COpeningSign::kBannerOut), 0.5f, 1e-5f);
  EXPECT_NEAR(m_Sign.GetProgress(), 0.75f, 1e-5f);
}

TEST_F(OpeningSign, TheBannerInGoesOnToTheBannerOutWhoseEndHidesTheSign) {
  m_Sign.Show(false);
  // Opening the sign sets both low flag bits.
  EXPECT_EQ(m_Sign.m_nFlags & 3u, 3u);
  m_Sign.Update();
  EXPECT_EQ(m_Sign.GetPhase(), COpeningSign::kBannerIn);
  // When the banner-in track is at its end, Update switches to banner-out. It leaves the node
  // shown, pauses the banner-in controller and reports progress 0.5.
  Node().SetTrackPosition(COpeningSign::kBannerIn, 1.0f);
  m_Sign.Update();
  EXPECT_EQ(m_Sign.GetPhase(), COpeningSign::kBannerOut);
  EXPECT_TRUE(m_Sign.m_nFlags & Kestrom::SCENE_NODE_SHOWN);
  EXPECT_TRUE(Node().GetController(COpeningSign::kBannerIn)->m_bPaused);  // held: it adds nothing
  EXPECT_NEAR(m_Sign.GetProgress(), 0.5f, 1e-5f);
  // When the banner-out track ends, Update clears both low flag bits.
  Node().SetTrackPosition(COpeningSign::kBannerOut, 1.0f);
  m_Sign.Update();
  EXPECT_EQ(m_Sign.m_nFlags & 3u, 0u);
  // Hidden, it no longer follows its tracks.
  m_Sign.StartBannerIn();
  Node().SetTrackPosition(COpeningSign::kBannerIn, 1.0f);
  // Hidden, Update no longer follows the tracks, so a finished banner-in leaves the phase
  // unchanged.
  m_Sign.Update();
  EXPECT_EQ(m_Sign.GetPhase(), COpeningSign::kBannerIn);
}

TEST_F(OpeningSign, GoingClearsTheRedirect) {
  TextureRecord* replaceable = nullptr;
  {
    COpeningSign sign;
    sign.Create();
    sign.Show(true);
    replaceable = sign.GetReplaceableTexture();
    // While the sign lives, the replaceable texture resolves to another texture.
    EXPECT_NE(ResolveTexture(replaceable), replaceable);
  }
  // After the sign is destroyed, the replaceable texture resolves to itself.
  EXPECT_EQ(ResolveTexture(replaceable), replaceable);
}

// The game's list, loose and packed: the HUD with every object its nodes look for, the
// sign's model, banners and pictures, and the bubbles' pictures.
TEST(HudResources, TheGamesListMakesTheHudAndTheSign) {
  // Each pass mounts fresh content and builds a fresh resource set, so the packed pass cannot
  // reuse what the loose pass loaded.
  for (bool packed : {false, true}) {
    CVfsFolder folder;
    MountDemoContent(folder, packed);
    TestSupport::CFrameworkResources resources;
    resources.LoadList("App/Configs/Pannato_Resources.xml");
    Kestrom::CResourceManager& manager = resources.Manager();
    Kestrom::CResourceLayout2D* hud = Kestrom::GetLayout2DResource(&manager, "HUD");
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->IsLoaded());
    for (const char* name :
         {"root/score0", "root/score/scoreTex", "root/score/scoreDummy", "root/time/Base Clock", "root/time/dummy",
          "root/time/SlowArrow", "root/time/FastArrow", "root/progress/hudProgress", "root/progress/hudProgressA",
          "root/progress/hudProgressB", "root/progress/hudprogressStar"}) {
      const SLayoutObject* object = hud->GetLayout()->Find(name);
      ASSERT_NE(object, nullptr) << name;
      // Only sprites need a texture, and every other kind passes this check.
      EXPECT_TRUE(object->m_nKind != SLayoutObject::kSprite || object->m_pTexture) << name;
      // Each object's horizontal reach, |x| + width/2, must stay under 1.3. An object at x 1.0
      // with width 0.6 would reach exactly 1.3 and fail.
      EXPECT_LT(std::fabs(object->m_fX) + object->m_fWidth / 2, 1.3f) << name;
    }
    EXPECT_NE(hud->GetLayout()->Find("root/score0")->m_pFont, nullptr);
    const std::pair<const char*, const char*> kSign[] = {{"Model", "OpeningSign"},
                                                         {"Anim", "BannerIn"},
                                                         {"Anim", "BannerOut"},
                                                         {"Texture", "OpeningSignReplaceableTexture"},
                                                         {"TextureJpt", "textbubble_star"}};
    for (const auto& [type, name] : kSign) {
      const Kestrom::CResourceBase* resource = manager.GetResource(type, name);
      ASSERT_NE(resource, nullptr) << name;
      EXPECT_TRUE(resource->IsLoaded()) << name;
    }
    for (const char* code : Kestrom::kPictureCodes) {
      for (const char* side : {"Open", "Closed"}) {
        // The parentheses make side + the std::string the first sum. Writing "OpeningSignTex_" +
        // side would add two pointers, which does not compile.
        const std::string name =
            "OpeningSignTex_" + (side + Kestrom::SpellPictureCode(code, Kestrom::ESpelling::kCapitalFirst));
        const Kestrom::CResourceBase* resource = manager.GetResource("TextureJpt", name.c_str());
        ASSERT_NE(resource, nullptr) << name;
        EXPECT_TRUE(resource->IsLoaded()) << name;
      }
    }
  }
}

TEST(HudResourcesDeathTest, WhatIsMissingOrOfTheWrongKindIsFatal) {
  CHudFixture fixture;
  const Kestrom::CLayout2D& hud = LoadedLayout("HUD");
  // Each failed lookup must exit with code 1. Its message must name the source file that reports
  // it, with a line number in parentheses.
  EXPECT_EXIT(FindLayoutObject(hud, "root/none"), ::testing::ExitedWithCode(1),
              "(^|/)PN_GuiResources\\.cpp\\([0-9]+\\): No layout object \"root/none\"");
  // The dummy object exists but is not a sprite, so MakeHudSprite refuses it.
  EXPECT_EXIT(MakeHudSprite(hud, "root/score/scoreDummy", "dummy"), ::testing::ExitedWithCode(1),
              "(^|/)PN_HudSprite\\.cpp\\([0-9]+\\): Layout object \"root/score/scoreDummy\" is no sprite");
  EXPECT_EXIT(LoadedLayout("Nowhere"), ::testing::ExitedWithCode(1), "No Layout2D resource \"Nowhere\"");
}

TEST(GuiWheel, HoldsTenLayoutNodesAndGoesWithItsScene) {
  CHudFixture fixture;
  auto* wheel = new CGuiWheel;
  wheel->CreateLayoutNodes();
  // CreateLayoutNodes gives the wheel ten nodes, each carrying the same name.
  ASSERT_EQ(wheel->GetNodeCount(), 10u);
  for (uint32_t i = 0; i < 10; ++i) EXPECT_STREQ(wheel->GetNode(i)->m_szName.GetText(), "gui wheel layoutnode");
  EXPECT_STREQ(wheel->m_szName.GetText(), "gui wheel");
  fixture.m_Scene.AddNode(wheel, "HUD");
  fixture.Add(new CGuiScore);
  fixture.Add(new CGuiClock);
  fixture.Add(new CGuiLevelProgress);
  fixture.Add(new COpeningSign);
  // There are five nodes: the wheel counts as one scene node despite its ten layout nodes, plus
  // the four HUD nodes added through the fixture.
  EXPECT_EQ(fixture.m_Scene.GetNodeCount(), 5u);
}
