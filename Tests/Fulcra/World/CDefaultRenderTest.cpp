/*
 * Tests how CDefaultRender fills vertices. The fixture's Make reads one effect file with a moving
 * emitter, a textured material and the given sections, then plays it and runs two manager updates.
 * It returns the renderer owned by the effect's instance. Each test then edits the emitter's pool
 * in place and calls FillVertices, which returns the number of vertices written (six per particle
 * it draws). The test reads those vertices back by locking the renderer's first vertex buffer. The
 * cases cover corner placement, rotation, colour, skipping, depth sorting, renderer counting and
 * spline-oriented quads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Render/CResource_VertexBuffer.h"
#include "Fulcra/Render/DeviceVertex.h"
#include "Fulcra/World/CDefaultRender.h"
#include "Fulcra/World/CEffectInstance.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/CSpline.h"
#include "Fulcra/World/CViewCamera.h"
#include "Fulcra/World/SParticleData.h"
#include "Support/CaughtAssertions.h"
#include "Support/EffectSystem.h"
#include "Support/VfsFolder.h"

namespace {

// Filling needs no device: the vertices land in the buffer's kept copy.
class CDefaultRenderTest : public ::testing::Test {
 protected:
  // Registers a one-entry texture under the name the textured material asks for, so every effect
  // made here can find its texture.
  CDefaultRenderTest() { m_Textures.Add("Dot.MPT", {0xFFFFFFFF}); }

  // The effect's particles spawned by one update and placed at once.
  CDefaultRender& Make(int count, const std::string& sections, const std::string& emitter = "") {
    // The birth rate is ten times the count, so the 0.1 s update below asks for exactly count
    // births. For example, a count of 1 at a rate of 10 gives one particle.
    m_pDesc = &m_System.ReadOne(
        EffectFile(MovingEmitter(count, float(count) * 10, 100, emitter) + TexturedMaterial("Dot.MPT") + sections));
    m_System.Create(*m_pDesc).Play();
    m_System.Manager().UpdateAll(0.1f);
    // The second update passes no time, so the particles from the first update get another pass
    // without growing older.
    m_System.Manager().UpdateAll(0.0f);
    // The renderer belongs to the instance held by m_System, so the reference lasts only as long
    // as that effect exists.
    return *m_System.Instance(*m_pDesc)->m_pRenderer;
  }
  // Tests write particle state straight into this pool and then refill, so no update runs in
  // between.
  std::vector<SParticle>& Pool() { return m_System.Emitter(*m_pDesc)->m_aPool; }
  const SDeviceVertex* Vertices(CDefaultRender& renderer) {
    // Buffer 0 holds the quads in write order: vertices 0 to 5 for the first particle drawn, 6 to
    // 11 for the next, and so on.
    return static_cast<const SDeviceVertex*>(renderer.m_apVertexBuffers[0]->m_pBuffer->Lock(0, 0));
  }

  CEffectTestCamera m_Camera;
  CEffectTextures m_Textures;
  CEffectSystem m_System;
  CEffectDesc* m_pDesc = nullptr;
};

}  // namespace

TEST_F(CDefaultRenderTest, QuadsFaceTheCameraWithHalfSizesAlongRightAndUpAndTheTextureUpsideDown) {
  CDefaultRender& renderer = Make(1, FlatSize(1, 2));
  // One particle gives one quad of two triangles, which is six vertices.
  ASSERT_EQ(renderer.FillVertices(), 6u);
  const SDeviceVertex* v = Vertices(renderer);
  // With a size of 1 by 2 at the origin, the corners sit 1 along right (x) and 2 along up (z), and
  // y, the view axis, stays 0. The v coordinate is 0 on the bottom corners, which is why the
  // texture is upside down.
  const float expected[6][5] = {
      // x, y, z, u, v: c1 (bottom left on screen), c2, c3, c3, c4, c1
      {-1, 0, -2, 0, 0}, {1, 0, -2, 1, 0}, {1, 0, 2, 1, 1}, {1, 0, 2, 1, 1}, {-1, 0, 2, 0, 1}, {-1, 0, -2, 0, 0},
  };
  for (int i = 0; i < 6; ++i) {
    const float actual[5] = {v[i].x, v[i].y, v[i].z, v[i].u, v[i].v};
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(actual[j], expected[i][j], 1e-6f) << "vertex " << i << " value " << j;
    EXPECT_EQ(v[i].nColor, 0xFFFFFFFFu);
  }
}

TEST_F(CDefaultRenderTest, TheAngleTurnsTheQuadAboutTheViewAxis) {
  CDefaultRender& renderer = Make(1, FlatSize(1, 2));
  // The angle is read at fill time, so setting it on the pooled particle takes effect without
  // another update.
  Pool()[0].m_fAngle = 3.14159265f / 2;
  ASSERT_EQ(renderer.FillVertices(), 6u);
  const SDeviceVertex* v = Vertices(renderer);
  // A quarter turn about forward lays the quad's width along up and its height along right.
  EXPECT_NEAR(std::abs(v[0].x), 2, 1e-5f);
  EXPECT_NEAR(std::abs(v[0].z), 1, 1e-5f);
}

TEST_F(CDefaultRenderTest, ColoursComeFromTheParticleOrTheOverrideWithTheParticlesAlpha) {
  CDefaultRender& renderer = Make(1, "");
  SParticle& particle = Pool()[0];
  // The colour packs as alpha, red, green, blue, which gives 0x80, 0xFF, 0x20, 0x10 below.
  particle.m_nRed = 0xFF, particle.m_nGreen = 0x20, particle.m_nBlue = 0x10, particle.m_nAlpha = 0x80;
  renderer.FillVertices();
  EXPECT_EQ(Vertices(renderer)[0].nColor, 0x80FF2010u);
  // The override replaces only red, green and blue (0x00FF00); its own 0x11 alpha gives way to the
  // particle's 0x80.
  renderer.SetOverrideColor(0x1100FF00);
  renderer.FillVertices();
  EXPECT_EQ(Vertices(renderer)[0].nColor, 0x8000FF00u);
}

TEST_F(CDefaultRenderTest, ParticlesOfAlpha0AndEffectsWithoutParticlesOrACameraWriteNothing) {
  CDefaultRender& renderer = Make(2, "");
  // With both particles at alpha 0 nothing is written. Raising one to alpha 1 brings back a single
  // quad of six vertices.
  for (SParticle& particle : Pool()) particle.m_nAlpha = 0;
  EXPECT_EQ(renderer.FillVertices(), 0u);
  Pool()[1].m_nAlpha = 1;
  EXPECT_EQ(renderer.FillVertices(), 6u);
  // Without a current camera FillVertices writes nothing; the camera is put back before the next
  // Make.
  SetCurrentCamera(nullptr);
  EXPECT_EQ(renderer.FillVertices(), 0u);
  SetCurrentCamera(&m_Camera);
  SCaughtAssertions assertions;
  // A count of 0 makes no particle data. That raises the caught assertion, leaves vertex buffer 0
  // null and makes filling return 0.
  CDefaultRender& empty = Make(0, "");
  EXPECT_EQ(assertions.messages, std::vector<std::string>{"Standard material - particle data not created !"});
  EXPECT_EQ(empty.m_apVertexBuffers[0], nullptr);
  EXPECT_EQ(empty.FillVertices(), 0u);
}

TEST_F(CDefaultRenderTest, SortingWritesTheFartherParticleFirstAndKeepsThePool) {
  for (int sort : {0, 1}) {
    // The same three particles are filled once without sorting and once with sort_particles set.
    CDefaultRender& renderer = Make(3, "", IntParam("sort_particles", sort));
    const float depths[3] = {1, 5, 3};  // along the view axis
    for (int i = 0; i < 3; ++i) Pool()[i].m_Position = {float(i), depths[i], 0, 0};
    ASSERT_EQ(renderer.FillVertices(), 18u);
    std::vector<float> written;
    // Every corner of a quad keeps its particle's y, so the first vertex of each quad tells which
    // particle was written there.
    for (int quad = 0; quad < 3; ++quad) written.push_back(Vertices(renderer)[quad * 6].y);
    EXPECT_EQ(written, sort ? (std::vector<float>{5, 3, 1}) : (std::vector<float>{1, 5, 3})) << "sort " << sort;
    // Sorting orders only what is written; particle 1 is still at depth 5 in the pool.
    EXPECT_EQ(Pool()[1].m_Position.y, 5.0f);
  }
}

TEST_F(CDefaultRenderTest, RenderersAreCountedAndReportTheOrigin) {
  // The count is static, so the test compares against the value taken before Make.
  const int32_t before = CDefaultRender::GetRendererCount();
  CDefaultRender& renderer = Make(1, "");
  EXPECT_EQ(CDefaultRender::GetRendererCount(), before + 1);
  EXPECT_EQ(renderer.GetPosition().x, 0.0f);
  // Destroying the effect on layer 0 destroys its renderer as well, and the count drops back.
  m_System.Manager().DestroyEffect(*m_pDesc, 0);
  EXPECT_EQ(CDefaultRender::GetRendererCount(), before);
}

TEST_F(CDefaultRenderTest, WithBothSplinesQuadsLieAcrossTheWayToTheNormalSpline) {
  CVfsFolder folder;
  CSpline spline, across, above;
  LoadSpline(spline, folder, "Splines/Path.spl", {{0, 0, 0}, {0, 0, 10}});
  LoadSpline(across, folder, "Splines/Across.spl", {{1, 0, 0}, {1, 0, 10}});
  LoadSpline(above, folder, "Splines/Above.spl", {{0, 0, 1}, {0, 0, 11}});
  const struct {
    CSpline* normal;
    float corner[3];  // of c1: minus a, minus b from the centre
  } kCases[] = {
      {&across, {0, -1, -2}},  // a along -y, b along z
      {&above, {-1, -2, 0}},   // straight up has no horizontal side: a along -x, b along y
  };
  for (const auto& c : kCases) {
    // The manager hands these splines to emitters created while they are set, so they are cleared
    // straight after Make to keep later effects unaffected.
    CEffectManager::SetEmitterSplines(&spline, c.normal);
    CDefaultRender& renderer = Make(1, FlatSize(1, 2),
                                    IntParam("enable_spline", 1) + IntParam("enable_normal_spline", 1) +
                                        TextParam("spline_normal_filename", "Normal.spl"));
    CEffectManager::SetEmitterSplines(nullptr, nullptr);
    ASSERT_EQ(renderer.FillVertices(), 6u);
    const SDeviceVertex& c1 = Vertices(renderer)[0];
    // The corner is measured from the particle's position, so it does not matter where along the
    // path the particle stands.
    const Vector3 centre = Pool()[0].m_Position;
    EXPECT_NEAR(c1.x - centre.x, c.corner[0], 1e-5f);
    EXPECT_NEAR(c1.y - centre.y, c.corner[1], 1e-5f);
    EXPECT_NEAR(c1.z - centre.z, c.corner[2], 1e-5f);
  }
}
