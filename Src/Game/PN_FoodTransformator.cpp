/*
 * Runs a cooking device's chain. PutOn places the ingredient, and StartStage takes the time and
 * result of that food's stage on this device from the game data. Update advances the item's timer
 * until FinishStage turns the item into the result and starts the next stage. When no stage
 * follows, EndChain stops the sounds and, if the device has containers, fills them and frees the
 * item. TakeItem hands the item out with the effect as its trail, and m_pTrailing lets the next
 * PutOn take the effect back.
 */
#include "Src/Game/PN_FoodTransformator.h"

#include <algorithm>

#include "Framework/Scene/ksSprite3DNode.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_GameSound.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_EffectWCam.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

namespace {

const float kTransformerHighlightScale = 1.25f;
const float kTrailDuration = 3.0f;
// Transformation stages of the food catalogue: a ready item (1) glows, and a burnt one (2) counts
// in the level's record.
const int32_t kReadyStage = 1;
const int32_t kBurntStage = 2;
// The tint falls by 0.4 per stage: stage 0 stays white, stage 1 gives 0.6, stage 2 gives 0.2, and
// stage 3 and on clamp to 0.
const float kColourPerStage = 0.4f;
const float kEarlyStageAlpha = 0.2f;
const float kLateStageAlpha = 0.6f;
const int32_t kReadySound = 18;       // "sound_cook_right_done1"
const int32_t kContainersSound = 17;  // "sound_cook_left_done"

// A sound of the game data (0: none).
void PlayFoodSound(int32_t id) {
  if (id != kNoSound) PlayGameSound(id);
}

// Clamped to 0..1 and truncated, so 0.6 gives 153.
uint32_t ColourByte(float value) { return uint32_t(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

}  // namespace

void SetHighlightScale(Kestrom::CSprite3DNode& node, bool on) {
  const float scale = on ? kTransformerHighlightScale : 1.0f;
  // w stays 0; x, y and z carry the scale.
  node.m_Scale = {scale, scale, scale, 0.0f};
}

void CFoodTransformator::SetHighlight(bool on) {
  if (m_pItem) SetHighlightScale(*m_pItem->m_pNode, on);
}

bool CFoodTransformator::Put(ITakeable* item) { return !item->IsDish() && PutOn(static_cast<CIngredient*>(item)); }

bool CFoodTransformator::Accepts(int32_t foodId) const { return AcceptsFood(m_aAccepts, foodId); }

bool CFoodTransformator::PutOn(CIngredient* ingredient) {
  // A device holds one item at a time.
  if (m_pItem || !Accepts(ingredient->m_nFoodId)) return false;
  // The item is placed and raised before the effect is positioned from its node.
  ingredient->m_pNode->SetPosition({m_vPlace.x, m_vPlace.y, m_vPlace.z, 0.0f});
  m_pItem = ingredient;
  MoveNodeToTop(GetScene(), ingredient->m_pNode, "Ingredients");
  if (m_pEffect) {
    // The effect serves one place: an item still trailing it lets it go first.
    if (m_pTrailing && m_pTrailing->m_pTrail == m_pEffect) m_pTrailing->StartTrailEffect(nullptr, 0.0f);
    // The new item may itself be trailing another device's effect; that trail ends here.
    ingredient->StartTrailEffect(nullptr, 0.0f);
    CEffectWCam* effects = CContext::Lent(&CContext::m_pEffects);
    Vector4 place;
    // If the projection fails, the effect plays at its last position.
    if (effects && ProjectNodeToLayoutSpace(ingredient->m_pNode->GetPosition(), *effects, place)) {
      m_pEffect->SetPosition({place.x, place.y, place.z});
    }
    UpdateEffectColour();
    m_pEffect->Play();
  }
  // A food without a stage on this device just lies there: PutOn still returns true and no put
  // sound plays.
  m_bCooking = StartStage() ? 1 : 0;
  const SFoodDef* food = CContext::FoodDef(ingredient->m_nFoodId);
  if (m_bCooking && food) PlayFoodSound(food->m_nPutOnTransformatorSound);
  return true;
}

bool CFoodTransformator::StartStage() {
  const CGameData* data = CContext::Lent(&CContext::m_pGameData);
  // A stage needs the game data and an entry for this food on this device id.
  const SStageEntry* stage = data ? data->GetStage(m_pItem->m_nFoodId, m_nDeviceId) : nullptr;
  if (!stage) return false;
  m_fStageTime = stage->m_fTime;
  m_nStageResult = stage->m_nResultId;
  return true;
}

void CFoodTransformator::Update(float dt) {
  if (!m_pItem || !m_bCooking) return;
  CSoundPlayer* sounds = CContext::Lent(&CContext::m_pSoundPlayer);
  // Asked for again every frame, so a loop that another device stopped starts once more.
  if (m_nLoopSound >= 0 && sounds) sounds->PlaySound(m_nLoopSound, true, false, false);
  m_pItem->m_fCookingTimer += dt;
  m_pItem->m_pNode->UpdateGlow(dt);
  // The time must be strictly passed, and a stage time of 0 never ends.
  if (m_fStageTime != 0.0f && m_pItem->m_fCookingTimer > m_fStageTime) FinishStage();
}

// A half-cooked item taken off keeps its timer, so it goes on cooking where it is put next.
void CFoodTransformator::FinishStage() {
  // The next stage counts from 0.
  m_pItem->m_fCookingTimer = 0.0f;
  // The item takes the stage's result through the level data; the food definition below is looked
  // up after that change.
  if (CLevelData* level = CContext::Lent(&CContext::m_pLevelData)) level->SetItemIcon(*m_pItem, m_nStageResult);
  const SFoodDef* food = CContext::FoodDef(m_pItem->m_nFoodId);
  const int32_t stage = food ? food->m_nTransformationStage : -1;
  if (food) PlayFoodSound(food->m_nOnTransformedSound);
  const bool ready = stage == kReadyStage;
  // Only a ready item glows; any other stage clears the glow.
  m_pItem->m_pNode->m_bGlowing = ready;
  CSoundPlayer* sounds = CContext::Lent(&CContext::m_pSoundPlayer);
  if (ready && sounds) sounds->PlaySound(kReadySound, false, true, true);
  SLevelRecord* record = stage == kBurntStage ? CStats::LentLevelRecord() : nullptr;
  if (record) ++record->m_nBurned;
  UpdateEffectColour();
  // When the new food has no further stage on this device, the chain ends.
  if (!StartStage()) EndChain();
}

void CFoodTransformator::EndChain() {
  m_bCooking = 0;
  CSoundPlayer* sounds = CContext::Lent(&CContext::m_pSoundPlayer);
  if (m_nLoopSound >= 0 && sounds) sounds->StopSound(m_nLoopSound);
  if (m_nCompleteSound >= 0 && sounds) sounds->PlaySound(m_nCompleteSound, false, true, false);
  // Without containers the item stays on the device, with the effect still playing, for the player
  // to take.
  if (m_aContainers.empty()) return;
  if (sounds) sounds->PlaySound(kContainersSound, false, false, false);
  FillContainers();
  StopEffect();
}

// The items come from the last of the level's spawners of the finished food. Without one,
// or when its pool runs dry, the containers left stay empty: the level file is to give
// enough. The device's own item goes back to its pool all the same.
void CFoodTransformator::FillContainers() {
  const int32_t food = m_pItem->m_nFoodId;
  CIngredientSlot* spawner = nullptr;
  if (const CLevelData* level = CContext::Lent(&CContext::m_pLevelData)) {
    for (CIngredientSlot* candidate : level->GetLevelSpawners()) {
      // There is no break, so the last matching spawner is the one kept.
      if (candidate->GetFoodId() == food) spawner = candidate;
    }
  }
  for (CContainer* container : m_aContainers) {
    // Containers that already hold an item are skipped.
    if (container->m_pItem) continue;
    CIngredient* item = spawner ? spawner->Take() : nullptr;
    if (!item) {
      ASSERT(false, "Device \"%s\": no spawner of the level has food %d left for its containers", m_szName.GetText(),
             food);
      break;
    }
    // An item that a container refuses goes back to its pool.
    if (!container->Put(item)) item->Release();
  }
  // The device's own item is released even when some containers stayed empty.
  m_pItem->Release();
  m_pItem = nullptr;
}

CIngredient* CFoodTransformator::TakeItem() {
  // Nothing moves while taking is off or the device is empty.
  if (!m_bAllowTake || !m_pItem) return nullptr;
  CIngredient* item = m_pItem;
  m_pItem = nullptr;
  Unhover();
  if (m_pEffect) {
    // The item is remembered so that a later PutOn can take the effect back from it.
    item->StartTrailEffect(m_pEffect, kTrailDuration);
    m_pTrailing = item;
  }
  // A device cooking with the same loop sound starts it again on its next update.
  CSoundPlayer* sounds = CContext::Lent(&CContext::m_pSoundPlayer);
  if (m_nLoopSound >= 0 && sounds) sounds->StopSound(m_nLoopSound);
  item->m_pNode->m_bGlowing = false;
  return item;
}

void CFoodTransformator::StopEffect() {
  if (m_pEffect) m_pEffect->Stop();
}

// Without EffectDiffAlpha the alpha goes back to 1: a trail may have faded the effect out.
void CFoodTransformator::UpdateEffectColour() {
  if (!m_pEffect) return;
  const SFoodDef* food = m_pItem ? CContext::FoodDef(m_pItem->m_nFoodId) : nullptr;
  const int32_t stage = food ? food->m_nTransformationStage : -1;
  // No item or no food definition gives stage -1, which clamps to white.
  const float colour = std::clamp(1.0f - kColourPerStage * float(stage), 0.0f, 1.0f);
  m_aEffectColour[0] = m_aEffectColour[1] = m_aEffectColour[2] = colour;
  m_aEffectColour[3] = 1.0f;
  const uint32_t byte = ColourByte(colour);
  // The alpha byte 255 goes on top, with the same byte in each colour channel: 0.6 gives
  // 0xFF999999.
  m_pEffect->SetTint(ColourByte(1.0f) << 24 | byte << 16 | byte << 8 | byte);
  float alpha = 1.0f;
  // With EffectDiffAlpha, stage 2 gives 0.6 and stage 1 gives 0.2.
  if (m_bEffectDiffAlpha) alpha = stage <= kReadyStage ? kEarlyStageAlpha : kLateStageAlpha;
  m_pEffect->SetMaterialValue(alpha);
}

void CFoodTransformator::Reset() {
  if (m_pItem) {
    m_pItem->Release();
    m_pItem = nullptr;
  }
  CSoundPlayer* sounds = CContext::Lent(&CContext::m_pSoundPlayer);
  if (m_nLoopSound >= 0 && sounds) sounds->StopSound(m_nLoopSound);
  // Killed here, not just stopped as at the end of a chain.
  if (m_pEffect) m_pEffect->Kill();
  m_bCooking = 0;
}

}  // namespace Pannato
