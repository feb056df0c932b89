#pragma once

#include "Fulcra/Math/Vector4.h"

namespace Kestrom {
class CSprite3DNode;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

// The pointer in layout space (world units on z = 0): written once a frame by the state
// that owns the pointer, read by every GUI item.
extern Vector4 g_PointerPosition;

// A point of the virtual screen (1792..2304 on both axes, y down) on the current camera's
// ray through it, as far along the view axis as the eye's z: on the plane z = 0 for a camera
// on the z axis. Without a current camera it asserts and answers the origin.
Vector4 ProjectToLayoutSpace(float x, float y);

// Whether the point lies in the rectangle of that centre and size: on its edges counts as
// in when edges is set, as out otherwise.
bool IsPointInRect(float x, float y, float centreX, float centreY, float width, float height, bool edges);

// Shows the left share of the template sprite (0..1, clamped) in the node: as wide as that
// share of the template and as high, centred on the share's middle, with the texture's same
// share. Above 0.0001 the node is shown, else hidden and left as it was.
void SetSpriteFill(Kestrom::CSprite3DNode& node, const Kestrom::SLayoutObject& sprite, float fraction);
// The same on a node placed where the full bar's centre is, leaving its shown flag alone.
void SetSpriteFillKeepVisible(Kestrom::CSprite3DNode& node, const Kestrom::SLayoutObject& sprite, float fraction);

}  // namespace Pannato
