#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector3.h"

// An owner of collision spheres: registered with the collision manager, it hands in its
// spheres at the start of every frame and hears of the contacts the frame finds. It leaves
// the manager's list when destroyed.
class CCollider : public CMemWatch {
 public:
  CCollider() = default;
  ~CCollider() override;
  CCollider(const CCollider&) = delete;
  CCollider& operator=(const CCollider&) = delete;

  // Called at the start of a frame: add this frame's spheres (CCollisionManager::AddSphere).
  virtual void SubmitSpheres() = 0;
  // A contact of one of the spheres: where, the direction towards the other (not unit
  // length), how deep, and with whom. True accepts it: no more contacts reach the collider
  // this frame.
  virtual bool OnContact(const Vector3& point, const Vector3& normal, float depth, CCollider* other) = 0;
  // Called once the frame's contacts are all reported.
  virtual void EndFrame() = 0;

  uint32_t m_nStamp = 0;  // the frame of the last accepted contact
  // Two colliders meet when one's mask meets the other's group; mask bit 0 also asks for
  // the ground test.
  uint32_t m_nGroup = 0;
  uint32_t m_nMask = 0;
  float m_fGroundHeight = 0;  // the ground plane's z under the collider's spheres
};
