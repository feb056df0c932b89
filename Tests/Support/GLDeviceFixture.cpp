/*
 * Sets up an offscreen OpenGL device for the device-layer tests. SetUp creates a 64 x 64 surface
 * and a device drawing into it; UseShaders assembles the transform vertex shader and an optional
 * pixel shader and binds them; ExpectPixels reads the back buffer and compares single pixels.
 * TearDown releases the shaders and the declaration, expects the device's Release to report no
 * references left, and then deletes the surface. Quad builds the vertices that tests draw through
 * these shaders.
 */
#include "Support/GLDeviceFixture.h"

#include <cstdlib>
#include <string>

#include "Platform/Gfx/ShaderAssembler.h"

using namespace Platform::Gfx;

namespace TestSupport {

// Offsets follow Vertex: three floats take 12 bytes, so the colour sits at 12, and the colour's 4
// bytes put the texture coordinates at 16, giving a 24-byte vertex.
const VertexElement kVertexElements[] = {
    {0, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0},
    {0, 12, DECLTYPE_COLOR, DECLMETHOD_DEFAULT, DECLUSAGE_COLOR, 0},
    {0, 16, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    DECL_END,
};

// Computes oPos = x*c0 + y*c1 + z*c2 + w*c3, so with the identity loaded by UseShaders the
// position passes through unchanged.
const char kTransformVertexShader[] =
    "vs_2_0\n"
    "dcl_position v0\n"
    "dcl_color v1\n"
    "dcl_texcoord v2\n"
    "mul r0, v0.x, c0\n"
    "mad r0, v0.y, c1, r0\n"
    "mad r0, v0.z, c2, r0\n"
    "mad oPos, v0.w, c3, r0\n"
    "mov oD0, v1\n"
    "mov oT0, v2\n";

const char kColorPixelShader[] =
    "ps_2_0\n"
    "dcl v0\n"
    "mov oC0, v0\n";

const char kTexturedPixelShader[] =
    "ps_2_0\n"
    "dcl v0\n"
    "dcl t0.xy\n"
    "dcl_2d s0\n"
    "texld r0, t0, s0\n"
    "mul r0, r0, v0\n"
    "mov oC0, r0\n";

namespace {

// EXPECT rather than ASSERT keeps this usable from functions that return values; on failure the
// test is marked failed and the code may come back empty.
std::vector<uint8_t> Assemble(const char* source) {
  std::vector<uint8_t> code;
  std::string error;
  EXPECT_TRUE(AssembleShader(source, &code, &error)) << error;
  return code;
}

}  // namespace

void GLDeviceTest::SetUp() {
  // Passing 0 as the last argument keeps a video driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  m_pSurface = Platform::GLSurface::Create("test", kWidth, kHeight, false);
  ASSERT_NE(m_pSurface, nullptr) << Platform::GLSurface::GetCreateError();
  PresentParameters parameters = MakePresentParameters();
  ASSERT_EQ(CreateDevice(DEVTYPE_HAL, CREATE_MULTITHREADED | CREATE_HARDWARE_VERTEXPROCESSING, &parameters, &m_pDevice),
            Result::Ok);
}

void GLDeviceTest::TearDown() {
  // The shaders and the declaration are released before the device, because the device's own
  // Release is expected to return 0, meaning no references remain.
  ReleaseShaders();
  if (m_pDevice) {
    EXPECT_EQ(m_pDevice->Release(), 0u) << "device objects left alive";
  }
  delete m_pSurface;
}

PresentParameters GLDeviceTest::MakePresentParameters(uint32_t multiSampleType) const {
  PresentParameters parameters{};
  parameters.m_nBackBufferWidth = kWidth;
  parameters.m_nBackBufferHeight = kHeight;
  parameters.m_eBackBufferFormat = FMT_A8R8G8B8;
  parameters.m_nBackBufferCount = 1;
  parameters.m_nMultiSampleType = multiSampleType;
  // The back buffer is 64 x 64 A8R8G8B8 with a D24S8 depth-stencil buffer, and presenting does not
  // wait for the display.
  parameters.m_nSwapEffect = SWAPEFFECT_DISCARD;
  parameters.m_pDeviceWindow = m_pSurface;
  parameters.m_bWindowed = true;
  parameters.m_bEnableAutoDepthStencil = true;
  parameters.m_eAutoDepthStencilFormat = FMT_D24S8;
  parameters.m_nFlags = PRESENTFLAG_DISCARD_DEPTHSTENCIL;
  parameters.m_nPresentationInterval = PRESENT_INTERVAL_IMMEDIATE;
  return parameters;
}

std::vector<uint32_t> GLDeviceTest::ReadBack() const {
  std::vector<uint32_t> pixels(kWidth * kHeight);
  // The pitch is 64 pixels times 4 bytes, so each row is 256 bytes and rows are packed without
  // gaps.
  EXPECT_EQ(m_pDevice->ReadBackBuffer(pixels.data(), kWidth * 4), Result::Ok);
  return pixels;
}

void GLDeviceTest::ExpectPixels(const std::vector<PixelCheck>& checks) const {
  const std::vector<uint32_t> pixels = ReadBack();
  // Each failing pixel reports its coordinates, so several wrong pixels show up in a single run.
  for (const PixelCheck& check : checks) {
    EXPECT_EQ(PixelAt(pixels, check.m_nX, check.m_nY), check.m_nColor)
        << std::hex << "at " << std::dec << check.m_nX << ", " << check.m_nY;
  }
}

VertexShader* GLDeviceTest::CreateVertexShader(const char* source) const {
  const std::vector<uint8_t> code = Assemble(source);
  VertexShader* shader = nullptr;
  EXPECT_EQ(m_pDevice->CreateVertexShader(code.data(), static_cast<uint32_t>(code.size()), &shader), Result::Ok);
  return shader;
}

PixelShader* GLDeviceTest::CreatePixelShader(const char* source) const {
  const std::vector<uint8_t> code = Assemble(source);
  PixelShader* shader = nullptr;
  EXPECT_EQ(m_pDevice->CreatePixelShader(code.data(), static_cast<uint32_t>(code.size()), &shader), Result::Ok);
  return shader;
}

void GLDeviceTest::UseShaders(const char* pixelShader) {
  // Releasing first lets a test call UseShaders again without leaving the earlier objects alive at
  // TearDown.
  ReleaseShaders();
  m_pVertexShader = CreateVertexShader(kTransformVertexShader);
  // A null source sets no pixel shader at all (SetPixelShader(nullptr)).
  m_pPixelShader = pixelShader ? CreatePixelShader(pixelShader) : nullptr;
  // On failure, ASSERT returns from here and leaves the shaders created but not yet set.
  ASSERT_EQ(m_pDevice->CreateVertexDeclaration(kVertexElements, &m_pDeclaration), Result::Ok);
  // Sixteen floats fill the four constant registers c0..c3 that the vertex shader reads as matrix
  // rows.
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(m_pDevice->SetVertexShader(m_pVertexShader), Result::Ok);
  EXPECT_EQ(m_pDevice->SetPixelShader(m_pPixelShader), Result::Ok);
  EXPECT_EQ(m_pDevice->SetVertexDeclaration(m_pDeclaration), Result::Ok);
  EXPECT_EQ(m_pDevice->SetVertexShaderConstantF(0, identity, 4), Result::Ok);
}

void GLDeviceTest::ReleaseShaders() {
  ReleaseObject(m_pVertexShader);
  ReleaseObject(m_pPixelShader);
  ReleaseObject(m_pDeclaration);
}

std::vector<Vertex> Quad(float left, float top, float right, float bottom, uint32_t color, float z) {
  const Vertex topLeft = {left, top, z, color, 0, 0};
  const Vertex topRight = {right, top, z, color, 1, 0};
  const Vertex bottomRight = {right, bottom, z, color, 1, 1};
  const Vertex bottomLeft = {left, bottom, z, color, 0, 1};
  // The two triangles share the topLeft and bottomRight corners; for example, Quad(-1, 1, 1, -1,
  // kRed) covers the whole screen in clip space.
  return {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft};
}

}  // namespace TestSupport
