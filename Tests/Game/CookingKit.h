#pragma once

// The first demo kitchen at work, for the tests of cooking and clicking: its catalogue, the
// day of a level, a player, statistics, recording sounds, flying scores, the effects' node
// under the game's camera, an effect player that notes what it plays and a cooking manager
// driven frame by frame. Made inside a running render engine.

#include <string>
#include <utility>
#include <vector>

#include "Framework/App/ksCursor.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceCamera.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Fulcra/World/CStandardMaterialElem.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_CounterCustomer.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_EffectPlayerInterface.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_EffectWCam.h"
#include "Src/Gui/PN_FlyingScoresNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Support/InputEngine.h"
#include "Tests/Game/DemoKitchenGround.h"
#include "Tests/Game/SoundPlayerKit.h"

// Notes every effect it is asked to play.
class CRecordingEffectPlayer : public Pannato::IEffectPlayer {
 public:
  void PlayAt(int32_t instance, const Vector4& position) override { m_aPlays.push_back({instance, position}); }
  std::vector<std::pair<int32_t, Vector4>> m_aPlays;
};

// A customer whose answers the test sets; it notes what it was asked and given.
class CFakeCustomer : public Pannato::ICounterCustomer {
 public:
  bool WantsDish(const Pannato::CDish&) const override {
    ++m_nAsked;
    return m_bWants;
  }
  bool AcceptsItem(const Pannato::CIngredient&) const override {
    ++m_nAsked;
    return m_bWants;
  }
  bool Serve(Pannato::CDish* dish, Pannato::CIngredient* food) override {
    ++m_nServeCalls;
    if (m_bTakes) {
      m_nServedDish = dish ? dish->GetDishId() : -1;
      m_nServedFood = food ? food->m_nFoodId : -1;
    }
    return m_bTakes;
  }
  void SetGlowVisible(bool on) override { m_bGlowVisible = on; }
  void SetGlowIntensity(float value) override { m_fGlowIntensity = value; }

  bool m_bWants = false;
  bool m_bTakes = false;
  mutable int m_nAsked = 0;
  int m_nServeCalls = 0;
  int32_t m_nServedDish = -1;
  int32_t m_nServedFood = -1;
  bool m_bGlowVisible = false;
  float m_fGlowIntensity = 0.0f;
};

struct SCookingKitchen : SDemoKitchenGround {
  // The day of the first demo kitchen, or of the environment file given in its place.
  explicit SCookingKitchen(int32_t day, const std::string& environment = {}) {
    if (!environment.empty()) folder.Add("App/Configs/Environment1.xml", environment);
    Pannato::CContext& context = *Pannato::CContext::Get();
    context.m_pLevelData = &level;
    for (int32_t id = 0; id < Pannato::kEffectSoundCount; ++id) table.Set(id, &sound[id]);
    sounds.Init("Music/", true, table);
    context.m_pSoundPlayer = &sounds;
    context.m_pStats = &stats;
    context.m_pFlyingScores = &scores;
    effects.AttachCamera(
        static_cast<Kestrom::CResourceCamera*>(resources.Manager().GetResource("Camera", "EffectCamera")));
    context.m_pEffects = &effects;
    context.m_pEffectPlayer = &effectPlayer;
    level.Load(0, day);
    level.Clear();
    ClearLogs();
    input.Start();
  }
  ~SCookingKitchen() {
    manager.Reset();
    level.Unload();
  }

  Pannato::CIngredientSlot& Spawner(const char* name) { return *level.FindSpawner(name); }
  Pannato::CFoodTransformator& Device(size_t index) { return *level.GetDevices()[index]; }
  Pannato::CDishSlot& Plate(size_t index) { return *level.GetDishSlots()[index]; }
  Pannato::CContainer& Tray(size_t index) { return *level.GetContainers()[index]; }
  Pannato::CCustomerSlot& Place(size_t index) { return *level.GetCustomerSlots()[index]; }
  int32_t Food(const char* name) const { return data.GetFoodId(name); }
  static Vector4 At(const Pannato::CSlot& slot) { return slot.GetNode()->GetPosition(); }
  // A dish slot's place for a carried food.
  static Vector4 ItemBox(const Pannato::CDishSlot& slot) {
    return {slot.m_pIngredientHitBox->m_fX, slot.m_pIngredientHitBox->m_fY, 0.0f, 0.0f};
  }

  // One frame of the game: the pointer there, the buttons pressed in it, the hover pass and
  // the manager's update.
  void Frame(const Vector4& pointer, bool main = false, bool second = false, float dt = 0.5f) {
    Pannato::g_PointerPosition = pointer;
    Press(Pannato::CCookingManager::kMainAction, main);
    Press(Pannato::CCookingManager::kSecondAction, second);
    manager.ReadInput();
    manager.UpdateHoveredSlot(false);
    manager.Update(dt);
  }
  void Click(const Vector4& pointer) { Frame(pointer, true); }
  // The main and second actions on the mouse's buttons, as the game state binds them.
  void BindMouseButtons() {
    input.GetInput()->SetActionPredicate(Pannato::CCookingManager::kMainAction, IsLeftButtonPressed);
    input.GetInput()->SetActionPredicate(Pannato::CCookingManager::kSecondAction, IsRightButtonPressed);
  }
  // One engine pass with the game played through the window: its events reach the framework
  // input, whose cursor becomes the pointer in layout space; then the hover pass, the buttons
  // and the manager's update.
  void WindowFrame(float dt) {
    ::Frame();
    input.GetInput()->Update(dt);
    const Kestrom::CCursor& cursor = *input.GetInput()->GetCursor(0);
    Pannato::g_PointerPosition = Pannato::ProjectToLayoutSpace(cursor.m_fX, cursor.m_fY);
    manager.UpdateHoveredSlot(false);
    manager.ReadInput();
    manager.Update(dt);
  }
  void Press(int32_t action, bool down) {
    Kestrom::SInputAction& state = *input.GetInput()->GetAction(0, action);
    state.m_bPrevious = false;
    state.m_bCurrent = down;
  }

  std::vector<std::string>& Log(const char* name) { return sound[Pannato::FindEffectSoundId(name)].m_Log; }
  void ClearLogs() {
    for (CRecordingSound& s : sound) s.m_Log.clear();
  }
  Pannato::SLevelRecord& Record() { return *stats.GetLevelRecord(); }

  CRecordingSound sound[Pannato::kEffectSoundCount];
  CSoundTable table;
  Pannato::CSoundPlayer sounds;
  Pannato::CStats stats;
  Pannato::CFlyingScoresNode scores;
  Pannato::CEffectWCam effects{"effects", 0};
  CRecordingEffectPlayer effectPlayer;
  Kestrom::CInputModule input;
  Pannato::CLevelData level{&scene, &resources.Manager()};
  Pannato::CCookingManager manager{level};
};

// The alpha multiplier of the group's first material; -1 without one.
inline float MaterialAlpha(const CEffectGroup& group) {
  for (CEffectBase* element : group.m_aElements) {
    if (element->GetKind() == ELEMENT_MATERIAL) return static_cast<CStandardMaterialElem*>(element)->m_fAlphaMultiplier;
  }
  return -1.0f;
}

// Whether the node is drawn last of its group.
inline bool IsOnTop(const Kestrom::CSceneManager& scene, const char* group, const Kestrom::ISceneNode* node) {
  const Kestrom::SSceneGroup* found = scene.FindGroup(group);
  return found && found->m_Members.GetTail() && found->m_Members.GetTail()->m_pValue->m_pValue == node;
}

inline bool IsShown(const Kestrom::ISceneNode& node) { return node.m_nFlags & Kestrom::SCENE_NODE_SHOWN; }
