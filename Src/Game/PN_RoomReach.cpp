#include "Src/Game/PN_RoomReach.h"

#include <algorithm>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Fulcra/World/CViewCamera.h"

namespace Pannato {

namespace {

// Layout space, y up.
struct SExtent {
  float m_fLeft = 0.0f, m_fRight = 0.0f, m_fBottom = 0.0f, m_fTop = 0.0f;
  bool m_bAny = false;

  void Add(const Kestrom::SLayoutObject& object) {
    const float halfWidth = object.m_fWidth * object.m_fScaleX / 2,
                halfHeight = object.m_fHeight * object.m_fScaleY / 2;
    const float left = object.m_fX - halfWidth, right = object.m_fX + halfWidth;
    const float bottom = object.m_fY - halfHeight, top = object.m_fY + halfHeight;
    m_fLeft = m_bAny ? std::min(m_fLeft, left) : left;
    m_fRight = m_bAny ? std::max(m_fRight, right) : right;
    m_fBottom = m_bAny ? std::min(m_fBottom, bottom) : bottom;
    m_fTop = m_bAny ? std::max(m_fTop, top) : top;
    m_bAny = true;
  }
};

void AddPictures(SExtent& extent, const Kestrom::CResourceLayout2D* resource) {
  const Kestrom::CLayout2D* layout = resource ? resource->GetLayout() : nullptr;
  if (!layout) return;
  for (uint32_t i = 0; i < layout->GetCount(); ++i) {
    const Kestrom::SLayoutObject& object = *layout->GetObject(i);
    if (object.m_nKind == Kestrom::SLayoutObject::kSprite) extent.Add(object);
  }
}

}  // namespace

void ReachWorldToRoom(const Kestrom::CResourceLayout2D* table, const Kestrom::CResourceLayout2D* props) {
  SExtent room;
  AddPictures(room, table);
  AddPictures(room, props);
  if (!room.m_bAny || !HasCurrentCamera()) {
    SetBeyondFrameReach(0.0f, 0.0f);
    return;
  }
  // The frame's right and top edges, where the camera's screen coordinates reach 1, on the
  // plane the layouts lie in (as far along the view axis as the eye's z).
  CViewCamera& camera = *GetCurrentCamera();
  const float frameHalfWidth = camera.ScreenToWorld(1.0f, 0.0f, camera.GetEye().z).x;
  const float frameHalfHeight = camera.ScreenToWorld(0.0f, -1.0f, camera.GetEye().z).y;
  if (frameHalfWidth <= 0.0f || frameHalfHeight <= 0.0f) {
    SetBeyondFrameReach(0.0f, 0.0f);
    return;
  }
  // A share of 0 would mean no bound: a room that does not reach the frame's centre keeps to
  // the frame.
  const float width = std::max(std::min(-room.m_fLeft, room.m_fRight) / frameHalfWidth, 1.0f);
  const float height = std::max(std::min(-room.m_fBottom, room.m_fTop) / frameHalfHeight, 1.0f);
  SetBeyondFrameReach(width, height);
}

}  // namespace Pannato
