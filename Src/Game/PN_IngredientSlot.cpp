/*
 * Spawns one food. A fixed pool of ingredients each gets its own hidden glow node up front. Take
 * lends items out, and Put or ReturnToPool takes them back, hiding the node and restoring the
 * icon's look and the spawner's food id. Props tied to upgrade levels are shown one level at a
 * time and grow while the spawner is hovered. In the coffee environment, SetupCoffeeButtons
 * resolves each button's looks and machine once. Update then switches the first prop's texture to
 * pressed while that machine cooks.
 */
#include "Src/Game/PN_IngredientSlot.h"

#include <iterator>
#include <type_traits>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/Error.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

namespace {

// The props' uniform scale while the spawner is hovered, against 1.0 otherwise.
const float kHoveredPropScale = 1.2f;

// The coffee kitchen's two buttons: the food, the device that makes it, and the looks.
struct SCoffeeButtonNames {
  const char* m_szFood;
  const char* m_szDevice;
  const char* m_szPressed;
  const char* m_szIdle;
};

// Its length must match m_aCoffeeButtons, which the static_assert in SetupCoffeeButtons enforces;
// index i of both describes the same button.
const SCoffeeButtonNames kCoffeeButtons[] = {
    {"ButtonCoffeeBlack", "MakeCoffeeBlack", "root/Ingredients/BlackButtonPressed", "root/Ingredients/BlackButtonIdle"},
    {"ButtonCoffeeWhite", "MakeCoffeeWhite", "root/Ingredients/WhiteButtonPressed", "root/Ingredients/WhiteButtonIdle"},
};

}  // namespace

CIngredientSlot::CIngredientSlot(Kestrom::CSceneManager* scene, const char* name, int32_t poolSize, int32_t foodId,
                                 Kestrom::SLayoutObject* icon)
    : CSlot(scene), m_Pool(poolSize), m_nFoodId(foodId), m_pIcon(icon) {
  for (int32_t i = 0; i < poolSize; ++i) {
    CIngredient& ingredient = m_Pool.GetObject(i);
    ingredient.m_nFoodId = foodId;
    ingredient.m_pSpawner = this;
    // Node names are the spawner's name plus the pool index: a spawner "Egg" with a pool of 8
    // makes "Egg0" to "Egg7".
    ingredient.m_pNode = new CSpriteObjectGlowNode(CStr::Format("%s%d", name, i).GetText(), icon);
    ingredient.m_pNode->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
    AddHiddenNode(scene, ingredient.m_pNode, "Ingredients");
  }
}

CIngredientSlot::~CIngredientSlot() {
  // Every pool item's node is released, whether or not the item is lent out at the time.
  for (int32_t i = 0; i < m_Pool.GetCapacity(); ++i) ReleaseNode(GetScene(), m_Pool.GetObject(i).m_pNode);
  for (const SProp& prop : m_aProps) ReleaseNode(GetScene(), prop.m_pNode);
}

bool CIngredientSlot::Put(ITakeable* item) {
  // Any item that is not a dish is taken to be a CIngredient for the cast below.
  if (item->IsDish()) return false;
  auto* ingredient = static_cast<CIngredient*>(item);
  // An ingredient whose food changed, for example by cooking, no longer matches and is refused.
  if (ingredient->m_nFoodId != m_nFoodId) return false;
  ReturnToPool(ingredient);
  return true;
}

CIngredient* CIngredientSlot::Take() {
  // Null when every item is lent out; only a lent item is shown.
  CIngredient* ingredient = m_Pool.Take();
  if (ingredient) SetNodeShown(*ingredient->m_pNode, true);
  return ingredient;
}

// A pooled item is not drawn: shown, it would stay where it was dropped.
void CIngredientSlot::ReturnToPool(CIngredient* ingredient) {
  SetNodeShown(*ingredient->m_pNode, false);
  // The look is restored before the food id, since both may have changed while the item was out.
  TakeLook(*ingredient);
  ingredient->m_nFoodId = m_nFoodId;
  m_Pool.Return(ingredient);
}

void CIngredientSlot::TakeLook(CIngredient& ingredient) const {
  // Without an icon the item keeps whatever look it has.
  if (!m_pIcon) return;
  Kestrom::CSpriteData& sprite = ingredient.m_pNode->GetSpriteData();
  sprite.SetTexture(m_pIcon->m_pTexture);
  sprite.SetSize(m_pIcon->m_fWidth, m_pIcon->m_fHeight);
}

void CIngredientSlot::AddProp(CSpriteLayoutObj* node, int32_t upgrade) {
  m_aProps.push_back({node, upgrade});
  AddHiddenNode(GetScene(), node, "TableProps");
}

void CIngredientSlot::ShowPropsOfLevel(int32_t upgrade) {
  // Exactly the props of that level are shown and all the others hidden; a level with no props
  // hides them all.
  for (const SProp& prop : m_aProps) SetNodeShown(*prop.m_pNode, prop.m_nUpgrade == upgrade);
}

void CIngredientSlot::SetIcon(Kestrom::SLayoutObject* icon) {
  m_pIcon = icon;
  // Items currently lent out take the new look too, not only those in the pool.
  for (int32_t i = 0; i < m_Pool.GetCapacity(); ++i) TakeLook(m_Pool.GetObject(i));
}

// Items go out in any order, so every item's trail is followed, not only those of the
// items taken last.
void CIngredientSlot::Update(float dt) {
  UpdateCoffeeButtons();
  for (int32_t i = 0; i < m_Pool.GetCapacity(); ++i) m_Pool.GetObject(i).UpdateTrailEffect(dt);
  // The scale is written every frame, so the props shrink back on the first frame after the hover
  // ends.
  const float scale = m_Hover.m_bValue ? kHoveredPropScale : 1.0f;
  for (const SProp& prop : m_aProps) prop.m_pNode->m_Scale = {scale, scale, scale, 0.0f};
}

void CIngredientSlot::SetupCoffeeButtons(int32_t environment, const CGameData& gameData,
                                         const std::vector<CFoodTransformator*>& devices) {
  // Recomputed on every setup, so moving to another environment turns the button updates off.
  m_bCoffee = environment == kCoffeeEnvironment;
  if (!m_bCoffee) return;
  // Without a layout both looks stay null, which the check below makes fatal.
  Kestrom::CLayout2D* layout = m_pLayout ? m_pLayout->GetLayout() : nullptr;
  static_assert(std::size(kCoffeeButtons) == std::extent_v<decltype(m_aCoffeeButtons)>);
  for (size_t i = 0; i < std::size(kCoffeeButtons); ++i) {
    const SCoffeeButtonNames& names = kCoffeeButtons[i];
    SCoffeeButton& button = m_aCoffeeButtons[i];
    button.m_nFoodId = gameData.GetFoodId(names.m_szFood);
    button.m_pPressed = layout ? layout->Find(names.m_szPressed) : nullptr;
    button.m_pIdle = layout ? layout->Find(names.m_szIdle) : nullptr;
    if (!button.m_pPressed || !button.m_pIdle) {
      // Names the look that is missing, and the pressed one when both are.
      FATAL("No coffee button look \"%s\" in the spawner's layout",
            button.m_pPressed ? names.m_szIdle : names.m_szPressed);
    }
    button.m_pDevice = nullptr;
    const int32_t deviceId = gameData.GetDeviceId(names.m_szDevice);
    for (CFoodTransformator* device : devices) {
      // When no device has the id, the button stays idle for good; when several do, the last one
      // wins.
      if (device->m_nDeviceId == deviceId) button.m_pDevice = device;
    }
  }
}

void CIngredientSlot::UpdateCoffeeButtons() {
  // Only the first prop is retextured, so a spawner without props has nothing to update.
  if (!m_bCoffee || m_aProps.empty()) return;
  for (const SCoffeeButton& button : m_aCoffeeButtons) {
    // Only the button whose coffee this spawner gives out drives its prop.
    if (button.m_nFoodId != m_nFoodId) continue;
    const bool pressed = button.m_pDevice && button.m_pDevice->m_bCooking;
    // The texture is set every frame from the machine's m_bCooking flag, so the look follows the
    // machine with no stored state.
    m_aProps.front().m_pNode->GetSpriteData().SetTexture((pressed ? button.m_pPressed : button.m_pIdle)->m_pTexture);
  }
}

}  // namespace Pannato
