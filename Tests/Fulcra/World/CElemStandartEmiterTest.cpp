/*
 * Tests CElemStandartEmiter, the emitter element that spawns particles into a fixed pool on each
 * manager update. The cases cover how its section parameters are read and ordered, how one-shot
 * emission ends, and where spawn offsets come from for each shape. They also cover position and
 * rotation, sticking to a moving emitter, clamping the particle count, sharing particle data with
 * a second emitter, and following a spline handed down by the manager. The fixture's Make reads
 * and creates an effect and returns its emitter, and tests drive time with UpdateAll. Several
 * tests reseed the random generator before and after an update so they can replay the emitter's
 * draws exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/World/CEffectInstance.h"
#include "Fulcra/World/CSpline.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/SParticleData.h"
#include "Platform/System/Rand.h"
#include "Support/CaughtAssertions.h"
#include "Support/EffectSystem.h"
#include "Support/VfsFolder.h"

namespace {

// Positions carry w = 0, so w is compared exactly rather than within the tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
  EXPECT_EQ(actual.w, 0.0f) << what;
}

class CElemStandartEmiterTest : public ::testing::Test {
 protected:
  // The effect of one emitter section, created.
  CElemStandartEmiter& Make(const std::string& emitter, const std::string& more = "") {
    // Each Make replaces m_pDesc, so Shared and CountAlive after a second Make refer to the newer
    // effect.
    m_pDesc = &m_System.ReadOne(EffectFile(emitter + more));
    m_System.Create(*m_pDesc);
    return *m_System.Emitter(*m_pDesc);
  }
  // Particles spawned in the latest update: alive and not aged yet.
  int CountNew(const CElemStandartEmiter& emitter) const {
    int count = 0;
    // Age 0 marks a particle born in the latest update, because an update ages only the particles
    // that already existed.
    for (const SParticle& particle : emitter.m_aPool) count += particle.m_bAlive && particle.m_fAge == 0;
    return count;
  }

  CEffectSystem m_System;
  CEffectDesc* m_pDesc = nullptr;
};

}  // namespace

TEST_F(CElemStandartEmiterTest, AOneShotEffectStopsOnceItHasSpawnedItsCountIntoFreeSlots) {
  const struct {
    float lifeTime;
    std::vector<int> births;  // at each update of 0.1 s, four births asked for each
  } kCases[] = {{10.0f, {4, 4, 2, 0}}, {0.15f, {4, 4, 4, 0}}};
  for (const auto& c : kCases) {
    CElemStandartEmiter& emitter = Make(MovingEmitter(10, 40, c.lifeTime));
    EXPECT_FALSE(emitter.IsEmitting());
    emitter.Play();
    std::vector<int> births;
    for (size_t i = 0; i < c.births.size(); ++i) {
      m_System.Manager().UpdateAll(0.1f);
      births.push_back(CountNew(emitter));
      // Emission has ended after the third update in both cases.
      EXPECT_EQ(emitter.IsEmitting(), i < 2) << "update " << i;
    }
    EXPECT_EQ(births, c.births) << "life time " << c.lifeTime;
  }
}

TEST_F(CElemStandartEmiterTest, LoadingReadsFlagsRangesAndShapes) {
  // Reversed ranges are swapped into order (life 1 to 2, x -3 to 3), angles are read in degrees
  // and stored in radians, and circle is chosen over simple_square when both are set.
  CElemStandartEmiter& emitter =
      Make(Section("StandartEmiter", 0,
                   IntParam("Effect_Loop", 1) + FloatParam("LifeTime", 2) + FloatParam("LifeTime_to", 1) +
                       FloatParam("x_from", 3) + FloatParam("x_to", -3) + IntParam("simple_square", 1) +
                       IntParam("circle", 1) + IntParam("square", 0) + FloatParam("intensity_time", -1)),
           Section("StandardSpin", 5, FloatParam("start_angle_from", 90) + FloatParam("start_angle_to", 180)));
  EXPECT_TRUE(emitter.IsEmitting());
  EXPECT_EQ(emitter.m_fLifeTime, 1.0f);
  EXPECT_EQ(emitter.m_fLifeTimeTo, 2.0f);
  EXPECT_EQ(emitter.m_fFromX, -3.0f);
  EXPECT_EQ(emitter.m_fToX, 3.0f);
  EXPECT_EQ(emitter.m_nShape, CElemStandartEmiter::SHAPE_CIRCLE);
  EXPECT_EQ(emitter.m_fIntensityPeriod, 1.0f);  // a period of 0 or less is no period
  EXPECT_FLOAT_EQ(emitter.m_fStartAngleFrom, 3.14159265f / 2);
  EXPECT_FLOAT_EQ(emitter.m_fStartAngleTo, 3.14159265f);
  // A negative life time is raised to 0.0001 for both ends of the range.
  CElemStandartEmiter& tiny = Make(Section("StandartEmiter", 0, FloatParam("LifeTime", -5)));
  EXPECT_EQ(tiny.m_fLifeTime, 0.0001f);
  EXPECT_EQ(tiny.m_fLifeTimeTo, 0.0001f);
}

TEST_F(CElemStandartEmiterTest, WithoutPositionTimeLinesParticlesNeverAgeNorList) {
  CElemStandartEmiter& emitter =
      Make(Section("StandartEmiter", 0,
                   IntParam("ParticleCount", 4) + FloatParam("BirthRate", 20) + IntParam("Effect_Loop", 1) +
                       FloatParam("LifeTime", 0.1f) + FloatParam("LifeTime_to", 0.1f)));
  // Five updates of 0.1 s would outlive a life of 0.1. Still, all 4 particles remain alive with
  // age 0 and none is listed.
  for (int i = 0; i < 5; ++i) m_System.Manager().UpdateAll(0.1f);
  EXPECT_EQ(m_System.CountAlive(*m_pDesc), 4);
  EXPECT_EQ(CountNew(emitter), 4);
  EXPECT_EQ(m_System.Shared(*m_pDesc)->m_nListedCount, 0);
}

TEST_F(CElemStandartEmiterTest, SpawnOffsetsDrawInTheirOrderForEachShape) {
  const std::string kRanges =
      FloatParam("x_from", -1) + FloatParam("x_to", 1) + FloatParam("y_from", 2) + FloatParam("y_to", 3) +
      FloatParam("z_from", 4) + FloatParam("z_to", 5) + FloatParam("square_width", 2) + FloatParam("square_height", 4) +
      FloatParam("circle_radius", 3) + FloatParam("pos_x", 10) + FloatParam("pos_y", 20) + FloatParam("pos_z", 30);
  // A full turn in radians, as a float, so the replayed angles match the emitter's draws.
  const float kTurn = 6.2831854820251465f;
  const struct {
    const char* shape;
    std::function<Vector3()> draw;  // the offset, drawn as the emitter draws it
  } kCases[] = {
      {"simple_square",
       [] {
         // The draws come in the emitter's order, z, then y, then x, and that order is what makes
         // the replay match.
         const float z = RandFloat(4, 5), y = RandFloat(2, 3), x = RandFloat(-1, 1);
         return Vector3{x, y, z, 0};
       }},
      {"simple_circle",
       [kTurn] {
         const float z = RandFloat(4, 5), a1 = RandFloat(0, kTurn), y = RandFloat(2, 3), a2 = RandFloat(0, kTurn),
                     x = RandFloat(-1, 1);
         return Vector3{x * std::cos(a2), y * std::sin(a1), z, 0};
       }},
      {"square",
       [] {
         const float z = RandFloat(4, 5), y = RandFloat(2, 3), x = RandFloat(-1, 1);
         const float left = RandFloat(-2, 2), top = RandFloat(-1, 1), right = RandFloat(-2, 2),
                     bottom = RandFloat(-1, 1);
         // The square is 2 wide and 4 high. The left and right edges sit at x = -1 and x = 1 with
         // y drawn in -2 to 2; the top and bottom edges sit at y = 2 and y = -2 with x drawn in -1
         // to 1.
         const Vector3 edges[4] = {{-1, left, 0, 0}, {top, 2, 0, 0}, {1, right, 0, 0}, {bottom, -2, 0, 0}};
         // The edge pick is the last draw, so it must follow the four edge positions.
         const Vector3& edge = edges[Platform::Rand() % 4];
         return Vector3{x + edge.x, y + edge.y, z, 0};
       }},
      {"circle",
       [kTurn] {
         const float a = RandFloat(0, kTurn), z = RandFloat(4, 5), y = RandFloat(2, 3), x = RandFloat(-1, 1);
         return Vector3{x + std::cos(a) * 3, y + std::sin(a) * 3, z, 0};
       }},
  };
  for (const auto& c : kCases) {
    for (unsigned seed : {1u, 77u, 4242u}) {
      CElemStandartEmiter& emitter = Make(MovingEmitter(1, 10, 5, kRanges + IntParam(c.shape, 1)));
      emitter.Play();
      Platform::SeedRand(seed);
      m_System.Manager().UpdateAll(0.1f);
      // Reseeding with the same seed makes the lambda draw the same numbers the update just used.
      Platform::SeedRand(seed);
      const Vector3 offset = c.draw();
      ExpectNear(emitter.m_aPool[0].m_StartOffset, offset, std::string(c.shape) + " seed " + std::to_string(seed));
      // The position is the offset moved by pos (10, 20, 30).
      ExpectNear(emitter.m_aPool[0].m_Position, offset + Vector3{10, 20, 30, 0}, c.shape);
    }
  }
}

TEST_F(CElemStandartEmiterTest, SetPositionIsWrittenBackSoThatARestartKeepsIt) {
  CElemStandartEmiter& emitter =
      Make(MovingEmitter(4, 10, 1, FloatParam("pos_x", 1) + FloatParam("pos_y", 2) + FloatParam("pos_z", 3)));
  // Moving from (1, 2, 3) to (5, 6, 7) records a delta of (4, 4, 4); the given w of 9 comes out as
  // 0.
  emitter.SetPosition({5, 6, 7, 9});
  ExpectNear(emitter.m_PositionDelta, {4, 4, 4, 0});
  ExpectNear(m_System.Shared(*m_pDesc)->m_Position, {5, 6, 7, 0});
  // Creating again rereads the section, yet the position written back to the shared data survives.
  m_System.Create(*m_pDesc);
  ExpectNear(emitter.GetPosition(), {5, 6, 7, 0});
  ExpectNear(m_System.Shared(*m_pDesc)->m_Position, {5, 6, 7, 0});
}

TEST_F(CElemStandartEmiterTest, RotationsAccumulateAndTurnParticlesAboutTheEmitter) {
  CElemStandartEmiter& emitter =
      Make(MovingEmitter(1, 10, 5, FloatParam("x_from", 1) + FloatParam("x_to", 1) + FloatParam("pos_x", 2)));
  emitter.RotateZ(0.25f);
  emitter.RotateZ(0.5f);
  // The two turns compose into one turn of 0.25 + 0.5 about z.
  const Matrix4 expected = Matrix4::RotationAxis(0, 0, 1, 0.75f);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m_System.Shared(*m_pDesc)->m_EmitterMatrix.m[i], expected.m[i], 1e-6f) << i;
  emitter.Play();
  m_System.Manager().UpdateAll(0.1f);
  // Spawning turns the start offset, and every update turns the start position about the
  // emitter once more.
  ExpectNear(emitter.m_aPool[0].m_Position,
             TransformPoint(TransformPoint({1, 0, 0, 0}, expected), expected) + Vector3{2, 0, 0, 0});
}

TEST_F(CElemStandartEmiterTest, ParticlesStickToAMovingEmitterOnlyWhenAsked) {
  // The offset is fixed at x = 1 and the emitter moves from the origin to (2, 0, 0). A stuck
  // particle follows it to 3, while a free one stays at 1.
  for (int stick : {0, 1}) {
    CElemStandartEmiter& emitter = Make(
        MovingEmitter(1, 10, 5, FloatParam("x_from", 1) + FloatParam("x_to", 1) + IntParam("StickToEmiter", stick)));
    emitter.Play();
    m_System.Manager().UpdateAll(0.1f);
    emitter.SetPosition({2, 0, 0, 0});
    m_System.Manager().UpdateAll(0.1f);
    m_System.Manager().UpdateAll(0.1f);
    ExpectNear(emitter.m_aPool[0].m_Position, {stick ? 3.0f : 1.0f, 0, 0, 0}, "stick " + std::to_string(stick));
  }
}

TEST_F(CElemStandartEmiterTest, TheParticleCountIsKeptWithinItsRange) {
  SCaughtAssertions assertions;
  // Too many particles clamp to the maximum and a negative count gives an empty pool; each raises
  // one assertion.
  EXPECT_EQ(Make(MovingEmitter(CElemStandartEmiter::kMaxParticles + 1, 1, 1)).m_aPool.size(),
            size_t(CElemStandartEmiter::kMaxParticles));
  EXPECT_TRUE(Make(MovingEmitter(-5, 1, 1)).m_aPool.empty());
  EXPECT_EQ(assertions.messages.size(), 2u);
}

// Both emitters read the one "StandartEmiter" section: the later one's particles are shared.
TEST_F(CElemStandartEmiterTest, ASecondEmitterSharesItsParticlesAndTheFirstRunsOnWithoutShared) {
  CEffectDesc& desc =
      m_System.ReadOne(EffectFile(MovingEmitter(3, 10, 5, IntParam("Effect_Loop", 1)) + Section("Another", 0, "")));
  m_System.Create(desc);
  const CEffectInstance& instance = *m_System.Instance(desc);
  auto& second = static_cast<CElemStandartEmiter&>(*instance.m_aElements[1]);
  EXPECT_EQ(m_System.Shared(desc)->m_pParticles, second.m_aPool.data());
  // The first emitter's turn and move do not reach the shared data, whose matrix still starts with
  // 1.
  instance.m_pEmitter->RotateZ(1);
  instance.m_pEmitter->SetPosition({1, 1, 1, 0});
  for (int i = 0; i < 2; ++i) m_System.Manager().UpdateAll(0.1f);
  // At 10 per second, two updates of 0.1 s give the first emitter one birth each.
  EXPECT_EQ(m_System.CountAlive(desc), 2);              // the first emitter's own particles
  EXPECT_EQ(m_System.Shared(desc)->m_nListedCount, 1);  // the second's, listed before its latest birth
  EXPECT_EQ(m_System.Shared(desc)->m_EmitterMatrix.m[0], 1.0f);
  m_System.Manager().DestroyEffect(desc, 0);
  SCaughtAssertions assertions;  // the map is empty again
  EXPECT_EQ(GetParticleData(desc.m_nId), nullptr);
}

TEST_F(CElemStandartEmiterTest, ParticlesFollowTheSplineHandedDownFromTheirStartOrTheEmitter) {
  CVfsFolder folder;
  CSpline spline;
  LoadSpline(spline, folder, "Splines/Rise.spl", {{0, 0, 0}, {1, 0, 4}, {2, 0, 10}});
  const std::string kFrom =
      FloatParam("x_from", 1) + FloatParam("x_to", 1) + FloatParam("pos_x", 5) + FloatParam("pos_y", 2);
  for (int stick : {0, 1}) {
    // The spline is set only around Make, because emitters take it from the manager when they are
    // created.
    CEffectManager::SetEmitterSplines(&spline, nullptr);
    CElemStandartEmiter& emitter =
        Make(MovingEmitter(1, 10, 2, kFrom + IntParam("enable_spline", 1) + IntParam("StickToEmiter", stick)),
             Section("StandardSize", 4, FloatParam("global_scale", 0.5f)));
    CEffectManager::SetEmitterSplines(nullptr, nullptr);
    EXPECT_EQ(emitter.m_pSpline, &spline);
    emitter.Play();
    for (int i = 0; i < 6; ++i) m_System.Manager().UpdateAll(0.1f);  // half of the life
    const SParticle& particle = emitter.m_aPool[0];
    const Vector4 point = spline.GetPoint(particle.m_fLifeFraction);
    EXPECT_FLOAT_EQ(particle.m_fLifeFraction, 0.25f);
    // From the start position (the emitter and the scaled start offset), or from the emitter
    // with the start offset following the path as well.
    ExpectNear(particle.m_Position, Vector3{5.5f, 2, 0, 0} + Vector3{point.x, point.y, point.z, 0} * 0.5f,
               "stick " + std::to_string(stick));
  }
  // Made after the splines were cleared, this emitter gets no spline even though enable_spline is
  // set.
  CElemStandartEmiter& without = Make(MovingEmitter(1, 10, 2, kFrom + IntParam("enable_spline", 1)));
  EXPECT_EQ(without.m_pSpline, nullptr);  // none was handed down
}
