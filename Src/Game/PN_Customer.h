#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Src/Game/PN_Request.h"

namespace Kestrom {
class CSceneManager;
}  // namespace Kestrom

namespace Pannato {

class CCustomerSlot;
class CLayout3DNode;
class CLevelData;

// One customer of the day's sequence, as the level file gives it: when it comes, how long
// it waits, what it asks for, and its nodes (the model in "Customers", the request bubble
// and the request icons in "CustomerRequests"), which belong to the scene given.
class CCustomer : public CMemWatch {
 public:
  static constexpr int32_t kStateGone = -1;
  static constexpr int32_t kMoodHappy = 1;

  explicit CCustomer(Kestrom::CSceneManager* scene) : m_pScene(scene) {}
  // Takes its nodes out of the scene.
  ~CCustomer() override;
  CCustomer(const CCustomer&) = delete;
  CCustomer& operator=(const CCustomer&) = delete;

  // The total price of the requests, and the exit and tip times as read plus what the
  // environment upgrades bought in the level's environment add.
  void ComputeTimes(const CLevelData& level);
  // Gone, nothing served, nothing shown, the happy face on.
  void Reset();

  // The node takes over the model, added hidden to "Customers".
  void SetModelNode(CLayout3DNode* node);
  void SetBubbleNode(CLayout3DNode* node);
  // The request and its icon node, hidden in "CustomerRequests".
  void AddRequest(std::unique_ptr<CRequest> request);
  void AddAlternativeIcon(CLayout3DNode* node);

  CLayout3DNode* GetModelNode() const { return m_pModel; }
  CLayout3DNode* GetBubbleNode() const { return m_pBubble; }
  const std::vector<std::unique_ptr<CRequest>>& GetRequests() const { return m_aRequests; }
  const std::vector<CLayout3DNode*>& GetAlternativeIcons() const { return m_aAlternativeIcons; }

  CCustomerSlot* m_pSlot = nullptr;
  uint8_t m_aBubbleParts[3] = {};
  float m_fAliveTime = 0.0f;
  float m_fWalkTime = 0.0f;
  float m_fLeaveTime = 0.0f;
  float m_fPatience = 0.0f;
  float m_fBubbleProgress = 0.0f;
  int32_t m_nServed = 0;
  float m_fBob = 0.0f;
  int32_t m_nState = kStateGone;
  int32_t m_nMood = 0;  // none shown yet: the first reset shows the happy face
  uint8_t m_bGlow = 0;
  float m_fGlowTime = 0.0f;
  float m_fGlowIntensity = 0.0f;
  uint8_t m_bInPlay = 0;
  uint8_t m_bRequestsShown = 0;
  uint8_t m_bPatienceRunning = 1;
  float m_fArrivalTime = 0.0f;
  float m_fDelay = 0.0f;
  float m_fEffectiveExitTime = 0.0f;
  float m_fEffectiveTipTime = 0.0f;
  float m_fExitTime = 0.0f;
  float m_fTipTime = 0.0f;
  float m_fTotalPrice = 0.0f;
  float m_fMoney = 0.0f;
  float m_fSpeed = 0.0f;
  float m_fLeaveMarker = 0.0f;

 private:
  void HideRequests();

  Kestrom::CSceneManager* m_pScene;
  std::vector<std::unique_ptr<CRequest>> m_aRequests;
  std::vector<CLayout3DNode*> m_aAlternativeIcons;
  CLayout3DNode* m_pModel = nullptr;
  CLayout3DNode* m_pBubble = nullptr;
};

}  // namespace Pannato
