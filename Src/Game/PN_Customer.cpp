#include "Src/Game/PN_Customer.h"

#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_Slot.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"

namespace Pannato {

CCustomer::~CCustomer() {
  for (const auto& request : m_aRequests) ReleaseNode(m_pScene, request->m_pIcon);
  for (CLayout3DNode* icon : m_aAlternativeIcons) ReleaseNode(m_pScene, icon);
  if (m_pBubble) ReleaseNode(m_pScene, m_pBubble);
  if (m_pModel) ReleaseNode(m_pScene, m_pModel);
}

void CCustomer::ComputeTimes(const CLevelData& level) {
  m_fTotalPrice = 0.0f;
  for (const auto& request : m_aRequests) m_fTotalPrice += request->GetPrice();
  m_fEffectiveExitTime = m_fExitTime;
  m_fEffectiveTipTime = m_fTipTime;
  const CContext* context = CContext::Get();
  const CPlayer* player = context ? context->m_pPlayer : nullptr;
  if (!player) return;
  for (int32_t place = 0; place < kUpgradePlaceCount; ++place) {
    const int32_t bought = player->GetEnvironmentUpgradeLevel(level.GetEnvironment(), place);
    const SEnvironmentUpgrade* upgrade = bought > 0 ? level.GetEnvironmentUpgrade(place, bought) : nullptr;
    if (!upgrade) continue;
    m_fEffectiveExitTime += upgrade->m_fExitTimeAdded;
    m_fEffectiveTipTime += upgrade->m_fTipTimeAdded;
  }
}

void CCustomer::Reset() {
  m_fAliveTime = m_fWalkTime = m_fLeaveTime = m_fPatience = m_fBubbleProgress = 0.0f;
  m_bInPlay = 0;
  m_nServed = 0;
  m_fTotalPrice = 0.0f;
  HideRequests();
  if (m_pModel) SetNodeShown(*m_pModel, false);
  m_fMoney = 0.0f;
  m_fBob = 0.0f;
  m_fGlowTime = 0.0f;
  m_nState = kStateGone;
  m_bGlow = 0;
  m_bPatienceRunning = 1;
  for (const auto& request : m_aRequests) request->SetDone(0);
  if (m_pModel && m_pModel->GetLayoutData() && m_nMood != kMoodHappy) {
    m_nMood = kMoodHappy;
    m_pModel->SetObjectVisible("root/Happy", true);
    m_pModel->SetObjectVisible("root/Idle", false);
    m_pModel->SetObjectVisible("root/Angry", false);
  }
}

void CCustomer::SetModelNode(CLayout3DNode* node) {
  m_pModel = node;
  AddHiddenNode(m_pScene, node, "Customers");
}

void CCustomer::SetBubbleNode(CLayout3DNode* node) {
  m_pBubble = node;
  AddHiddenNode(m_pScene, node, "CustomerRequests");
}

void CCustomer::AddRequest(std::unique_ptr<CRequest> request) {
  if (request->m_pIcon) AddHiddenNode(m_pScene, request->m_pIcon, "CustomerRequests");
  m_aRequests.push_back(std::move(request));
}

void CCustomer::AddAlternativeIcon(CLayout3DNode* node) {
  m_aAlternativeIcons.push_back(node);
  AddHiddenNode(m_pScene, node, "CustomerRequests");
}

void CCustomer::HideRequests() {
  m_bRequestsShown = 0;
  for (const auto& request : m_aRequests) {
    if (request->m_pIcon) SetNodeShown(*request->m_pIcon, false);
  }
  if (m_pBubble) SetNodeShown(*m_pBubble, false);
}

}  // namespace Pannato
