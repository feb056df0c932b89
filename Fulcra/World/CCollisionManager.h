#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CGrowArray.h"
#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector3.h"

class CCollider;

// The per-frame sphere test: registered colliders hand in spheres when a frame begins; the
// update reports every overlapping pair whose owners' group and mask meet, and every sphere
// that reaches its owner's ground height, to the owners; the end of the frame tells every
// collider it is over. A collider accepts at most one contact a frame. One manager at most,
// active from creation. Main thread only.
class CCollisionManager : public CMemWatch {
 public:
  static const uint32_t kSphereGrowStep = 64;

  CCollisionManager();
  ~CCollisionManager() override;
  CCollisionManager(const CCollisionManager&) = delete;
  CCollisionManager& operator=(const CCollisionManager&) = delete;

  static CCollisionManager* Get() { return s_pInstance; }
  // The other owner of every ground contact.
  static CCollider* GetGround();
  // The frame the manager counts in; a collider's stamp equal to it took a contact this frame.
  static uint32_t GetFrameStamp() { return s_nFrameStamp; }

  // Registering twice registers once. Removing drops the collider's spheres of this frame,
  // also when it was never registered.
  void AddCollider(CCollider* collider);
  void RemoveCollider(CCollider* collider);

  // An inactive manager ignores everything, except that a frame already begun still runs its
  // update and end.
  void SetActive(bool active) { m_bActive = active; }
  bool IsActive() const { return m_bActive; }

  void BeginFrame();
  void AddSphere(const Vector3& centre, float radius, CCollider* owner);
  void Update();
  void EndFrame();

  uint32_t GetSphereCount() const { return m_Spheres.GetCount(); }

 private:
  struct SSphere {
    Vector3 m_Centre;
    float m_fRadius;
    CCollider* m_pOwner;  // none once its collider left
  };

  bool IsRunning() const { return m_bActive || m_bPending; }
  // By index: a contact may add spheres, which moves the array.
  void TestPair(uint32_t i, uint32_t j);
  void TestGround(uint32_t i);
  // Colliders that leave while the list is walked leave a gap, closed after the walk.
  template <typename Visit>
  void ForEachCollider(Visit visit);

  static inline CCollisionManager* s_pInstance = nullptr;
  static inline uint32_t s_nFrameStamp = 0;

  bool m_bActive = true;
  bool m_bPending = false;  // a frame has begun and not ended
  CGrowArray<SSphere> m_Spheres{kSphereGrowStep};
  std::vector<CCollider*> m_Colliders;
  uint32_t m_nWalking = 0;
};

// The collision pass at the end of a presented frame: the update, then the end of the frame.
// Nothing without a manager.
void CollisionEndOfFrame();
