#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector4.h"
#include "Src/Game/PN_CounterCustomer.h"
#include "Src/Game/PN_Request.h"

namespace Kestrom {
class CQuickNode;
class CSceneManager;
class CSprite3DNode;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class CCustomerSlot;
class CLayout3DNode;
class CLevelData;

// One customer of the day's sequence, as the level file gives it: when it comes, how long
// it waits, what it asks for, and its nodes (the model in "Customers", the request bubble,
// the request icons and the mood bar in "CustomerRequests", the glow in "CustomerGlow"),
// which belong to the scene given.
//
// In a day it walks in to its place (or waits in the queue while none is free), shows its
// requests and waits with falling patience, is served item by item, and leaves its money
// and a tip on its place, or leaves angry. Main thread only.
class CCustomer : public CMemWatch, public ICounterCustomer {
 public:
  static constexpr int32_t kStateGone = -1;
  static constexpr int32_t kStateQueued = 0;
  static constexpr int32_t kStateWalkingIn = 1;
  static constexpr int32_t kStateWaiting = 2;
  static constexpr int32_t kStateLeaving = 3;
  static constexpr int32_t kMoodHappy = 1;
  static constexpr int32_t kMoodIdle = 2;
  static constexpr int32_t kMoodAngry = 3;
  // The order bubble appears in stages, "root/Bubble1" to "root/Bubble3" of its layout.
  static constexpr int32_t kBubbleStageCount = 3;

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

  // The glow node, the mood bar and its template, once the model and the bubble are set.
  void CreateNodes();
  // Starts walking in to the place from one side.
  void Place(CCustomerSlot* slot);
  void SetState(int32_t state);
  void Update(float dt);
  // Dish or food (the other null): whether the customer took it.
  bool Serve(CDish* dish, CIngredient* food) override;
  bool WantsDish(const CDish& dish) const override;
  bool AcceptsItem(const CIngredient& item) const override;
  void SetGlowVisible(bool on) override;
  void SetGlowIntensity(float value) override { m_fGlowIntensity = value; }

  void ShowRequests(bool show);
  void UpdateBubbleAppear(float dt);
  void UpdateMood();
  void SetMood(int32_t mood);
  // The money earned and its tip go to the place's money slot.
  void UpdateTip();
  void RandomizeLooks();
  // Out of the day: hidden, nothing served, gone.
  void Deactivate();
  // Draws the model once more, lit by the glow intensity.
  void PostRender();

  // The node takes over the model, added hidden to "Customers".
  void SetModelNode(CLayout3DNode* node);
  void SetBubbleNode(CLayout3DNode* node);
  // The request and its icon node, hidden in "CustomerRequests".
  void AddRequest(std::unique_ptr<CRequest> request);
  void AddAlternativeIcon(CLayout3DNode* node);

  CLayout3DNode* GetModelNode() const { return m_pModel; }
  CLayout3DNode* GetBubbleNode() const { return m_pBubble; }
  Kestrom::CQuickNode* GetGlowNode() const { return m_pGlow; }
  Kestrom::CSprite3DNode* GetMoodBar() const { return m_pMoodBar; }
  const std::vector<std::unique_ptr<CRequest>>& GetRequests() const { return m_aRequests; }
  const std::vector<CLayout3DNode*>& GetAlternativeIcons() const { return m_aAlternativeIcons; }

  CCustomerSlot* m_pSlot = nullptr;
  uint8_t m_aBubbleParts[kBubbleStageCount] = {};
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
  void MoveModel(float x, float y);
  void SetModelIndex(int32_t index);
  // Requests hidden, the model behind the others, leaving.
  void StartLeaving();
  void UpdateQueued(float dt);
  void UpdateWalkingIn(float dt);
  void UpdateWaiting(float dt);
  void UpdateLeaving(float dt);
  // The request that the item satisfies, with its price; null for none.
  CRequest* MatchDish(const CDish& dish, float& price) const;
  CRequest* MatchFood(const CIngredient& food, float& price) const;
  bool ServeFreeFood(const CIngredient& food);
  void SetPatienceBack(float seconds);
  // The share of the exit time waited.
  float PatienceUsed() const;
  void PlaceMoodBar();
  void PlaceRequestIcons();

  Kestrom::CSceneManager* m_pScene;
  std::vector<std::unique_ptr<CRequest>> m_aRequests;
  std::vector<CLayout3DNode*> m_aAlternativeIcons;
  CLayout3DNode* m_pModel = nullptr;
  CLayout3DNode* m_pBubble = nullptr;
  Kestrom::CQuickNode* m_pGlow = nullptr;
  const Kestrom::SLayoutObject* m_pBarTemplate = nullptr;
  Kestrom::CSprite3DNode* m_pMoodBar = nullptr;
  Vector4 m_vScreen{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Pannato
