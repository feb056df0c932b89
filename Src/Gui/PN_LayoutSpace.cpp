/*
 * Maps the virtual screen into layout space, tests points against rectangles, and crops bar
 * sprites to a fill share; FillFrom does the cropping for both fill functions.
 */
#include "Src/Gui/PN_LayoutSpace.h"

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Gui/PN_GuiNodes.h"

namespace Pannato {

namespace {

// Centre ± half gives 1792..2304, which is mapped to -1..1 on each axis.
const float kScreenCentre = 2048.0f;
const float kHalfScreen = 256.0f;
const float kLeastFill = 0.0001f;

// The left share of the template, measured from the centre x given.
void FillFrom(Kestrom::CSprite3DNode& node, const Kestrom::SLayoutObject& sprite, float fraction, float centreX) {
  Kestrom::CSpriteData& data = node.GetSpriteData();
  data.SetSize(sprite.m_fWidth * fraction, sprite.m_fHeight);
  const float left = centreX - sprite.m_fWidth / 2;
  Vector4 position = node.GetPosition();
  position.x = left + fraction * (centreX - left);
  node.SetPosition(position);
  data.SetUV(0, {0.0f, 0.0f});
  data.SetUV(1, {fraction, 0.0f});
  data.SetUV(2, {fraction, 1.0f});
  data.SetUV(3, {0.0f, 1.0f});
}

}  // namespace

Vector4 g_PointerPosition = {};

Vector4 ProjectToLayoutSpace(float x, float y) {
  if (!HasCurrentCamera()) {
    ASSERT(false, "no current camera to project the pointer with");
    return {};
  }
  CViewCamera& camera = *GetCurrentCamera();
  return camera.ScreenToWorld((x - kScreenCentre) / kHalfScreen, (y - kScreenCentre) / kHalfScreen, camera.GetEye().z);
}

bool IsPointInRect(float x, float y, float centreX, float centreY, float width, float height, bool edges) {
  const float left = centreX - width * 0.5f, right = centreX + width * 0.5f;
  const float bottom = centreY - height * 0.5f, top = centreY + height * 0.5f;
  // A point exactly on an edge, such as x equal to left, counts as in only when edges is set.
  if (edges) return x >= left && x <= right && y >= bottom && y <= top;
  return x > left && x < right && y > bottom && y < top;
}

void SetSpriteFill(Kestrom::CSprite3DNode& node, const Kestrom::SLayoutObject& sprite, float fraction) {
  fraction = Clamp(fraction, 0.0f, 1.0f);
  // When hidden, the node keeps its last size and place.
  const bool shown = fraction > kLeastFill;
  SetNodeShown(node, shown);
  if (shown) FillFrom(node, sprite, fraction, sprite.m_fX);
}

void SetSpriteFillKeepVisible(Kestrom::CSprite3DNode& node, const Kestrom::SLayoutObject& sprite, float fraction) {
  fraction = Clamp(fraction, 0.0f, 1.0f);
  // The centre is read from the node's x on each call, so the node must stand at the bar's centre
  // before every call.
  if (fraction > kLeastFill) FillFrom(node, sprite, fraction, node.GetPosition().x);
}

}  // namespace Pannato
