/*
 * Binds a CLayout3DNode to a five-object layout and checks per-object visibility, colour, draw
 * order, texture animation and scale. SetUp loads the layout through CGuiLayouts and asserts five
 * objects, in the order root/win/a, root/window, Root/win/b, root/anim and root/label. Visibility
 * and scale calls pick the objects whose names start with a prefix, matched with case, and
 * Visible() lists the flags by index.
 */
#include "Src/Gui/PN_Layout3DNode.h"

#include <gtest/gtest.h>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Tests/Gui/GuiLayouts.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

// Names that share beginnings: "root/win" takes the first two, not the third.
class LayoutNode : public ::testing::Test {
 protected:
  void SetUp() override {
    SLayoutFile file;
    file.resources = {CheckerTexture(), SheetAnimation()};
    SLayoutObjectRecord a = LayoutObject("Sprite2D", "root/win/a", "Texture", "Checker");
    a.red = 10, a.green = 20, a.blue = 30, a.alpha = 40;
    file.objects = {a, LayoutObject("Dummy", "root/window"),
                    LayoutObject("Sprite2D", "Root/win/b", "Texture", "Checker"),
                    LayoutObject("Sprite2D", "root/anim", "TexAnim", "Sheet"), LayoutObject("Text", "root/label")};
    m_Node.SetLayout(m_Layouts.Load("Nodes", file));
    ASSERT_EQ(m_Node.GetObjectCount(), 5u);
  }
  // Object 3 is the sprite with the "Sheet" texture animation.
  Kestrom::CTextureAnimation& Animation() { return *m_Node.GetLayoutData()->GetObject(3)->m_pAnimation; }
  std::vector<bool> Visible() {
    std::vector<bool> flags;
    for (uint32_t i = 0; i < m_Node.GetObjectCount(); ++i) flags.push_back(m_Node.IsObjectVisible(i));
    return flags;
  }

  CGuiLayouts m_Layouts;
  CLayout3DNode m_Node{"layout"};
};

}  // namespace

TEST_F(LayoutNode, BindingShowsEveryObjectInItsColourAndOrder) {
  EXPECT_EQ(Visible(), std::vector<bool>(5, true));
  // Alpha 40, red 10, green 20 and blue 30 pack as 0x28, 0x0A, 0x14 and 0x1E.
  EXPECT_EQ(m_Node.GetObjectColor(0), 0x280A141Eu);  // the sprite's own A8R8G8B8
  EXPECT_EQ(m_Node.GetObjectColor(2), 0x80808080u);
  for (uint32_t i : {1u, 3u, 4u}) EXPECT_EQ(m_Node.GetObjectColor(i), 0xFFFFFFFFu) << i;
  EXPECT_EQ(m_Node.GetDrawOrder(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  ASSERT_EQ(m_Node.GetLayoutData()->GetObject(3)->m_nKind, SLayoutObject::kAnimatedSprite);
}

TEST_F(LayoutNode, VisibilityGoesByNamePrefix) {
  const struct {
    const char* prefix;
    std::vector<bool> visible;
  } kCases[] = {
      {"root/win", {false, false, true, true, true}},
      {"win", {true, true, true, true, true}},  // inside a name is not its start
      {"Root", {true, true, false, true, true}},
      {"", {false, false, false, false, false}},
  };
  // "root/win" also takes root/window, since only the start of a name counts; "Root" takes only
  // the capitalised name; the empty prefix takes every object.
  for (const auto& c : kCases) {
    // BindObjects makes every object visible again before each case.
    m_Node.BindObjects();
    m_Node.SetObjectVisible(c.prefix, false);
    EXPECT_EQ(Visible(), c.visible) << c.prefix;
  }
  m_Node.SetObjectVisible("root/win", true);
  // Showing by prefix leaves the objects hidden by the empty-prefix case hidden.
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false, false, false}));
  m_Node.HideAllObjects();
  EXPECT_EQ(Visible(), std::vector<bool>(5, false));
}

TEST_F(LayoutNode, ShowingAnAnimationStartsItUnlessItPlaysAndHidingRewindsIt) {
  m_Node.SetObjectVisible("root/anim", true);
  EXPECT_TRUE(Animation().IsPlaying());
  m_Node.UpdateObjects(Animation().GetDuration() * 0.25f);
  const float progress = Animation().GetProgress();
  EXPECT_GT(progress, 0.0f);
  // Showing an animation that already plays leaves its progress where it is.
  m_Node.SetObjectVisible("root/anim", true);
  EXPECT_EQ(Animation().GetProgress(), progress);
  m_Node.SetObjectVisible("root/anim", false);
  EXPECT_FALSE(Animation().IsPlaying());
  EXPECT_EQ(Animation().GetProgress(), 0.0f);
}

TEST_F(LayoutNode, ScalingTakesOnlySprites) {
  m_Node.SetObjectScale("root/", 2.0f, 3.0f);
  const Kestrom::CLayout2D& layout = *m_Node.GetLayoutData();
  EXPECT_EQ(layout.GetObject(0)->m_fScaleX, 2.0f);
  EXPECT_EQ(layout.GetObject(0)->m_fScaleY, 3.0f);
  // Of the first four objects only the plain sprite takes the scale: the dummy and the animated
  // sprite keep 1, and Root/win/b is outside the prefix.
  for (uint32_t i : {1u, 2u, 3u}) EXPECT_EQ(layout.GetObject(i)->m_fScaleX, 1.0f) << i;
}
