/*
 * Drives the standard particle elements (material, spin, gravity, speed and size) and the texture
 * atlas through whole updates of an effect system. Spawn reads an effect made of a moving emitter
 * plus the sections under test, and creates and plays a group. It then runs one update that gives
 * birth, and returns the first pooled particle, which the elements change from the next update on.
 * Each Spawn replaces m_pDesc and m_pGroup, so a test checks one particle before spawning the
 * next. The assertion catcher collects reports, such as bad atlas sizes or a speed element without
 * its curves, as messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Fulcra/World/CAnimTextureCoords.h"
#include "Fulcra/World/CEffectInstance.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/CStandardMaterialElem.h"
#include "Fulcra/World/SParticleData.h"
#include "Platform/System/Rand.h"
#include "Support/CaughtAssertions.h"
#include "Support/EffectSystem.h"

namespace {

// Constant curves of 255 on all four channels, from time 0 to 1. The colour curves take effect
// only when all four channels are given.
const std::string kFullColour =
    TextParam("rchannel_TimeLine", "0|255;1|255") + TextParam("gchannel_TimeLine", "0|255;1|255") +
    TextParam("bchannel_TimeLine", "0|255;1|255") + TextParam("achannel_TimeLine", "0|255;1|255");

class StandardElementsTest : public ::testing::Test {
 protected:
  // One particle (or count), spawned by the first update, which the elements see from the
  // next one on.
  SParticle& Spawn(const std::string& sections, int count = 1, float dt = 0.1f) {
    // The rate is count / dt (10 for one particle over 0.1 s), so the count births fall inside the
    // first update.
    m_pDesc =
        &m_System.ReadOne(EffectFile(MovingEmitter(count, float(count) / dt, 100, FloatParam("pos_z", 5)) + sections));
    m_pGroup = &m_System.Create(*m_pDesc);
    m_pGroup->Play();
    m_System.Manager().UpdateAll(dt);
    // A reference into the emitter's pool; later updates move this particle in place.
    return m_System.Emitter(*m_pDesc)->m_aPool[0];
  }
  void Update(float dt) { m_System.Manager().UpdateAll(dt); }

  // Declared before m_System, so the textures are built first and destroyed after the system.
  CEffectTextures m_Textures;
  CEffectSystem m_System;
  CEffectDesc* m_pDesc = nullptr;
  CEffectGroup* m_pGroup = nullptr;
};

}  // namespace

// With 4 columns and 2 rows, cell 5 is at row 1, column 1 (5 = 1 × 4 + 1). So u runs from 0.25 to
// 0.5 and v from 0.5 to 1, and the corners go from the top left round to the bottom left.
TEST(CAnimTextureCoords, CellsRunRowByRowFromTheTopLeft) {
  const CAnimTextureCoords atlas(4, 2);
  EXPECT_EQ(atlas.GetCellCount(), 8);
  const SAtlasCell& cell = atlas.GetCell(5);
  const float expected[4][2] = {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {0.25f, 1.0f}};
  for (int corner = 0; corner < 4; ++corner) {
    EXPECT_EQ(cell.m_aCorners[corner].u, expected[corner][0]) << corner;
    EXPECT_EQ(cell.m_aCorners[corner].v, expected[corner][1]) << corner;
  }
}

// Column 0 and row -3 each report once and each becomes 1, so there is one cell. The huge width is
// held at kMaxSide. Cell 9 of a two-cell atlas reports and gives cell 0, whose second corner has u
// of 0.5, which makes four messages in all.
TEST(CAnimTextureCoords, CountsOutsideTheirRangeAndCellsPastTheCountAreReported) {
  SCaughtAssertions assertions;
  const CAnimTextureCoords empty(0, -3);
  EXPECT_EQ(empty.GetCellCount(), 1);
  EXPECT_EQ(assertions.messages, (std::vector<std::string>(2, "CAnimTextureCoords column and row count must be > 0")));
  const CAnimTextureCoords huge(100000, 1);
  EXPECT_EQ(huge.GetColumns(), CAnimTextureCoords::kMaxSide);
  const CAnimTextureCoords pair(2, 1);
  EXPECT_EQ(pair.GetCell(9).m_aCorners[1].u, 0.5f);  // cell 0
  EXPECT_EQ(assertions.messages.size(), 4u);
}

// Eight cells with a change time of 0.1 s, stepped at 1/60 s. The expected changes come every
// seventh update with no drift, so the timer starts again at each change rather than keeping the
// excess.
TEST_F(StandardElementsTest, TheMaterialStepsThroughItsCellsWhenTheTimerPassesTheChangeTime) {
  SParticle& particle = Spawn(Section("StandardMaterial", 2,
                                      kFullColour + IntParam("row_count", 2) + IntParam("column_count", 4) +
                                          FloatParam("texture_changetime", 0.1f)),
                              1, 1.0f / 60);
  std::vector<int> changes;
  for (int update = 1; update <= 60; ++update) {
    const int cell = particle.m_nCell;
    Update(1.0f / 60);
    if (particle.m_nCell != cell) changes.push_back(update);
  }
  EXPECT_EQ(changes, (std::vector<int>{7, 14, 21, 28, 35, 42, 49, 56}));
  // Eight changes over eight cells bring the particle back to cell 0.
  EXPECT_EQ(particle.m_nCell, 0);  // the eighth change wrapped round
  // The atlas is kept in the description's shared data, built from 2 rows and 4 columns.
  EXPECT_EQ(m_System.Shared(*m_pDesc)->m_pAtlas->GetCellCount(), 8);
}

TEST_F(StandardElementsTest, ColoursFollowTheCurvesOnlyWhenAllFourAreGiven) {
  const std::string kThree = TextParam("rchannel_TimeLine", "0|10;1|10") + TextParam("gchannel_TimeLine", "0|20;1|20") +
                             TextParam("bchannel_TimeLine", "0|30;1|30");
  // With only three channel curves, the particle keeps full white.
  SParticle& three = Spawn(Section("StandardMaterial", 2, kThree));
  Update(0.1f);
  EXPECT_EQ((std::vector<int>{three.m_nRed, three.m_nGreen, three.m_nBlue, three.m_nAlpha}),
            (std::vector<int>{255, 255, 255, 255}));
  SParticle& four = Spawn(Section("StandardMaterial", 2, kThree + TextParam("achannel_TimeLine", "0|40;1|40")));
  Update(0.1f);
  EXPECT_EQ((std::vector<int>{four.m_nRed, four.m_nGreen, four.m_nBlue, four.m_nAlpha}),
            (std::vector<int>{10, 20, 30, 40}));
}

// The alpha is multiplied by the group's material value, rounded and held in 0..255. For example,
// 255 × 1.2 gives 255 and 100 × -1 gives 0. The halves go to the even byte: 127.5 gives 128 and
// 2.5 gives 2.
TEST_F(StandardElementsTest, TheMaterialValueScalesAlphaWithinAByte) {
  const struct {
    float alpha;
    float multiplier;
    int expected;
  } kCases[] = {{255, 0.5f, 128}, {255, 1.2f, 255}, {200, 0.25f, 50}, {100, -1, 0}, {5, 0.5f, 2}};
  for (const auto& c : kCases) {
    SParticle& particle = Spawn(
        Section("StandardMaterial", 2,
                kFullColour.substr(0, kFullColour.find("<achannel")) +
                    TextParam("achannel_TimeLine", "0|" + std::to_string(c.alpha) + ";1|" + std::to_string(c.alpha))));
    m_pGroup->SetMaterialValue(c.multiplier);
    // An update of zero time applies the new material value without moving the particle along its
    // curves.
    Update(0.0f);
    EXPECT_EQ(particle.m_nAlpha, c.expected) << c.alpha << " x " << c.multiplier;
  }
}

// The tint reads as ARGB: 0x80 alpha, full red, no green or blue. The particle born before SetTint
// stays white, and only the one born after it takes the tint.
TEST_F(StandardElementsTest, TheTintColoursParticlesSpawnedFromThenOn) {
  m_pDesc = &m_System.ReadOne(EffectFile(MovingEmitter(2, 10, 100)));  // one birth each update
  CEffectGroup& group = m_System.Create(*m_pDesc);
  group.Play();
  Update(0.1f);
  group.SetTint(0x80FF0000);
  Update(0.1f);
  const std::vector<SParticle>& pool = m_System.Emitter(*m_pDesc)->m_aPool;
  EXPECT_EQ((std::vector<int>{pool[0].m_nRed, pool[0].m_nGreen, pool[0].m_nBlue, pool[0].m_nAlpha}),
            (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ((std::vector<int>{pool[1].m_nRed, pool[1].m_nGreen, pool[1].m_nBlue, pool[1].m_nAlpha}),
            (std::vector<int>{255, 0, 0, 0x80}));
}

// Extra groups of the same description take no further texture reference, which leaves the count
// at 2. Destroying the effect gives one back.
TEST_F(StandardElementsTest, TheMaterialGivesBackEveryTextureReferenceItTakes) {
  TextureRecord* texture = m_Textures.Add("Star.MPT", {0xFFFFFFFF});
  Spawn(TexturedMaterial("Star.MPT"));
  EXPECT_EQ(texture->m_nRefCount, 2u);
  EXPECT_EQ(m_System.Shared(*m_pDesc)->m_pTexture, texture);
  m_System.Create(*m_pDesc);
  m_System.Create(*m_pDesc);
  EXPECT_EQ(texture->m_nRefCount, 2u);
  m_System.Manager().DestroyEffect(*m_pDesc, 0);
  EXPECT_EQ(texture->m_nRefCount, 1u);
}

TEST_F(StandardElementsTest, SpinRunsAtTheBaseSpeedPlusTheDrawnPart) {
  // Draws the random part the way the spin element will, then seeds again so that the spawn draws
  // the same value.
  Platform::SeedRand(5);
  // Degrees to radians: pi / 180.
  const float kDegree = 0.017453292f;
  const float drawn = RandFloat(10 * kDegree, 20 * kDegree);
  Platform::SeedRand(5);
  SParticle& particle = Spawn(
      Section("StandardSpin", 5, FloatParam("angle", 90) + FloatParam("angle_from", 20) + FloatParam("angle_to", 10)));
  // The spin speed is the drawn part plus the 90° base angle, in radians.
  EXPECT_FLOAT_EQ(particle.m_fSpinSpeed, drawn + 90 * kDegree);
  for (int i = 0; i < 10; ++i) Update(0.1f);
  // Ten updates of 0.1 s make one second, so the angle equals the speed: the drawn part plus pi /
  // 2.
  EXPECT_NEAR(particle.m_fAngle, drawn + 3.14159265f / 2, 1e-5f);
  // With a curve the base speed is the curve's.
  SParticle& curved =
      Spawn(Section("StandardSpin", 5, FloatParam("angle", 90) + TextParam("angle_TimeLine", "0|180;1|180")));
  EXPECT_EQ(curved.m_fSpinSpeed, 0.0f);
  Update(0.5f);
  // The curve's 180° replaces the base speed, so half a second turns the particle by pi / 2.
  EXPECT_NEAR(curved.m_fAngle, 3.14159265f / 2, 1e-5f);
}

TEST_F(StandardElementsTest, GravityWithoutItsCurveFallsAsFarEachUpdateWhateverTheTime) {
  // Without a curve each update sets the particle at its start height of 5 minus one fall of 0.5,
  // whatever dt is.
  SParticle& fixed = Spawn(Section("StandartGravity", 3, FloatParam("gravity", 0.5f)));
  for (float dt : {0.1f, 0.05f, 0.2f}) {
    Update(dt);
    EXPECT_FLOAT_EQ(fixed.m_Position.z, 4.5f) << dt;  // placed again from its start at 5, then one fall
  }
  SParticle& curved =
      Spawn(Section("StandartGravity", 3, FloatParam("gravity", 0.5f) + TextParam("Gravity_TimeLine", "0|2;1|2")));
  for (float dt : {0.1f, 0.05f}) {
    Update(dt);
    // With the curve the fall is the curve's 2 times dt, again measured from the start at 5.
    EXPECT_FLOAT_EQ(curved.m_Position.z, 5 - 2 * dt) << dt;
  }
}

TEST_F(StandardElementsTest, SpeedAddsTheRandomVelocityAndCurvesTimesTheMultiplier) {
  const std::string kSpeed = FloatParam("x_random_from", 2) + FloatParam("x_random_to", 2) +
                             TextParam("x_TimeLine", "0|1;1|1") + TextParam("y_TimeLine", "0|0;1|0") +
                             TextParam("z_TimeLine", "0|-1;1|-1") + TextParam("speed_mult", "0|2;1|2");
  // In x the random velocity 2 and the curve's 1 add to 3, and speed_mult 2 makes that 6. Over
  // three updates of 0.1 s this gives 1.8. In z, -1 × 2 × 0.3 gives -0.6.
  SParticle& particle = Spawn(Section("StandartSpeed", 1, kSpeed + FloatParam("speed", 9) + FloatParam("x_dir", 1)));
  for (int i = 0; i < 3; ++i) Update(0.1f);
  EXPECT_NEAR(particle.m_SpeedOffset.x, 1.8f, 1e-5f);
  EXPECT_NEAR(particle.m_SpeedOffset.z, -0.6f, 1e-5f);
  EXPECT_EQ(particle.m_SpeedDirection.x, 3.0f);  // drawn again after the spawn, never used
  SCaughtAssertions assertions;
  // Without the x, y, z and speed_mult curves the element leaves the offset at zero and reports at
  // each update.
  SParticle& still = Spawn(Section("StandartSpeed", 1, FloatParam("x_random_from", 2) + FloatParam("x_random_to", 2)));
  Update(0.1f);
  EXPECT_EQ(still.m_SpeedOffset.x, 0.0f);
  // At each of its two updates.
  EXPECT_EQ(assertions.messages,
            std::vector<std::string>(2, "speed element without its x, y, z and speed_mult time lines"));
}

TEST_F(StandardElementsTest, SizeFollowsBothCurvesTimesTheGlobalScale) {
  const std::string kSize = FloatParam("width", 2) + FloatParam("height", 3) + FloatParam("global_scale", 2);
  SParticle& sized = Spawn(Section(
      "StandardSize", 4, kSize + TextParam("width_TimeLine", "0|1;1|1") + TextParam("height_TimeLine", "0|0.5;1|0.5")));
  Update(0.1f);
  EXPECT_EQ(sized.m_fWidth, 8.0f);
  EXPECT_EQ(sized.m_fHeight, 9.0f);
  // The emitter's rate scale takes the global_scale value of 2.
  EXPECT_EQ(m_System.Emitter(*m_pDesc)->m_fRateScale, 2.0f);
  // With only the width curve, the width comes out as 1.
  SParticle& plain = Spawn(Section("StandardSize", 4, kSize + TextParam("width_TimeLine", "0|1;1|1")));
  Update(0.1f);
  EXPECT_EQ(plain.m_fWidth, 1.0f);
}
