/*
 * Checks device creation when SetMultiSampleLimit caps the sample count the driver gives. Counts
 * above the cap must be refused, and a fallback loop steps the count down until a device is made.
 * CreateWithFallback first releases the fixture's shaders and device so that each attempt starts
 * with no device. TearDown sets the limit back to 0 before the base class tears down. A second
 * test draws an edge on a 4-sample back buffer and checks the blended edge pixels and the copy
 * rules for multisampled surfaces.
 */
#include <gtest/gtest.h>

#include "Support/GLDeviceFixture.h"

using namespace Platform::Gfx;
using namespace TestSupport;

namespace {

class MultisampleGLTest : public GLDeviceTest {
 protected:
  void TearDown() override {
    SetMultiSampleLimit(0);
    GLDeviceTest::TearDown();
  }

  // The device's sample counts tried from the requested one down to none, as the engine does;
  // the counts tried until one was given.
  std::vector<uint32_t> CreateWithFallback(uint32_t requested) {
    ReleaseShaders();
    ReleaseObject(m_pDevice);
    std::vector<uint32_t> tried;
    // Stops at the first count that yields a device. Counts 0 and 1 both ask for MULTISAMPLE_NONE,
    // so with a limit of 1 a request for 3 tries 3 and 2 and succeeds at 1.
    for (int count = static_cast<int>(requested); count >= 0 && !m_pDevice; --count) {
      tried.push_back(static_cast<uint32_t>(count));
      PresentParameters parameters =
          MakePresentParameters(count >= 2 ? static_cast<uint32_t>(count) : uint32_t{MULTISAMPLE_NONE});
      const Result result = CreateDevice(DEVTYPE_HAL, CREATE_MULTITHREADED, &parameters, &m_pDevice);
      // A refused count must come back as NotAvailable, not as any other error.
      EXPECT_TRUE(result == Result::Ok || result == Result::NotAvailable) << static_cast<uint32_t>(result);
    }
    return tried;
  }
};

TEST_F(MultisampleGLTest, CountsAboveWhatTheDriverGivesAreRefusedDownToOneThatWorks) {
  SetMultiSampleLimit(2);
  EXPECT_EQ(CreateWithFallback(4), (std::vector<uint32_t>{4, 3, 2}));
  SetMultiSampleLimit(1);
  EXPECT_EQ(CreateWithFallback(3), (std::vector<uint32_t>{3, 2, 1}));
}

TEST_F(MultisampleGLTest, MultisampledBackBufferSmoothsEdgesAndStillReadsAndCopies) {
  // A single attempt means 4 samples were accepted on the first try.
  ASSERT_EQ(CreateWithFallback(4).size(), 1u) << "4x multisampling is available";
  UseShaders(kColorPixelShader);
  ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, kBlack, 1.0f, 0), Result::Ok);
  // The triangle covers the upper-left half of the screen, so its long edge runs along the
  // anti-diagonal that the loop below samples.
  const Vertex triangle[] = {{-1, 1, 0.5f, kWhite, 0, 0}, {1, 1, 0.5f, kWhite, 0, 0}, {-1, -1, 0.5f, kWhite, 0, 0}};
  ASSERT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 1, triangle, sizeof(Vertex)), Result::Ok);
  const std::vector<uint32_t> pixels = ReadBack();
  EXPECT_EQ(PixelAt(pixels, 5, 5), kWhite);
  EXPECT_EQ(PixelAt(pixels, 60, 60), kBlack);
  int partlyCovered = 0;
  for (uint32_t x = 0; x < kWidth; ++x) {
    const uint32_t onDiagonal = PixelAt(pixels, x, kHeight - 1 - x);
    // A pixel that is neither fully white nor fully black shows that samples were averaged along
    // the edge.
    partlyCovered += onDiagonal != kWhite && onDiagonal != kBlack;
  }
  EXPECT_GT(partlyCovered, 0);

  Texture* copy = nullptr;
  Surface* level = nullptr;
  Surface* backBuffer = nullptr;
  ASSERT_EQ(m_pDevice->CreateTexture(8, 8, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &copy), Result::Ok);
  ASSERT_EQ(copy->GetSurfaceLevel(0, &level), Result::Ok);
  ASSERT_EQ(m_pDevice->GetBackBuffer(&backBuffer), Result::Ok);
  // A scaled resolve of the multisampled back buffer into an 8x8 ordinary render target is
  // allowed.
  EXPECT_EQ(m_pDevice->StretchRect(backBuffer, nullptr, level, nullptr, TEXF_LINEAR), Result::Ok);
  EXPECT_EQ(m_pDevice->StretchRect(level, nullptr, backBuffer, nullptr, TEXF_LINEAR), Result::InvalidCall)
      << "a multisampled surface takes no scaled copy";
  backBuffer->Release();
  level->Release();
  copy->Release();
  EXPECT_EQ(m_pDevice->Present(), Result::Ok);
}

}  // namespace
