// The collision manager's frame follows the engine's frames: begun by RenderBegin, its contacts
// reported and its end told by RenderEnd, on the main thread only.
#include <gtest/gtest.h>

#include <thread>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CCollider.h"
#include "Fulcra/World/CCollisionManager.h"
#include "Support/RenderEngine.h"

namespace {

class CCountingCollider : public CCollider {
 public:
  explicit CCountingCollider(float x) : m_fX(x) {
    m_nGroup = m_nMask = 2;
    CCollisionManager::Get()->AddCollider(this);
  }
  void SubmitSpheres() override {
    ++m_nSubmits;
    Vector3 centre;
    centre.Set(m_fX, 0, 0);
    CCollisionManager::Get()->AddSphere(centre, 1, this);
  }
  bool OnContact(const Vector3&, const Vector3&, float, CCollider*) override {
    ++m_nContacts;
    return true;
  }
  void EndFrame() override { ++m_nEnds; }

  float m_fX;
  int m_nSubmits = 0;
  int m_nContacts = 0;
  int m_nEnds = 0;
};

}  // namespace

TEST(CollisionFrames, RenderBeginAndRenderEndRunTheManagersFrameOnTheMainThreadOnly) {
  RunRenderEngine([] {
    CCollisionManager manager;
    CCountingCollider a(0), b(1);
    ASSERT_TRUE(RenderBegin());
    EXPECT_EQ(a.m_nSubmits, 1);
    EXPECT_EQ(a.m_nContacts, 0);
    RenderEnd();
    EXPECT_EQ(a.m_nContacts, 1);
    EXPECT_EQ(b.m_nContacts, 1);
    EXPECT_EQ(a.m_nEnds, 1);
    // A frame as the loading thread begins and ends one.
    const std::thread::id main = g_MainThreadId;
    g_MainThreadId = std::thread::id();
    ASSERT_TRUE(RenderBegin());
    RenderEnd();
    g_MainThreadId = main;
    EXPECT_EQ(a.m_nSubmits, 1);
    EXPECT_EQ(a.m_nContacts, 1);
    EXPECT_EQ(a.m_nEnds, 1);
  });
}
