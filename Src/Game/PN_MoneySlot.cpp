/*
 * Makes the money slot's coin spin now and then while it is shown, and clears the slot's money.
 * Put always refuses. SetCoinNode hands the slot the node it later releases, UpdateCoin drives the
 * coin's texture animation from an accumulated time, and Reset hides the coin at rest.
 */
#include "Src/Game/PN_MoneySlot.h"

#include <cmath>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Fulcra/Core/Error.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

namespace {

const float kCoinPeriod = 12.0f;
const float kCoinSpinStart = 10.0f;
const float kCoinSpinLength = 2.0f;
const float kCoinSpeed = 2.0f;

// The remainder of a by m, never below 0.
float Wrap(float a, float m) {
  // std::fmod keeps the sign of a, so a negative remainder is shifted up by m.
  const float r = std::fmod(a, m);
  return r < 0.0f ? r + m : r;
}

}  // namespace

CMoneySlot::~CMoneySlot() {
  if (m_pCoin) ReleaseNode(GetScene(), m_pCoin);
}

bool CMoneySlot::Put(ITakeable*) {
  ASSERT(false, "cannot put in money slot");
  return false;
}

void CMoneySlot::SetCoinNode(CSpriteLayoutObj* node, const char* group) {
  m_pCoin = node;
  AddHiddenNode(GetScene(), node, group);
}

void CMoneySlot::UpdateCoin(float dt) {
  if (!m_pCoin || !(m_pCoin->m_nFlags & Kestrom::SCENE_NODE_SHOWN)) return;
  Kestrom::SLayoutObject* object = m_pCoin->GetTexAnimObject();
  Kestrom::CTextureAnimation* animation = object ? object->m_pAnimation : nullptr;
  if (!animation) return;
  // A stopped animation restarts from 0, and from then on its progress is set by hand below.
  if (!animation->IsPlaying()) {
    animation->SetProgress(0.0f);
    animation->Play();
  }
  m_fCoinTime += kCoinSpeed * dt;
  // The spin is the time past kCoinSpinStart within each 12-unit period, capped at 2. At 2 units a
  // second a period lasts 6 seconds. For example, time 11.5 gives spin 1.5 and progress 0.5. Time
  // 8, the rest time, gives spin 0, so the coin stays still until its time reaches 10.
  const float spin = std::fmin(std::fmax(Wrap(m_fCoinTime, kCoinPeriod) - kCoinSpinStart, 0.0f), kCoinSpinLength);
  animation->SetProgress(Wrap(spin, 1.0f));
  RefreshCoin();
}

void CMoneySlot::Reset() {
  m_fMoney = 0.0f;
  m_fTip = 0.0f;
  m_fCoinTime = kCoinRestTime;
  if (!m_pCoin) return;
  SetNodeShown(*m_pCoin, false);
  RefreshCoin();
}

void CMoneySlot::RefreshCoin() {
  Kestrom::SLayoutObject* object = m_pCoin->GetTexAnimObject();
  m_pCoin->SetObject(object);
  if (object && object->m_pAnimation) object->m_pAnimation->FillSpriteFrame(m_pCoin->GetSpriteData());
}

}  // namespace Pannato
