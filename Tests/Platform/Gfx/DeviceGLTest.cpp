/*
 * Drives the OpenGL-backed graphics device through the GLDeviceTest fixture and reads rendered
 * pixels back to check them. DeviceGLTest's SetUp installs the colour pixel shader, turns depth
 * testing off and clears colour and depth, so each test starts from a black target. Draw wraps one
 * draw from memory in BeginScene and EndScene, and FullScreenQuadShows draws a screen-covering
 * quad and compares the centre pixel. The tests cover clearing, viewports, matrices, culling,
 * depth, blending and masks, buffer, declaration and shader creation, locks, scene brackets and
 * device capabilities, including which calls are refused with InvalidCall.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Gfx/ShaderAssembler.h"
#include "Support/GLDeviceFixture.h"

using namespace Platform::Gfx;
using namespace TestSupport;

namespace {

constexpr Color kColor = 0xFF336699;

class DeviceGLTest : public GLDeviceTest {
 protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    UseShaders(kColorPixelShader);
    // With depth testing off, quads at any depth show unless a test turns it back on.
    ASSERT_EQ(m_pDevice->SetRenderState(RS_ZENABLE, ZB_FALSE), Result::Ok);
    ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, kBlack, 1.0f, 0), Result::Ok);
  }

  void Draw(const std::vector<Vertex>& vertices) {
    ASSERT_EQ(m_pDevice->BeginScene(), Result::Ok);
    // The vertex count divided by three gives the triangle count; vertices past the last multiple
    // of three are dropped.
    EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, static_cast<uint32_t>(vertices.size() / 3), vertices.data(),
                                         sizeof(Vertex)),
              Result::Ok);
    EXPECT_EQ(m_pDevice->EndScene(), Result::Ok);
  }

  // Whether a full-screen quad of the colour left that colour in the middle of the screen.
  bool FullScreenQuadShows(Color color, float z = 0.5f) {
    // The quad runs from clip (-1, 1) to (1, -1), so the centre pixel lies inside it whenever it
    // is drawn at all.
    Draw(Quad(-1, 1, 1, -1, color, z));
    return PixelAt(ReadBack(), kWidth / 2, kHeight / 2) == color;
  }
};

TEST_F(DeviceGLTest, ClearedColourReadsBackExactly) {
  // Alphas of 0x80 and 0x00 are included so a read-back that forced alpha to opaque would fail.
  const Color kColors[] = {kBlack, 0xFFFFFFFF, 0x80336699, 0x00FF0102};
  for (Color color : kColors) {
    ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET, color, 1.0f, 0), Result::Ok);
    const std::vector<uint32_t> pixels = ReadBack();
    EXPECT_EQ(PixelAt(pixels, 0, 0), color) << std::hex << color;
    EXPECT_EQ(PixelAt(pixels, kWidth - 1, kHeight - 1), color) << std::hex << color;
  }
}

TEST_F(DeviceGLTest, ClearCoversTheViewportFromTheTopLeftWhateverTheWriteMask) {
  // With every colour channel masked off Clear must still write; the 32×16 viewport limits it to x
  // 0–31 and y 0–15, and the probes at x 32 and y 16 sit one past each edge.
  ASSERT_EQ(m_pDevice->SetRenderState(RS_COLORWRITEENABLE, 0), Result::Ok);
  ASSERT_EQ(m_pDevice->SetViewport({0, 0, 32, 16, 0.0f, 1.0f}), Result::Ok);
  ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET, kColor, 1.0f, 0), Result::Ok);
  ExpectPixels({{0, 0, kColor}, {31, 15, kColor}, {32, 0, kBlack}, {0, 16, kBlack}});
}

TEST_F(DeviceGLTest, TriangleFromAssembledShadersDrawsItsVertexColour) {
  // The upper-left half of the screen.
  Draw({{-1, 1, 0.5f, kColor, 0, 0}, {1, 1, 0.5f, kColor, 0, 0}, {-1, -1, 0.5f, kColor, 0, 0}});
  // Near the top-left, top-right and bottom-left corners the triangle covers; near the
  // bottom-right, beyond its diagonal, the target stays black.
  ExpectPixels({{2, 2, kColor}, {kWidth - 6, 2, kColor}, {2, kHeight - 6, kColor}, {kWidth - 3, kHeight - 3, kBlack}});
}

TEST_F(DeviceGLTest, MatricesGoToConstantsRowMajorForRowVectors) {
  // Moves x by half the screen: the translation sits in the fourth row.
  const float translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1};
  // The 16 floats fill four registers from 0; the 0.5 at index 12 must add to x, shifting the
  // left-half quad a quarter of the width into the middle half, and the probes sit just either
  // side of its new edges.
  ASSERT_EQ(m_pDevice->SetVertexShaderConstantF(0, translation, 4), Result::Ok);
  Draw(Quad(-1, 1, 0, -1, kColor));
  ExpectPixels({{14, 32, kBlack}, {18, 32, kColor}, {45, 32, kColor}, {50, 32, kBlack}});
}

TEST_F(DeviceGLTest, ClockwiseTrianglesFaceTheViewer) {
  // Quad yields clockwise triangles; reversing the six vertices reverses each triangle's own order
  // and so flips its winding.
  const std::vector<Vertex> clockwise = Quad(-1, 1, 1, -1, kColor);
  const std::vector<Vertex> counterClockwise(clockwise.rbegin(), clockwise.rend());
  struct Case {
    CullMode m_eCull;
    bool m_bClockwise;
    bool m_bShown;
  };
  // CULL_CCW drops counter-clockwise triangles and CULL_CW clockwise ones, while CULL_NONE shows
  // both windings.
  const Case kCases[] = {{CULL_NONE, true, true},  {CULL_NONE, false, true}, {CULL_CCW, true, true},
                         {CULL_CCW, false, false}, {CULL_CW, true, false},   {CULL_CW, false, true}};
  for (const Case& c : kCases) {
    // Clearing between cases keeps a quad from one case from passing the next case's check.
    ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET, kBlack, 1.0f, 0), Result::Ok);
    ASSERT_EQ(m_pDevice->SetRenderState(RS_CULLMODE, c.m_eCull), Result::Ok);
    Draw(c.m_bClockwise ? clockwise : counterClockwise);
    EXPECT_EQ(PixelAt(ReadBack(), 32, 32) == kColor, c.m_bShown) << c.m_eCull << " " << c.m_bClockwise;
  }
}

TEST_F(DeviceGLTest, DepthRunsFromZeroToOne) {
  struct Case {
    float m_fClearZ;
    CompareFunc m_eFunc;
    bool m_bShown;
  };
  // The quad lies at depth 0.25.
  const Case kCases[] = {{0.3f, CMP_LESS, true},          {0.2f, CMP_LESS, false},     {0.0f, CMP_GREATEREQUAL, true},
                         {0.3f, CMP_GREATEREQUAL, false}, {1.0f, CMP_LESSEQUAL, true}, {0.25f, CMP_NEVER, false}};
  // The quad at 0.25 passes LESS against a clear of 0.3 but not 0.2, GREATEREQUAL against 0.0 but
  // not 0.3, LESSEQUAL against 1.0, and nothing with NEVER, so depths are compared as given on a 0
  // to 1 scale.
  ASSERT_EQ(m_pDevice->SetRenderState(RS_ZENABLE, ZB_TRUE), Result::Ok);
  for (const Case& c : kCases) {
    ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, kBlack, c.m_fClearZ, 0), Result::Ok);
    ASSERT_EQ(m_pDevice->SetRenderState(RS_ZFUNC, c.m_eFunc), Result::Ok);
    EXPECT_EQ(FullScreenQuadShows(kColor, 0.25f), c.m_bShown) << c.m_fClearZ << " " << c.m_eFunc;
  }
}

TEST_F(DeviceGLTest, ViewportMapsClipSpaceFromTheTopLeft) {
  // The viewport starts at x 8 and is 24 by 16, so a full-screen quad fills x 8–31 and y 0–15; the
  // probes at x 7, x 32 and y 16 lie just outside.
  ASSERT_EQ(m_pDevice->SetViewport({8, 0, 24, 16, 0.0f, 1.0f}), Result::Ok);
  Draw(Quad(-1, 1, 1, -1, kColor));
  ExpectPixels({{8, 0, kColor}, {31, 15, kColor}, {7, 0, kBlack}, {8, 16, kBlack}, {32, 0, kBlack}});
}

TEST_F(DeviceGLTest, ViewportOutsideTheTargetIsRefused) {
  // 32 + 33 = 65 reaches past the target's right edge; a width of 0 is refused as well.
  EXPECT_EQ(m_pDevice->SetViewport({32, 0, 33, 16, 0.0f, 1.0f}), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->SetViewport({0, 0, 0, 16, 0.0f, 1.0f}), Result::InvalidCall);
}

TEST_F(DeviceGLTest, AlphaBlendingMixesWithTheTarget) {
  ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET, 0xFF0000FF, 1.0f, 0), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderState(RS_ALPHABLENDENABLE, 1), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA), Result::Ok);
  Draw(Quad(-1, 1, 1, -1, 0x80FF0000));
  // Red 255 at alpha 0x80 (about 0.502) over blue 255: red becomes 255 × 0.502 ≈ 128 and blue 255
  // × 0.498 ≈ 127, each allowed one step of rounding.
  const uint32_t pixel = PixelAt(ReadBack(), 32, 32);
  EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), 128, 1);
  EXPECT_EQ(pixel >> 8 & 0xFF, 0u);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 127, 1);
}

TEST_F(DeviceGLTest, AdditiveBlendingAddsToTheTarget) {
  ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET, 0xFF000040, 1.0f, 0), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderState(RS_ALPHABLENDENABLE, 1), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderState(RS_DESTBLEND, BLEND_ONE), Result::Ok);
  // ONE keeps the target's 0x40 of blue and SRCALPHA at full alpha adds the quad's 0x20, giving
  // 0x60.
  Draw(Quad(-1, 1, 1, -1, 0xFF000020));
  EXPECT_EQ(PixelAt(ReadBack(), 32, 32) & 0xFF, 0x60u);
}

TEST_F(DeviceGLTest, AlphaTestKeepsPixelsThatPassTheReference) {
  ASSERT_EQ(m_pDevice->SetRenderState(RS_ALPHATESTENABLE, 1), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderState(RS_ALPHAREF, 0x80), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderState(RS_ALPHAFUNC, CMP_GREATEREQUAL), Result::Ok);
  // With reference 0x80 and GREATEREQUAL, alpha 0x7F is one below and discarded, while 0x80 sits
  // on the boundary and passes.
  EXPECT_FALSE(FullScreenQuadShows(0x7F336699));
  EXPECT_TRUE(FullScreenQuadShows(0x80336699));
}

TEST_F(DeviceGLTest, ColourWriteMaskKeepsTheMaskedChannels) {
  ASSERT_EQ(m_pDevice->SetRenderState(RS_COLORWRITEENABLE, COLORWRITEENABLE_RED), Result::Ok);
  // Only red is written, so the quad's zero alpha and its green and blue never reach the target,
  // which keeps what the clear left there.
  Draw(Quad(-1, 1, 1, -1, 0x00FFFFFF));
  EXPECT_EQ(PixelAt(ReadBack(), 32, 32), 0xFFFF0000u);
}

TEST_F(DeviceGLTest, UnknownStateValuesAreRefused) {
  EXPECT_EQ(m_pDevice->SetRenderState(RS_CULLMODE, 4), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->SetRenderState(RS_SRCBLEND, 0), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->SetRenderState(RS_ZFUNC, 9), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->SetRenderState(static_cast<RenderStateType>(8), 1), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->SetSamplerState(0, SAMP_ADDRESSU, 5), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->SetSamplerState(16, SAMP_ADDRESSU, TADDRESS_WRAP), Result::InvalidCall);
}

TEST_F(DeviceGLTest, VertexBufferDrawsWhatALockWrote) {
  const std::vector<Vertex> quad = Quad(-1, 1, 1, -1, kColor);
  const uint32_t size = static_cast<uint32_t>(quad.size() * sizeof(Vertex));
  VertexBuffer* buffer = nullptr;
  ASSERT_EQ(m_pDevice->CreateVertexBuffer(size, USAGE_WRITEONLY, 0, POOL_DEFAULT, &buffer), Result::Ok);
  void* data = nullptr;
  // Offset and size 0 hand back the whole buffer; LOCK_DISCARD means its old contents need not be
  // kept.
  ASSERT_EQ(buffer->Lock(0, 0, &data, LOCK_DISCARD), Result::Ok);
  std::memcpy(data, quad.data(), size);
  ASSERT_EQ(buffer->Unlock(), Result::Ok);
  ASSERT_EQ(m_pDevice->SetStreamSource(0, buffer, 0, sizeof(Vertex)), Result::Ok);
  ASSERT_EQ(m_pDevice->BeginScene(), Result::Ok);
  EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLELIST, 0, 2), Result::Ok);
  // Starting at vertex 1, two triangles need vertices 1 to 6, one past the six the buffer holds.
  EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLELIST, 1, 2), Result::InvalidCall) << "past the buffer's end";
  EXPECT_EQ(m_pDevice->EndScene(), Result::Ok);
  EXPECT_EQ(PixelAt(ReadBack(), 32, 32), kColor);
  buffer->Release();
}

TEST_F(DeviceGLTest, BufferLocksStayInsideTheBuffer) {
  VertexBuffer* buffer = nullptr;
  ASSERT_EQ(m_pDevice->CreateVertexBuffer(48, USAGE_DYNAMIC, 0, POOL_DEFAULT, &buffer), Result::Ok);
  void* data = nullptr;
  // 40 + 16 = 56 runs past the 48 bytes, offset 49 starts past the end even with size 0, and
  // Unlock with no lock open is refused.
  EXPECT_EQ(buffer->Lock(40, 16, &data, 0), Result::InvalidCall);
  EXPECT_EQ(buffer->Lock(49, 0, &data, 0), Result::InvalidCall);
  EXPECT_EQ(buffer->Unlock(), Result::InvalidCall);
  // Size 0 from offset 24 locks the remaining 24 bytes.
  ASSERT_EQ(buffer->Lock(24, 0, &data, 0), Result::Ok);
  EXPECT_EQ(buffer->Lock(0, 0, &data, 0), Result::InvalidCall) << "already locked";
  EXPECT_EQ(buffer->Unlock(), Result::Ok);
  buffer->Release();
}

TEST_F(DeviceGLTest, IndexBuffersHoldSixteenBitIndicesAndReadBackWhatWasWritten) {
  IndexBuffer* buffer = nullptr;
  // An index buffer must be given an index format; a colour format is refused.
  EXPECT_EQ(m_pDevice->CreateIndexBuffer(8, USAGE_WRITEONLY, FMT_A8R8G8B8, POOL_DEFAULT, &buffer), Result::InvalidCall);
  ASSERT_EQ(m_pDevice->CreateIndexBuffer(8, USAGE_WRITEONLY, FMT_INDEX16, POOL_DEFAULT, &buffer), Result::Ok);
  const uint16_t indices[] = {0, 1, 2, 3};
  void* data = nullptr;
  ASSERT_EQ(buffer->Lock(0, 8, &data, 0), Result::Ok);
  std::memcpy(data, indices, sizeof(indices));
  ASSERT_EQ(buffer->Unlock(), Result::Ok);
  // The lock starts at byte 4, which is index 2 of the 16-bit array, so element [1] is index 3,
  // whose value is 3.
  ASSERT_EQ(buffer->Lock(4, 0, &data, LOCK_READONLY), Result::Ok);
  EXPECT_EQ(static_cast<uint16_t*>(data)[1], 3);
  EXPECT_EQ(buffer->Unlock(), Result::Ok);
  buffer->Release();
}

TEST_F(DeviceGLTest, IndexedQuadsFromMemory) {
  const Vertex corners[] = {{-1, 1, 0.5f, kColor, 0, 0},
                            {1, 1, 0.5f, kColor, 1, 0},
                            {1, -1, 0.5f, kColor, 1, 1},
                            {-1, -1, 0.5f, kColor, 0, 1}};
  const uint16_t indices[] = {0, 1, 2, 2, 3, 0};
  ASSERT_EQ(m_pDevice->BeginScene(), Result::Ok);
  // Four vertices from index 0 and two triangles from six 16-bit indices; triangles 0-1-2 and
  // 2-3-0 cover the screen, so pixels by opposite corners show the colour.
  EXPECT_EQ(m_pDevice->DrawIndexedPrimitiveUP(PT_TRIANGLELIST, 0, 4, 2, indices, FMT_INDEX16, corners, sizeof(Vertex)),
            Result::Ok);
  EXPECT_EQ(m_pDevice->EndScene(), Result::Ok);
  ExpectPixels({{1, 1, kColor}, {kWidth - 2, kHeight - 2, kColor}});
}

// Draws from memory of megabytes each, more than the device streams before it starts again at
// the front, between small ones: each draw shows its own vertices and indices.
TEST_F(DeviceGLTest, DrawsFromMemoryShowTheirOwnVerticesHoweverMuchFollows) {
  // A quad after a run of empty triangles that makes the draw three megabytes.
  const auto large = [](std::vector<Vertex> quad) {
    // Three megabytes of vertices rounded down to a multiple of three, so the appended quad starts
    // on a triangle boundary; the zeroed vertices collapse to a point and draw nothing.
    std::vector<Vertex> vertices((3u << 20) / sizeof(Vertex) / 3 * 3, Vertex{});
    vertices.insert(vertices.end(), quad.begin(), quad.end());
    return vertices;
  };
  const std::vector<Vertex> topLeft = Quad(-1, 1, 0, 0, kRed);
  const std::vector<Vertex> topRight = large(Quad(0, 1, 1, 0, kGreen));
  const std::vector<Vertex> bottomRight = large(Quad(0, 0, 1, -1, kWhite));
  // The indexed draw skips a quad over the whole screen.
  std::vector<Vertex> bottomLeft = Quad(-1, 1, 1, -1, 0xFFFFFF00);
  const std::vector<Vertex> blue = Quad(-1, 0, 0, -1, kBlue);
  bottomLeft.insert(bottomLeft.end(), blue.begin(), blue.end());
  // Indices 6 to 11 pick the blue quad after the six full-screen vertices; if the full-screen quad
  // were drawn, its colour would cover every quadrant.
  const uint16_t indices[] = {6, 7, 8, 9, 10, 11};
  const uint16_t firstIndices[] = {0, 1, 2, 3, 4, 5};
  ASSERT_EQ(m_pDevice->BeginScene(), Result::Ok);
  // Three rounds push several large draws through the device's streaming memory, so it starts
  // again at the front repeatedly while the small draws sit between them.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitiveUP(PT_TRIANGLELIST, 0, 6, 2, firstIndices, FMT_INDEX16, topLeft.data(),
                                                sizeof(Vertex)),
              Result::Ok);
    for (const std::vector<Vertex>* vertices : {&topRight, &bottomRight}) {
      EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, static_cast<uint32_t>(vertices->size() / 3),
                                           vertices->data(), sizeof(Vertex)),
                Result::Ok);
    }
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitiveUP(PT_TRIANGLELIST, 0, 12, 2, indices, FMT_INDEX16, bottomLeft.data(),
                                                sizeof(Vertex)),
              Result::Ok);
  }
  EXPECT_EQ(m_pDevice->EndScene(), Result::Ok);
  // Each quadrant must show only its own quad's colour; a draw that read another draw's vertices
  // or indices would leave a wrong colour in some quadrant.
  ExpectPixels({{8, 8, kRed}, {kWidth - 8, 8, kGreen}, {8, kHeight - 8, kBlue}, {kWidth - 8, kHeight - 8, kWhite}});
}

TEST_F(DeviceGLTest, FixedVertexFormatFeedsTheShaderLikeADeclaration) {
  // This flag set stands in for the fixture's declaration, and the quad must still draw.
  ASSERT_EQ(m_pDevice->SetFVF(FVF_XYZ | FVF_DIFFUSE | FVF_TEX1), Result::Ok);
  EXPECT_TRUE(FullScreenQuadShows(kColor));
  EXPECT_EQ(m_pDevice->SetFVF(0x4), Result::InvalidCall) << "transformed positions aren't read";
}

TEST_F(DeviceGLTest, DrawsNeedAVertexShaderAndALayout) {
  const std::vector<Vertex> quad = Quad(-1, 1, 1, -1, kColor);
  // The draw is refused with no vertex shader, then with no declaration, and then with the unknown
  // primitive type 7.
  ASSERT_EQ(m_pDevice->SetVertexShader(nullptr), Result::Ok);
  EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data(), sizeof(Vertex)), Result::InvalidCall);
  ASSERT_EQ(m_pDevice->SetVertexShader(m_pVertexShader), Result::Ok);
  ASSERT_EQ(m_pDevice->SetVertexDeclaration(nullptr), Result::Ok);
  EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data(), sizeof(Vertex)), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->DrawPrimitiveUP(static_cast<PrimitiveType>(7), 2, quad.data(), sizeof(Vertex)),
            Result::InvalidCall);
}

TEST_F(DeviceGLTest, DeclarationsReadOnlyWhatTheDeviceKnows) {
  const VertexElement kSecondStream[] = {{1, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0}, DECL_END};
  const VertexElement kUnknownType[] = {{0, 0, 6, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0}, DECL_END};
  VertexDeclaration* declaration = nullptr;
  // An element on stream 1 and one of type 6 are each refused.
  EXPECT_EQ(m_pDevice->CreateVertexDeclaration(kSecondStream, &declaration), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->CreateVertexDeclaration(kUnknownType, &declaration), Result::InvalidCall);
}

TEST_F(DeviceGLTest, ShaderByteCodeOfTheWrongKindIsRefused) {
  std::vector<uint8_t> code;
  std::string error;
  ASSERT_TRUE(AssembleShader(kTransformVertexShader, &code, &error)) << error;
  PixelShader* pixel = nullptr;
  // Vertex-shader byte code handed to CreatePixelShader is refused, and so are three words that do
  // not form a shader.
  EXPECT_EQ(m_pDevice->CreatePixelShader(code.data(), static_cast<uint32_t>(code.size()), &pixel), Result::InvalidCall);
  const uint32_t garbage[] = {0xFFFE0200, 0x12345678, 0xDEADBEEF};
  VertexShader* vertex = nullptr;
  EXPECT_EQ(m_pDevice->CreateVertexShader(garbage, sizeof(garbage), &vertex), Result::InvalidCall);
}

TEST_F(DeviceGLTest, SceneBracketsDoNotNest) {
  // EndScene with no scene open and a second BeginScene inside one are refused; only the matching
  // pair succeeds.
  EXPECT_EQ(m_pDevice->EndScene(), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->BeginScene(), Result::Ok);
  EXPECT_EQ(m_pDevice->BeginScene(), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->EndScene(), Result::Ok);
}

TEST_F(DeviceGLTest, PaintingTheWindowBlackLeavesTheDeviceDrawing) {
  ASSERT_EQ(m_pDevice->SetRenderState(RS_COLORWRITEENABLE, COLORWRITEENABLE_GREEN), Result::Ok);
  // The window surface is painted black outside the device, then a white quad with only green
  // enabled must still give opaque green, and Present still succeeds.
  PaintSurfaceBlack(m_pSurface);
  Draw(Quad(-1, 1, 1, -1, 0xFFFFFFFF));
  EXPECT_EQ(PixelAt(ReadBack(), 32, 32), 0xFF00FF00u);
  EXPECT_EQ(m_pDevice->Present(), Result::Ok);
}

TEST_F(DeviceGLTest, OneDeviceAtATimePerWindow) {
  PresentParameters parameters = MakePresentParameters();
  Device* second = nullptr;
  // The fixture's device already owns the window, so a second device of either type is
  // NotAvailable.
  EXPECT_EQ(CreateDevice(DEVTYPE_HAL, 0, &parameters, &second), Result::NotAvailable);
  EXPECT_EQ(CreateDevice(DEVTYPE_REF, 0, &parameters, &second), Result::NotAvailable);
}

TEST_F(DeviceGLTest, ReportsShaderModelTwo) {
  Caps caps{};
  ASSERT_EQ(m_pDevice->GetDeviceCaps(&caps), Result::Ok);
  // Both shader versions report 2.0; the REF type has no caps, HAL accepts an X8R8G8B8 display
  // with an A8R8G8B8 back buffer where SW does not, and D24S8 is a supported depth-stencil format
  // where D15S1 is not.
  EXPECT_EQ(caps.m_nVertexShaderVersion, VertexShaderVersion(2, 0));
  EXPECT_EQ(caps.m_nPixelShaderVersion, PixelShaderVersion(2, 0));
  EXPECT_EQ(GetDeviceCaps(DEVTYPE_REF, &caps), Result::NotAvailable);
  EXPECT_TRUE(CheckDeviceType(DEVTYPE_HAL, FMT_X8R8G8B8, FMT_A8R8G8B8, true));
  EXPECT_FALSE(CheckDeviceType(DEVTYPE_SW, FMT_X8R8G8B8, FMT_A8R8G8B8, true));
  EXPECT_TRUE(CheckDepthStencilFormat(DEVTYPE_HAL, FMT_X8R8G8B8, FMT_A8R8G8B8, FMT_D24S8));
  EXPECT_FALSE(CheckDepthStencilFormat(DEVTYPE_HAL, FMT_X8R8G8B8, FMT_A8R8G8B8, FMT_D15S1));
}

}  // namespace
