#include "Framework/Scene/ksSprite3DNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Tests/Framework/Scene/SceneFrame.h"

using namespace Kestrom;

namespace {

// The four corners as drawn (triangles 0, 1, 2 and 0, 2, 3).
std::vector<Vector3> Corners(const CSprite3DNode& node) {
  const SDeviceVertex* v = node.GetVertices();
  std::vector<Vector3> corners;
  for (int i : {0, 1, 2, 5}) corners.push_back({v[i].x, v[i].y, v[i].z, 0});
  return corners;
}

// A unit sprite at the origin under the menu camera, its texture four texels, red in rows
// (or columns) 0 and 1, green in 2 and 3: filtering keeps the colours pure within a
// quarter of the middle of each half.
struct SUnitSprite {
  explicit SUnitSprite(bool rows) : textures("") {
    const uint32_t texels[4] = {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00};
    texture =
        textures.CreateFromPixels("texels", rows ? 1 : 4, rows ? 4 : 1, reinterpret_cast<const uint8_t*>(texels), true);
    node = new CSprite3DNode("sprite", texture);
    node->GetSpriteData().SetSize(1, 1);
    manager.AddNode(node, "Default");
  }
  ~SUnitSprite() { textures.Release(texture); }

  CMenuCamera camera;
  CTextureManager textures;
  TextureRecord* texture;
  CSceneManager manager;
  CSprite3DNode* node;
};

// About 195 units of the virtual screen to a world unit on the menu camera's plane z = 0:
// a unit sprite's quarter points lie kQuarter from its middle.
const float kMiddle = 2048, kQuarter = 48.7f;

}  // namespace

TEST(Sprite3DNode, CornersFollowTheAxesOfItsRenderMethod) {
  RunRenderEngine([] {
    CMenuCamera camera;
    CViewCamera fromTheSide(0.01f, 100);
    fromTheSide.LookAt({5, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});  // right is -z
    const struct {
      const char* what;
      std::function<void(CSprite3DNode&)> set;
      std::vector<Vector3> corners;  // bottom-left first
    } kCases[] = {
        {"own axes",
         [](CSprite3DNode& n) { n.m_nRenderMethod = CSprite3DNode::RENDER_OWN_AXES; },
         {{-1, -0.5f, 0, 0}, {1, -0.5f, 0, 0}, {1, 0.5f, 0, 0}, {-1, 0.5f, 0, 0}}},
        {"facing the current camera",
         [](CSprite3DNode&) {},
         {{-1, -0.5f, 0, 0}, {1, -0.5f, 0, 0}, {1, 0.5f, 0, 0}, {-1, 0.5f, 0, 0}}},
        {"facing its own camera",
         [&](CSprite3DNode& n) { n.m_pCamera = &fromTheSide; },
         {{0, -0.5f, 1, 0}, {0, -0.5f, -1, 0}, {0, 0.5f, -1, 0}, {0, 0.5f, 1, 0}}},
        {"moved, offset and scaled",
         [](CSprite3DNode& n) {
           n.SetPosition({1, 2, 3, 0});
           n.m_Offset = {0.5f, 0, 0, 0};
           n.m_Scale = {2, 3, 1, 1};
         },
         {{-0.5f, 0.5f, 3, 0}, {3.5f, 0.5f, 3, 0}, {3.5f, 3.5f, 3, 0}, {-0.5f, 3.5f, 3, 0}}},
        // A quarter turn clockwise on screen: the bottom-left corner goes to the top left.
        {"turned by the sprite's angle",
         [](CSprite3DNode& n) {
           n.m_nRenderMethod = CSprite3DNode::RENDER_OWN_AXES;
           n.GetSpriteData().SetAngle(float(-M_PI / 2));
         },
         {{-0.5f, 1, 0, 0}, {-0.5f, -1, 0, 0}, {0.5f, -1, 0, 0}, {0.5f, 1, 0, 0}}},
        // A quarter turn counter-clockwise about z: up is -x, right is y.
        {"turned by its orientation",
         [](CSprite3DNode& n) {
           n.m_nRenderMethod = CSprite3DNode::RENDER_OWN_AXES;
           n.SetOrientation(Quaternion::FromAxisAngle({0, 0, 1, 0}, float(M_PI / 2)));
         },
         {{0.5f, -1, 0, 0}, {0.5f, 1, 0, 0}, {-0.5f, 1, 0, 0}, {-0.5f, -1, 0, 0}}},
    };
    for (const auto& c : kCases) {
      CSceneManager manager;
      CSprite3DNode* node = new CSprite3DNode("sprite");
      node->GetSpriteData().SetSize(2, 1);
      node->GetSpriteData().SetColour(64, 128, 200, 127);
      c.set(*node);
      manager.AddNode(node, "Default");
      DrawSceneFrame(manager);
      const std::vector<Vector3> corners = Corners(*node);
      for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(corners[i].x, c.corners[i].x, 1e-5f) << c.what << ", corner " << i;
        EXPECT_NEAR(corners[i].y, c.corners[i].y, 1e-5f) << c.what << ", corner " << i;
        EXPECT_NEAR(corners[i].z, c.corners[i].z, 1e-5f) << c.what << ", corner " << i;
        const SSpriteUV& uv = node->GetSpriteData().GetUV(int(i));
        EXPECT_EQ(node->GetVertices()[i == 3 ? 5 : i].u, uv.u) << c.what << ", corner " << i;
        EXPECT_EQ(node->GetVertices()[i == 3 ? 5 : i].v, uv.v) << c.what << ", corner " << i;
        EXPECT_EQ(node->GetVertices()[i].nColor, 0xFE80FFFFu) << c.what;  // A 254, R 128, G and B 255
      }
    }
  });
}

TEST(Sprite3DNode, FacingTheCameraItDrawsTextureRowZeroAtTheBottomAndFromBehindItIsCulled) {
  RunRenderEngine([] {
    SUnitSprite scene(true);
    CSprite3DNode* node = scene.node;
    const CBackBufferPixels facing = DrawSceneFrame(scene.manager);
    EXPECT_COLOR(facing.At2D(kMiddle, kMiddle + kQuarter) & 0xFFFFFF, 0xFF0000u);
    EXPECT_COLOR(facing.At2D(kMiddle, kMiddle - kQuarter) & 0xFFFFFF, 0x00FF00u);
    EXPECT_COLOR(facing.At2D(kMiddle, kMiddle + 150), 0u);

    node->m_nRenderMethod = CSprite3DNode::RENDER_OWN_AXES;
    node->SetOrientation(Quaternion::FromAxisAngle({0, 1, 0, 0}, float(M_PI)));
    EXPECT_COLOR(DrawSceneFrame(scene.manager).At2D(kMiddle, kMiddle + kQuarter), 0u);
    node->m_nFlags &= ~SCENE_NODE_CULLED;
    EXPECT_COLOR(DrawSceneFrame(scene.manager).At2D(kMiddle, kMiddle + kQuarter) & 0xFFFFFF, 0xFF0000u);
  });
}

TEST(Sprite3DNode, ItsAddressModesApplyToItsOwnDrawingOnly) {
  RunRenderEngine([] {
    SUnitSprite scene(false);
    CSprite3DNode* node = scene.node;
    for (int corner = 0; corner < CSpriteData::kCornerCount; ++corner) {
      SSpriteUV uv = node->GetSpriteData().GetUV(corner);
      node->GetSpriteData().SetUV(corner, {uv.u * 2, uv.v});
    }
    // u 1.25, five eighths across: the red texel again when wrapping, the green edge when clamped.
    const float x = kMiddle + kQuarter / 2;
    EXPECT_COLOR(DrawSceneFrame(scene.manager).At2D(x, kMiddle) & 0xFFFFFF, 0x00FF00u);
    node->m_nAddressU = ADDRESS_WRAP;
    EXPECT_COLOR(DrawSceneFrame(scene.manager).At2D(x, kMiddle) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(g_nSpriteAddressU, uint32_t{ADDRESS_CLAMP});
  });
}
