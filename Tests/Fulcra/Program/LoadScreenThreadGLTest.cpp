#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "Fulcra/Core/CThread.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Fulcra/Render/CResource_Shader.h"
#include "Fulcra/Render/CResource_Texture.h"
#include "Fulcra/Render/CResource_VertexDeclaration.h"
#include "Platform/Gfx/ShaderAssembler.h"
#include "Platform/System/Thread.h"
#include "Support/GLDeviceFixture.h"

using namespace Platform::Gfx;
using TestSupport::Vertex;

namespace {

std::vector<uint8_t> Assemble(const char* source) {
  std::vector<uint8_t> code;
  std::string error;
  EXPECT_TRUE(AssembleShader(source, &code, &error)) << error;
  return code;
}

// Draws a green picture on its own thread the way the loading screen does: only inside
// the lock, and never while the main thread holds it. The shaders are device resources,
// made again by the main thread whenever it makes the device again.
class CDrawingThread : public CThread {
 public:
  CDrawingThread() : CThread(65536, 0), m_Quad(TestSupport::Quad(-1, 1, 1, -1, TestSupport::kGreen)) {
    const std::vector<uint8_t> vertexCode = Assemble(TestSupport::kTransformVertexShader);
    const std::vector<uint8_t> pixelCode = Assemble(TestSupport::kColorPixelShader);
    m_pVertexShader = CreateVertexShaderResource(vertexCode.data(), static_cast<uint32_t>(vertexCode.size()));
    m_pPixelShader = CreatePixelShaderResource(pixelCode.data(), static_cast<uint32_t>(pixelCode.size()));
    m_pDeclaration = CreateVertexDeclarationResource(TestSupport::kVertexElements);
  }
  ~CDrawingThread() override { Stop(); }

  bool Run() override {
    if (!g_LoadScreenLock.m_Section.TryEnter()) return true;
    if (g_LoadScreenLock.m_bMainThreadHolds) {
      g_LoadScreenLock.m_Section.Leave();
      Platform::SleepMs(1);
      return true;
    }
    if (EngineBeginFrame()) {
      DrawPicture();
      EnginePresentFrame();
      ++m_nFrames;
    }
    g_LoadScreenLock.m_Section.Leave();
    Platform::SleepMs(1);
    return true;
  }

  std::atomic<int> m_nFrames{0};
  std::atomic<int> m_nWrongFrames{0};

 private:
  void DrawPicture() {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    g_pDevice->SetVertexShader(m_pVertexShader->GetObject());
    g_pDevice->SetPixelShader(m_pPixelShader->GetObject());
    g_pDevice->SetVertexDeclaration(m_pDeclaration->GetObject());
    g_pDevice->SetVertexShaderConstantF(0, identity, 4);
    g_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 2, m_Quad.data(), sizeof(Vertex));
    const uint32_t width = static_cast<uint32_t>(g_Display.m_nClientWidth);
    std::vector<uint32_t> pixels(width * static_cast<uint32_t>(g_Display.m_nClientHeight));
    g_pDevice->ReadBackBuffer(pixels.data(), width * 4);
    m_nWrongFrames += pixels[pixels.size() / 2 + width / 2] != TestSupport::kGreen;
  }

  std::vector<Vertex> m_Quad;
  CResource_VertexShader* m_pVertexShader;
  CResource_PixelShader* m_pPixelShader;
  CResource_VertexDeclaration* m_pDeclaration;
};

void WaitForFrames(const CDrawingThread& thread, int count) {
  const int target = thread.m_nFrames + count;
  while (thread.m_nFrames < target) Platform::YieldThread();
}

}  // namespace

TEST(LoadScreenThread, DrawsWhileTheMainThreadChangesTheDeviceAndMakesTextures) {
  const char* const arguments[] = {"Pannato"};
  EngineMain(1, arguments, [](int) {
    g_LoadScreenLock.m_bScreenExists = true;
    CDrawingThread thread;
    thread.Start();
    WaitForFrames(thread, 2);
    for (int round = 0; round < 3; ++round) {
      const uint8_t pixels[16 * 16 * 4] = {};
      CResource_TextureMemory* texture = CreateTextureResource(16, 16, pixels);
      EXPECT_NE(texture->GetObject(), nullptr);
      if (round % 2 == 0) EngineSetFullScreen(0);
      else EngineSetWindowed(1);
      EXPECT_FALSE(IsLoadScreenLocked());
      EXPECT_NE(texture->GetObject(), nullptr);
      WaitForFrames(thread, 2);
      DeleteDeviceResource(texture);
    }
    thread.Stop();
    EXPECT_EQ(thread.m_nWrongFrames, 0);
    g_LoadScreenLock.m_bScreenExists = false;
  });
}
