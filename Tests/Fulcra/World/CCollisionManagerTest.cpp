// The per-frame sphere test: pairs by group and mask, the ground plane, one accepted contact
// per collider and frame, and colliders that come and go while a frame runs.
#include "Fulcra/World/CCollisionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Fulcra/World/CCollider.h"

namespace {

Vector3 Point(float x, float y, float z) {
  Vector3 point;
  point.Set(x, y, z);
  return point;
}

struct SContact {
  Vector3 m_Point;
  Vector3 m_Normal;
  float m_fDepth;
  CCollider* m_pOther;
};

// Submits its spheres each frame and records its contacts, answering with m_bAccept.
class CTestCollider : public CCollider {
 public:
  CTestCollider(uint32_t group, uint32_t mask, std::vector<std::pair<Vector3, float>> spheres = {})
      : m_Spheres(std::move(spheres)) {
    m_nGroup = group;
    m_nMask = mask;
    CCollisionManager::Get()->AddCollider(this);
  }

  void SubmitSpheres() override {
    for (const auto& [centre, radius] : m_Spheres) CCollisionManager::Get()->AddSphere(centre, radius, this);
  }
  bool OnContact(const Vector3& point, const Vector3& normal, float depth, CCollider* other) override {
    m_Contacts.push_back({point, normal, depth, other});
    if (m_OnContact) m_OnContact();
    return m_bAccept;
  }
  void EndFrame() override { ++m_nFrameEnds; }

  std::vector<std::pair<Vector3, float>> m_Spheres;
  std::vector<SContact> m_Contacts;
  bool m_bAccept = true;
  int m_nFrameEnds = 0;
  std::function<void()> m_OnContact;
};

class CCollisionManagerTest : public ::testing::Test {
 protected:
  void Frame() {
    m_Manager.BeginFrame();
    CollisionEndOfFrame();
  }

  CCollisionManager m_Manager;
};

void ExpectVector(const Vector3& actual, float x, float y, float z) {
  EXPECT_FLOAT_EQ(actual.x, x);
  EXPECT_FLOAT_EQ(actual.y, y);
  EXPECT_FLOAT_EQ(actual.z, z);
}

}  // namespace

TEST_F(CCollisionManagerTest, OverlappingSpheresMeetHalfWayWithHalfTheOverlapAsDepth) {
  CTestCollider a(2, 2, {{Point(0, 0, 0), 1}});
  CTestCollider b(2, 2, {{Point(1.5f, 0, 0), 1}});
  Frame();
  ASSERT_EQ(a.m_Contacts.size(), 1u);
  ASSERT_EQ(b.m_Contacts.size(), 1u);
  ExpectVector(a.m_Contacts[0].m_Point, 0.75f, 0, 0);
  ExpectVector(a.m_Contacts[0].m_Normal, 0.75f, 0, 0);
  ExpectVector(b.m_Contacts[0].m_Point, 0.75f, 0, 0);
  ExpectVector(b.m_Contacts[0].m_Normal, -0.75f, 0, 0);
  EXPECT_FLOAT_EQ(a.m_Contacts[0].m_fDepth, 0.25f);
  EXPECT_FLOAT_EQ(b.m_Contacts[0].m_fDepth, 0.25f);
  EXPECT_EQ(a.m_Contacts[0].m_pOther, &b);
  EXPECT_EQ(b.m_Contacts[0].m_pOther, &a);
  EXPECT_EQ(a.m_nStamp, CCollisionManager::GetFrameStamp());
}

// An owner hears of a contact only when its mask meets the other's group.
TEST_F(CCollisionManagerTest, EachOwnerHearsOnlyWhenItsMaskMeetsTheOthersGroup) {
  struct SCase {
    uint32_t groupA, maskA, groupB, maskB;
    size_t contactsA, contactsB;
  };
  const SCase kCases[] = {
      {1, 2, 2, 1, 1, 1},  // each mask meets the other's group
      {1, 2, 4, 0, 0, 0},  // A looks for 2, B is 4; B looks for nothing
      {1, 4, 4, 0, 1, 0},  // only A looks for B's group
      {1, 0, 4, 1, 0, 1},  // only B looks for A's group
      {1, 1, 1, 0, 1, 0},  // one shared group, only A's mask holds it
      {0, 0, 0, 0, 0, 0},
  };
  for (const SCase& c : kCases) {
    CTestCollider a(c.groupA, c.maskA, {{Point(0, 0, 5), 1}});
    CTestCollider b(c.groupB, c.maskB, {{Point(1, 0, 5), 1}});
    Frame();
    EXPECT_EQ(a.m_Contacts.size(), c.contactsA) << c.groupA << "/" << c.maskA << " " << c.groupB << "/" << c.maskB;
    EXPECT_EQ(b.m_Contacts.size(), c.contactsB) << c.groupA << "/" << c.maskA << " " << c.groupB << "/" << c.maskB;
  }
}

TEST_F(CCollisionManagerTest, SpheresOfOneOwnerAndSpheresThatJustTouchNeverCollide) {
  CTestCollider self(2, 2, {{Point(0, 0, 5), 1}, {Point(0.5f, 0, 5), 1}});
  CTestCollider touching(2, 2, {{Point(0, 3, 5), 1}});
  CTestCollider other(2, 2, {{Point(0, 5, 5), 1}});
  Frame();
  EXPECT_TRUE(self.m_Contacts.empty());
  EXPECT_TRUE(touching.m_Contacts.empty());
  EXPECT_TRUE(other.m_Contacts.empty());
}

// Three spheres around one: a collider that refuses keeps hearing of every contact of the
// frame, one that accepts hears of the first only, until the next frame.
TEST_F(CCollisionManagerTest, AnAcceptedContactIsTheLastOneOfTheFrame) {
  for (bool accept : {false, true}) {
    CTestCollider centre(1, 1, {{Point(0, 0, 5), 1}});
    centre.m_bAccept = accept;
    CTestCollider left(1, 0, {{Point(-1, 0, 5), 1}});
    CTestCollider right(1, 0, {{Point(1, 0, 5), 1}});
    CTestCollider above(1, 0, {{Point(0, 1, 5), 1}});
    Frame();
    EXPECT_EQ(centre.m_Contacts.size(), accept ? 1u : 3u);
    Frame();
    EXPECT_EQ(centre.m_Contacts.size(), accept ? 2u : 6u);
  }
}

TEST_F(CCollisionManagerTest, SpheresReachingTheGroundHeightTouchTheGround) {
  CTestCollider low(0, 1, {{Point(2, 3, 1.5f), 1}});
  low.m_fGroundHeight = 0.5f;
  CTestCollider high(0, 1, {{Point(0, 0, 1.6f), 1}});
  high.m_fGroundHeight = 0.5f;
  CTestCollider blind(0, 2, {{Point(9, 0, 0), 1}});  // mask bit 0 clear: no ground test
  Frame();
  ASSERT_EQ(low.m_Contacts.size(), 1u);
  ExpectVector(low.m_Contacts[0].m_Point, 2, 3, 0.5f);
  ExpectVector(low.m_Contacts[0].m_Normal, 0, 0, -1);
  EXPECT_FLOAT_EQ(low.m_Contacts[0].m_fDepth, 1.0f);  // the centre's height above the ground
  EXPECT_EQ(low.m_Contacts[0].m_pOther, CCollisionManager::GetGround());
  EXPECT_TRUE(high.m_Contacts.empty());
  EXPECT_TRUE(blind.m_Contacts.empty());
}

// Two spheres on the ground: refusing, both are reported; accepting, only the first.
TEST_F(CCollisionManagerTest, TheGroundTestAlsoStopsAtAnAcceptedContact) {
  for (bool accept : {false, true}) {
    CTestCollider feet(0, 1, {{Point(0, 0, 0), 1}, {Point(5, 0, 0), 1}});
    feet.m_bAccept = accept;
    Frame();
    EXPECT_EQ(feet.m_Contacts.size(), accept ? 1u : 2u);
  }
}

TEST_F(CCollisionManagerTest, AnInactiveManagerFinishesTheFrameItBegan) {
  CTestCollider a(1, 1, {{Point(0, 0, 5), 1}});
  CTestCollider b(1, 1, {{Point(1, 0, 5), 1}});
  m_Manager.BeginFrame();
  m_Manager.SetActive(false);
  m_Manager.AddSphere(Point(0, 1, 5), 1, &a);
  EXPECT_EQ(m_Manager.GetSphereCount(), 3u);
  CollisionEndOfFrame();
  EXPECT_EQ(a.m_Contacts.size(), 1u);
  EXPECT_EQ(a.m_nFrameEnds, 1);
  Frame();
  EXPECT_EQ(a.m_Contacts.size(), 1u);
  EXPECT_EQ(a.m_nFrameEnds, 1);
  m_Manager.AddSphere(Point(0, 0, 0), 1, &a);
  EXPECT_EQ(m_Manager.GetSphereCount(), 3u) << "the last frame's spheres, none added";
}

TEST_F(CCollisionManagerTest, EveryRegisteredColliderHearsTheEndOfEachFrameOnce) {
  CTestCollider a(0, 0);
  m_Manager.AddCollider(&a);  // again: still once
  CTestCollider b(0, 0);
  Frame();
  Frame();
  EXPECT_EQ(a.m_nFrameEnds, 2);
  EXPECT_EQ(b.m_nFrameEnds, 2);
  m_Manager.RemoveCollider(&b);
  Frame();
  EXPECT_EQ(b.m_nFrameEnds, 2);
}

// A collider destroyed by a contact takes its spheres and its place in the list with it, in
// the middle of the frame.
TEST_F(CCollisionManagerTest, ACollidersDestroyedDuringTheFrameAreForgotten) {
  CTestCollider survivor(1, 1, {{Point(0, 0, 5), 1}});
  auto victim = std::make_unique<CTestCollider>(1, 1, std::vector<std::pair<Vector3, float>>{{Point(1, 0, 5), 1}});
  auto later = std::make_unique<CTestCollider>(1, 1, std::vector<std::pair<Vector3, float>>{{Point(0, 1, 5), 1}});
  survivor.m_bAccept = false;
  survivor.m_OnContact = [&] { victim.reset(); };
  Frame();
  EXPECT_EQ(survivor.m_Contacts.size(), 2u) << "the victim's contact, then the later collider's";
  EXPECT_EQ(later->m_Contacts.size(), 1u);
  EXPECT_EQ(survivor.m_nFrameEnds, 1);
  later.reset();
  Frame();
  EXPECT_EQ(survivor.m_nFrameEnds, 2);
}

TEST(CollisionEndOfFrame, DoesNothingWithoutAManager) {
  ASSERT_EQ(CCollisionManager::Get(), nullptr);
  CollisionEndOfFrame();
}
