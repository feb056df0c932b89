#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Platform/Gfx/Device.h"
#include "Platform/Window/GLSurface.h"

namespace TestSupport {

// The engine's device-layer vertex: position, A8R8G8B8 colour, texture coordinates.
struct Vertex {
  float m_fX, m_fY, m_fZ;
  uint32_t m_nColor;
  float m_fU, m_fV;
};
extern const Platform::Gfx::VertexElement kVertexElements[];

constexpr Platform::Gfx::Color kBlack = 0xFF000000;
constexpr Platform::Gfx::Color kWhite = 0xFFFFFFFF;
constexpr Platform::Gfx::Color kRed = 0xFFFF0000;
constexpr Platform::Gfx::Color kGreen = 0xFF00FF00;
constexpr Platform::Gfx::Color kBlue = 0xFF0000FF;

struct PixelCheck {
  uint32_t m_nX;
  uint32_t m_nY;
  Platform::Gfx::Color m_nColor;
};

// Shader assembly for tests: the vertex shader takes the position times the row-major matrix
// in c0..c3 (row vectors) and passes colour and texture coordinates on.
extern const char kTransformVertexShader[];
extern const char kColorPixelShader[];     // the vertex colour
extern const char kTexturedPixelShader[];  // texture (sampler 0) times the vertex colour

// A hidden window on SDL's offscreen driver, an OpenGL context and a device drawing into a
// kWidth x kHeight back buffer with a depth-stencil buffer.
class GLDeviceTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kWidth = 64;
  static constexpr uint32_t kHeight = 64;

  void SetUp() override;
  void TearDown() override;

  Platform::Gfx::PresentParameters MakePresentParameters(uint32_t multiSampleType = 0) const;
  // The back buffer, kWidth x kHeight A8R8G8B8 values, the top row first.
  std::vector<uint32_t> ReadBack() const;
  static uint32_t PixelAt(const std::vector<uint32_t>& pixels, uint32_t x, uint32_t y) {
    return pixels[y * kWidth + x];
  }
  // Reads the back buffer back and expects each pixel's colour.
  void ExpectPixels(const std::vector<PixelCheck>& checks) const;

  // Fails the test on bad assembly or a refused shader.
  Platform::Gfx::VertexShader* CreateVertexShader(const char* source) const;
  Platform::Gfx::PixelShader* CreatePixelShader(const char* source) const;
  // Sets the shaders, the vertex declaration and an identity transform in c0..c3.
  void UseShaders(const char* pixelShader);
  void ReleaseShaders();

  Platform::GLSurface* m_pSurface = nullptr;
  Platform::Gfx::Device* m_pDevice = nullptr;
  Platform::Gfx::VertexShader* m_pVertexShader = nullptr;
  Platform::Gfx::PixelShader* m_pPixelShader = nullptr;
  Platform::Gfx::VertexDeclaration* m_pDeclaration = nullptr;
};

template <class T>
void ReleaseObject(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// Two triangles covering the rectangle (left, top)..(right, bottom) in clip space, clockwise on
// screen, with texture coordinates 0..1 from the top-left corner.
std::vector<Vertex> Quad(float left, float top, float right, float bottom, uint32_t color, float z = 0.5f);

}  // namespace TestSupport
