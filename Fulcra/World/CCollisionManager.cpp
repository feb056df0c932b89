/*
 * Runs the per-frame sphere test for a single manager instance. BeginFrame clears the sphere
 * array, advances the shared frame stamp and asks every registered collider to hand in spheres
 * through AddSphere. Update then tests each pair of spheres once, and each sphere against its
 * owner's ground height, and reports contacts through OnContact. EndFrame tells every collider the
 * frame is over. Colliders are held as raw pointers and remove themselves when destroyed; during a
 * walk this leaves a null gap, which ForEachCollider closes once the walk ends.
 */
#include "Fulcra/World/CCollisionManager.h"

#include <algorithm>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/World/CCollider.h"

namespace {

// Stands for the ground plane in contacts; it has no spheres of its own.
class CGroundCollider : public CCollider {
 public:
  void SubmitSpheres() override {}
  // It owns no spheres, so the manager's tests never report a contact to it; it only appears as
  // the other party.
  bool OnContact(const Vector3&, const Vector3&, float, CCollider*) override { return false; }
  void EndFrame() override {}
};

}  // namespace

CCollider::~CCollider() {
  // The manager's destructor clears the instance, so a collider that outlives the manager skips
  // removal.
  if (CCollisionManager* manager = CCollisionManager::Get()) manager->RemoveCollider(this);
}

CCollisionManager::CCollisionManager() {
  ASSERT(!s_pInstance, "a second collision manager replaces the first");
  s_pInstance = this;
}

CCollisionManager::~CCollisionManager() {
  // Clears the instance only if it is this one, so destroying a replaced manager leaves its
  // successor reachable.
  if (s_pInstance == this) s_pInstance = nullptr;
}

CCollider* CCollisionManager::GetGround() {
  // A function-local static, built on first use; every ground contact names this same object.
  static CGroundCollider ground;
  return &ground;
}

void CCollisionManager::AddCollider(CCollider* collider) {
  if (std::find(m_Colliders.begin(), m_Colliders.end(), collider) == m_Colliders.end()) m_Colliders.push_back(collider);
}

void CCollisionManager::RemoveCollider(CCollider* collider) {
  // Spheres keep their slots so Update's indices stay valid; a null owner makes TestPair and
  // TestGround skip them.
  for (SSphere& sphere : m_Spheres) {
    if (sphere.m_pOwner == collider) sphere.m_pOwner = nullptr;
  }
  const auto found = std::find(m_Colliders.begin(), m_Colliders.end(), collider);
  if (found == m_Colliders.end()) return;
  // Erasing during a walk would shift later colliders down one slot and skip one of them, so the
  // slot is nulled instead.
  if (m_nWalking > 0) {
    *found = nullptr;
  } else {
    m_Colliders.erase(found);
  }
}

template <typename Visit>
void CCollisionManager::ForEachCollider(Visit visit) {
  // A counter rather than a flag, so a visit that starts another walk compacts only when the
  // outermost walk ends.
  ++m_nWalking;
  // Colliders registered during the walk are visited too.
  for (size_t i = 0; i < m_Colliders.size(); ++i) {
    if (m_Colliders[i]) visit(*m_Colliders[i]);
  }
  if (--m_nWalking == 0) std::erase(m_Colliders, nullptr);
}

void CCollisionManager::BeginFrame() {
  if (!m_bActive) return;
  m_bPending = true;
  // Clear, then Reserve, so each frame starts empty with room for kSphereGrowStep spheres.
  m_Spheres.Clear();
  m_Spheres.Reserve(kSphereGrowStep);
  // A new stamp makes every collider's old stamp stale, so each can accept one contact again.
  ++s_nFrameStamp;
  ForEachCollider([](CCollider& collider) { collider.SubmitSpheres(); });
}

void CCollisionManager::AddSphere(const Vector3& centre, float radius, CCollider* owner) {
  // Spheres handed in outside a running frame are dropped.
  if (IsRunning()) m_Spheres.Add({centre, radius, owner});
}

void CCollisionManager::Update() {
  if (!IsRunning()) return;
  // The count is read on every pass, so spheres added by a contact join the tests. With three
  // spheres the order is (0,1), (0,2), ground 0, (1,2), ground 1, ground 2.
  for (uint32_t i = 0; i < m_Spheres.GetCount(); ++i) {
    for (uint32_t j = i + 1; j < m_Spheres.GetCount(); ++j) TestPair(i, j);
    TestGround(i);
  }
}

void CCollisionManager::TestPair(uint32_t i, uint32_t j) {
  const SSphere first = m_Spheres[i], second = m_Spheres[j];
  CCollider* a = first.m_pOwner;
  CCollider* b = second.m_pOwner;
  if (!a || !b || a == b) return;
  // Both owners have already accepted a contact this frame, so neither would hear it.
  if (a->m_nStamp == s_nFrameStamp && b->m_nStamp == s_nFrameStamp) return;
  // The first flag sends the contact to b, the second to a. For example, a's group 2 with b's mask
  // 2 and a's mask 0 reports to b alone.
  const bool secondHitsFirst = (b->m_nMask & a->m_nGroup) != 0;
  const bool firstHitsSecond = (b->m_nGroup & a->m_nMask) != 0;
  if (!secondHitsFirst && !firstHitsSecond) return;
  const Vector3 apart = first.m_Centre - second.m_Centre;
  const float reach = first.m_fRadius + second.m_fRadius;
  const float squared = Vector3::Dot(apart, apart);
  // Strict, so spheres that only touch make no contact; a NaN distance also fails.
  if (!(squared < reach * reach)) return;
  const Vector3 point = (first.m_Centre + second.m_Centre) * 0.5f;
  const Vector3 normal = (second.m_Centre - first.m_Centre) * 0.5f;
  // Centres (0,0,0) and (3,0,0) with radii 2 and 2: reach 4, squared 9, point (1.5,0,0), normal
  // (1.5,0,0), depth (4-3)/2 = 0.5.
  const float depth = (reach - Sqrt(squared)) / 2;
  if (firstHitsSecond && a->m_nStamp != s_nFrameStamp && a->OnContact(point, normal, depth, b)) {
    a->m_nStamp = s_nFrameStamp;
  }
  // The first owner's contact may have removed either of them.
  a = m_Spheres[i].m_pOwner;
  b = m_Spheres[j].m_pOwner;
  if (!a || !b || !secondHitsFirst || b->m_nStamp == s_nFrameStamp) return;
  // b gets the normal reversed, so it points towards a.
  if (b->OnContact(point, normal * -1, depth, a)) b->m_nStamp = s_nFrameStamp;
}

void CCollisionManager::TestGround(uint32_t i) {
  const SSphere sphere = m_Spheres[i];
  CCollider* owner = sphere.m_pOwner;
  // Only owners with mask bit 0 set ask for the ground test.
  if (!owner || (owner->m_nMask & 1) == 0 || owner->m_nStamp == s_nFrameStamp) return;
  const float ground = owner->m_fGroundHeight;
  if (!(sphere.m_Centre.z - sphere.m_fRadius <= ground)) return;
  Vector3 point, normal;
  point.Set(sphere.m_Centre.x, sphere.m_Centre.y, ground);
  normal.Set(0, 0, -1);
  // The depth given is the centre's height above the ground. A centre at z 0.5 with radius 2 over
  // ground 0 gets 0.5.
  if (owner->OnContact(point, normal, sphere.m_Centre.z - ground, GetGround())) owner->m_nStamp = s_nFrameStamp;
}

void CCollisionManager::EndFrame() {
  // The pending flag lets a frame begun before SetActive(false) still end.
  if (!IsRunning()) return;
  ForEachCollider([](CCollider& collider) { collider.EndFrame(); });
  m_bPending = false;
}

void CollisionEndOfFrame() {
  CCollisionManager* manager = CCollisionManager::Get();
  if (!manager) return;
  manager->Update();
  manager->EndFrame();
}
