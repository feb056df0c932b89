#pragma once

// What the scene tests in the offscreen context share: a frame drawn as the framework's loop
// draws it, a camera looking at the origin as the menus' does, and nodes drawing plain quads.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "Framework/App/ksRenderModule.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSceneNode.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Fulcra/Render/CTriangle3D.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/PixelColours.h"
#include "Support/RenderEngine.h"

// From (0, 0, 2.405) at the origin, y up: x runs to the right of the screen.
class CMenuCamera {
 public:
  CMenuCamera() : m_Camera(0.01f, 1000.0f) {
    m_Camera.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    m_Camera.SetFov(1.0f);
    SetCurrentCamera(&m_Camera);
  }
  CViewCamera m_Camera;
};

// A frame: begun (depth test greater-or-equal, as the device starts frames), cleared to
// transparent black, the camera applied and the scene drawn; its back buffer.
inline CBackBufferPixels DrawSceneFrame(Kestrom::CSceneManager& manager) {
  EXPECT_TRUE(RenderBegin());
  ClearScreen();
  if (HasCurrentCamera()) GetCurrentCamera()->Apply();
  manager.Render();
  CBackBufferPixels pixels;
  RenderEnd();
  return pixels;
}

// A frame drawn as the application's loop draws one, under the current camera, with the
// global scene manager; its back buffer.
inline CBackBufferPixels DrawProgramFrame() {
  EXPECT_TRUE(RenderBegin());
  ClearScreen();
  ResetDepthAndBlendStates();
  CullOn();
  GetCurrentCamera()->Apply();
  Kestrom::GetSceneManager()->Render();
  CBackBufferPixels pixels;
  RenderEnd();
  return pixels;
}

// The pixel a frame of the scene shows at the world point (x, y, 0) under the current camera.
inline uint32_t ScenePixelAt(Kestrom::CSceneManager& manager, float x, float y) {
  Vector4 screen;
  GetCurrentCamera()->Apply();
  EXPECT_TRUE(ProjectToScreen(Vector3{x, y, 0, 0}, &screen));
  return DrawSceneFrame(manager).At2D(screen.x, screen.y);
}

// A rectangle of the plane z, its corners counter-clockwise on screen (or clockwise), in
// one colour (128 full intensity), through the 3D triangle batch.
class CQuadNode : public Kestrom::ISceneNode {
 public:
  CQuadNode(const char* name, float left, float bottom, float right, float top, float z, const uint8_t (&colour)[4],
            TextureRecord* texture = nullptr)
      : ISceneNode(name),
        m_Corners{{left, bottom}, {right, bottom}, {right, top}, {left, top}},
        m_fZ(z),
        m_pTexture(texture) {
    for (int i = 0; i < 4; ++i) m_Colour[i] = colour[i];
  }
  void Reset() override {}
  void Render() override {
    const float kUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    TriBatch3D_Begin(m_pTexture);
    for (int corner : m_bClockwise ? kClockwise : kCounterClockwise) {
      g_Triangles3D.Add(Kestrom::MakeVertex3D(m_Corners[corner][0], m_Corners[corner][1], m_fZ, m_Colour,
                                              kUV[corner][0], kUV[corner][1]));
    }
    TriBatch3D_End();
  }
  bool m_bClockwise = false;

 private:
  static constexpr int kCounterClockwise[6] = {0, 1, 2, 0, 2, 3};
  static constexpr int kClockwise[6] = {0, 2, 1, 0, 3, 2};
  float m_Corners[4][2];
  float m_fZ;
  uint8_t m_Colour[4];
  TextureRecord* m_pTexture;
};

const uint8_t kOpaqueRed[4] = {128, 0, 0, 128};
const uint8_t kOpaqueGreen[4] = {0, 128, 0, 128};
const uint8_t kOpaqueBlue[4] = {0, 0, 128, 128};
const uint8_t kOpaqueWhite[4] = {128, 128, 128, 128};
