/*
 * Exercises the device-resource registry on a GL-backed engine: device loss and reset, releasing
 * and restoring every resource, render-target sizing, quad index filling, vertex buffer lock
 * bounds, and a double delete that is fatal. SQuadScene builds a textured full-screen quad
 * entirely from resources and reads the middle pixel of each frame it draws. A correct colour
 * after a reset therefore shows that each of those resources was rebuilt. HasObject checks each
 * resource type in turn to tell whether a resource holds a device object. CLockProbe counts the
 * Release and Restore calls that arrive while the loading-screen lock is held.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CResource_IndexBuffer.h"
#include "Fulcra/Render/CResource_Shader.h"
#include "Fulcra/Render/CResource_Texture.h"
#include "Fulcra/Render/CResource_VertexBuffer.h"
#include "Fulcra/Render/CResource_VertexDeclaration.h"
#include "Fulcra/Render/CResource_ZBuffer.h"
#include "Support/EngineFixture.h"
#include "Support/GLDeviceFixture.h"

using namespace Platform::Gfx;
using TestSupport::RunEngine;
using TestSupport::Vertex;

namespace {

// A textured quad over the whole back buffer, every part of it a device resource.
struct SQuadScene {
  explicit SQuadScene(const uint8_t (&texel)[4]) : m_Shaders(TestSupport::kTexturedPixelShader) {
    uint8_t pixels[2 * 2 * 4];
    // Repeats the texel's four bytes over all four pixels, so any sampled point gives the same
    // colour; for example, i = 5 takes texel[1].
    for (int i = 0; i < 16; ++i) pixels[i] = texel[i % 4];
    m_pTexture = CreateTextureResource(2, 2, pixels, "test");
    const std::vector<Vertex> quad = TestSupport::Quad(-1, 1, 1, -1, 0xFFFFFFFF);
    const uint32_t size = static_cast<uint32_t>(quad.size() * sizeof(Vertex));
    // Filled by the user, so only the kept copy can bring it back after a reset.
    m_pVertices = CreateVertexBufferResource(nullptr, 0, size);
    // Lock(0, 0) is used as a lock on the whole buffer, a case the lock-bounds test also accepts,
    // and the whole quad is copied in.
    memcpy(m_pVertices->Lock(0, 0), quad.data(), size);
    m_pVertices->Unlock();
  }

  // Draws one frame and gives the back buffer's pixel in the middle.
  uint32_t DrawFrame() const {
    EXPECT_TRUE(EngineBeginFrame());
    m_Shaders.Use();
    g_pDevice->SetTexture(0, m_pTexture->GetObject());
    g_pDevice->SetStreamSource(0, m_pVertices->GetObject(), 0, sizeof(Vertex));
    EXPECT_EQ(g_pDevice->DrawPrimitive(PT_TRIANGLELIST, 0, 2), Result::Ok);
    // The pixel is read before Present, while the frame just drawn is still in the back buffer.
    const uint32_t middle = TestSupport::MiddlePixel();
    // Unbinding the texture and stream means the next frame, or a release, starts with nothing
    // bound to the device.
    g_pDevice->SetTexture(0, nullptr);
    g_pDevice->SetStreamSource(0, nullptr, 0, 0);
    EnginePresentFrame();
    return middle;
  }

  std::vector<CResource*> All() const {
    // Lists the five resources the scene owns, so a check can run over every one of them.
    return {m_pTexture, m_pVertices, m_Shaders.m_pVertexShader, m_Shaders.m_pPixelShader, m_Shaders.m_pDeclaration};
  }

  TestSupport::SShaderResources m_Shaders;
  CResource_TextureMemory* m_pTexture;
  CResource_VertexBuffer* m_pVertices;
};

// Any type not listed here returns false, CLockProbe included, so a resource type that needs
// checking must get its own branch.
bool HasObject(CResource* resource) {
  if (auto* texture = dynamic_cast<CResource_Texture*>(resource)) return texture->GetObject() != nullptr;
  if (auto* vertices = dynamic_cast<CResource_VertexBuffer*>(resource)) return vertices->GetObject() != nullptr;
  if (auto* indices = dynamic_cast<CResource_IndexBuffer*>(resource)) return indices->GetObject() != nullptr;
  if (auto* shader = dynamic_cast<CResource_VertexShader*>(resource)) return shader->GetObject() != nullptr;
  if (auto* shader = dynamic_cast<CResource_PixelShader*>(resource)) return shader->GetObject() != nullptr;
  if (auto* declaration = dynamic_cast<CResource_VertexDeclaration*>(resource)) {
    return declaration->GetObject() != nullptr;
  }
  if (auto* depth = dynamic_cast<CResource_ZBuffer*>(resource)) return depth->GetObject() != nullptr;
  return false;
}

// Remembers whether the loading screen's lock was held when the device changed.
class CLockProbe : public CResource {
 public:
  // The bool result adds as 0 or 1, so each count only grows when the lock was held at the time of
  // the call.
  void Release() override { m_nLockedReleases += IsLoadScreenLocked(); }
  void Restore() override { m_nLockedRestores += IsLoadScreenLocked(); }
  int m_nLockedReleases = 0;
  int m_nLockedRestores = 0;
};

const uint8_t kOrange[4] = {0x20, 0x80, 0xF0, 0xFF};  // B, G, R, A
// The same colour packed as 0xAARRGGBB, which is the form in which the middle pixel comes back.
const uint32_t kOrangeColor = 0xFFF08020;

}  // namespace

TEST(CResource, ALostDeviceIsResetAndTheNextFrameDrawsAgain) {
  RunEngine([](int) {
    const SQuadScene scene(kOrange);
    CLockProbe* probe = new CLockProbe;
    AddDeviceResource(probe);
    // With the loading screen marked as present, the reset path is expected to take the lock, and
    // the probe records that it did.
    g_LoadScreenLock.m_bScreenExists = true;
    EXPECT_EQ(scene.DrawFrame(), kOrangeColor);

    // The next EngineBeginFrame must notice the loss, release and then restore every resource, and
    // still succeed.
    g_pDevice->SimulateDeviceLoss();
    ASSERT_TRUE(EngineBeginFrame());
    EnginePresentFrame();
    EXPECT_EQ(g_pDevice->TestCooperativeLevel(), Result::Ok);
    EXPECT_EQ(probe->m_nLockedReleases, 1);
    EXPECT_EQ(probe->m_nLockedRestores, 1);
    // The lock must be given up again once the reset is done.
    EXPECT_FALSE(IsLoadScreenLocked());
    g_LoadScreenLock.m_bScreenExists = false;

    EXPECT_EQ(scene.DrawFrame(), kOrangeColor);
  });
}

TEST(CResource, ReleaseAllDropsEveryObjectAndRestoreAllMakesThemAgain) {
  RunEngine([](int) {
    const SQuadScene scene(kOrange);
    std::vector<CResource*> resources = scene.All();
    // Adds a render target, an index buffer and a depth surface, so that types beyond the scene's
    // own are covered too.
    resources.push_back(CreateRenderTargetResource(16, 8));
    resources.push_back(CreateQuadIndexBuffer());
    resources.push_back(CreateDepthSurfaceResource(16, 8));
    for (CResource* resource : resources) EXPECT_TRUE(HasObject(resource));
    ReleaseAllDeviceResources();
    for (CResource* resource : resources) EXPECT_FALSE(HasObject(resource));
    // Nothing else holds a device object: a reset goes through.
    EXPECT_EQ(g_pDevice->Reset(&g_Display.m_PresentParameters), Result::Ok);
    RestoreAllDeviceResources();
    for (CResource* resource : resources) EXPECT_TRUE(HasObject(resource));
    EXPECT_EQ(scene.DrawFrame(), kOrangeColor);
  });
}

TEST(CResource, ARenderTargetTakesTheBackBuffersFormatAndItsRealSize) {
  RunEngine([](int) {
    CResource_RenderTargetTexture* target = CreateRenderTargetResource(100, 50);
    SurfaceDesc description = {};
    ASSERT_EQ(target->GetObject()->GetLevelDesc(0, &description), Result::Ok);
    // Masking with the flag checks that the render-target usage is set, whatever other usage bits
    // are there.
    EXPECT_EQ(description.m_nUsage & USAGE_RENDERTARGET, USAGE_RENDERTARGET);
    EXPECT_EQ(description.m_ePool, POOL_DEFAULT);
    // The sizes reported must be the surface's real ones, which may differ from the 100 by 50
    // asked for.
    EXPECT_EQ(target->GetWidth(), static_cast<int>(description.m_nWidth));
    EXPECT_EQ(target->GetHeight(), static_cast<int>(description.m_nHeight));
    DeleteDeviceResource(target);
  });
}

TEST(CResource, QuadIndicesDrawTwoTrianglesPerQuad) {
  uint16_t indices[14];
  FillQuadIndices(indices, 14);
  // Each quad's four vertices make triangles 0,1,2 and 2,3,0, shifted by 4 for each quad; the 14
  // slots hold two full quads plus the first two indices of a third.
  const uint16_t expected[14] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(indices[i], expected[i]) << i;
}

TEST(CResource, VertexBufferLocksStayInsideTheBuffer) {
  // A 48-byte buffer with no initial data.
  CResource_VertexBuffer buffer(nullptr, 0, 48);
  EXPECT_NE(buffer.Lock(0, 0), nullptr);
  buffer.Unlock();
  // Offset plus size may reach exactly the end of the buffer: 24 + 24 = 48.
  EXPECT_NE(buffer.Lock(24, 24), nullptr);
  buffer.Unlock();
  // An empty lock that starts right at the end of the buffer is still accepted.
  EXPECT_NE(buffer.Lock(48, 0), nullptr);
  buffer.Unlock();
  // 24 + 25 = 49 runs one byte past the end, and the next lock starts past it.
  EXPECT_EQ(buffer.Lock(24, 25), nullptr);
  EXPECT_EQ(buffer.Lock(49, 0), nullptr);
  // 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32-bit arithmetic, and the lock must still be refused.
  EXPECT_EQ(buffer.Lock(0xFFFFFFF0u, 0x20), nullptr);
}

// The second delete must exit with code 1 and print only the CResource.cpp file name, a number in
// parentheses, a colon, a space and a newline.
TEST(CResourceDeathTest, DeletingTwiceIsFatal) {
  EXPECT_EXIT(
      {
        CLockProbe* probe = new CLockProbe;
        AddDeviceResource(probe);
        DeleteDeviceResource(probe);
        DeleteDeviceResource(probe);
      },
      testing::ExitedWithCode(1), "(^|/)CResource\\.cpp\\([0-9]+\\): \n$");
}
