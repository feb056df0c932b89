/*
 * Builds a dish on a plate one ingredient at a time. AddIngredient plays the put sound and asks
 * the game data for recipes matching the foods so far. It keeps the ingredient only when a recipe
 * is complete, or is continued in its order. Accept then sets the dish's layout, and ShowLayers
 * shows one layout object for each ingredient. EntryFor pairs each ingredient with its recipe
 * entry by occurrence, for both Continues and ShowLayers, and Release undoes all of it.
 */
#include "Src/Game/PN_Dish.h"

#include <algorithm>

#include "Fulcra/Math/RandFloat.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_GameSound.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_SoundIds.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

namespace {

// "sound_put1" to "sound_put3", for foods without a put sound of their own.
const int32_t kFirstPutSound = 11;
// A food without its own put sound draws one of three ids: a draw of 7 gives 11 + 7 % 3 = 12.
const int32_t kPutSoundCount = 3;

}  // namespace

void CDish::Release() {
  // Back at the slot's place first, before the layout is cleared and the node hidden.
  PlaceOnSlot();
  m_pNode->SetLayout(nullptr);
  SetNodeShown(*m_pNode, false);
  // The list is emptied after its ingredients go back to their pools, so a later Release releases
  // none of them twice.
  for (CIngredient* ingredient : m_aIngredients) ingredient->Release();
  m_aIngredients.clear();
  m_bRecognised = 0;
  m_nDishId = -1;
}

bool CDish::AddIngredient(CIngredient* ingredient) {
  const CGameData* data = CContext::Lent(&CContext::m_pGameData);
  // Without the game data, or for a food the slot refuses, no sound plays and nothing is kept.
  if (!data || !m_pOwner->Accepts(ingredient->m_nFoodId)) return false;
  PlayPutSound(ingredient->m_nFoodId);
  // Pushed before matching so the candidates include it; a rejected ingredient is popped again at
  // the end.
  m_aIngredients.push_back(ingredient);
  std::vector<int32_t> foods;
  for (const CIngredient* item : m_aIngredients) foods.push_back(item->m_nFoodId);
  std::vector<SDishMatch> candidates;
  data->MatchDishes(foods, candidates);
  // A complete recipe wins over any partial one and marks the dish recognised.
  for (const SDishMatch& candidate : candidates) {
    if (!candidate.m_bComplete) continue;
    m_bRecognised = 1;
    Accept(candidate.m_nDishId, ingredient);
    return true;
  }
  // Otherwise the first candidate that the new ingredient continues in order is taken,
  // unrecognised.
  for (const SDishMatch& candidate : candidates) {
    if (Continues(*data->GetDishDef(candidate.m_nDishId))) {
      m_bRecognised = 0;
      Accept(candidate.m_nDishId, ingredient);
      return true;
    }
  }
  m_aIngredients.pop_back();
  return false;
}

// The random number is drawn whether or not sound is on, so that a run repeats either way.
void CDish::PlayPutSound(int32_t foodId) const {
  const SFoodDef* food = CContext::FoodDef(foodId);
  int32_t sound = food ? food->m_nPutOnDishSound : kNoSound;
  if (sound == kNoSound) sound = kFirstPutSound + RandInt() % kPutSoundCount;
  PlayGameSound(sound, true);
}

bool CDish::Continues(const SDishDef& dish) const {
  const size_t count = m_aIngredients.size();
  // count is at least 1, because AddIngredient pushes the new ingredient before asking.
  const SRecipeEntry* entry = EntryFor(dish, m_aIngredients, count - 1);
  // A food occurrence without an entry of its own does not stop the dish.
  if (!entry) return true;
  // Every required food must already be on the plate. With requires {3, 5}, foods 3, 5, 7 count 2
  // and pass, while foods 3, 7 count 1 and fail.
  if (!entry->m_aRequires.empty()) {
    const auto required = std::count_if(m_aIngredients.begin(), m_aIngredients.end(), [entry](const CIngredient* item) {
      return std::find(entry->m_aRequires.begin(), entry->m_aRequires.end(), item->m_nFoodId) !=
             entry->m_aRequires.end();
    });
    if (size_t(required) != entry->m_aRequires.size()) return false;
  }
  // An order below 1 allows any place; otherwise it is the 1-based place the entry must take, so
  // order 3 fits only the third ingredient.
  return entry->m_nOrder < 1 || size_t(entry->m_nOrder) == count;
}

const SRecipeEntry* CDish::EntryFor(const SDishDef& dish, const std::vector<CIngredient*>& ingredients, size_t index) {
  const int32_t food = ingredients[index]->m_nFoodId;
  // k counts the food's occurrences up to and including index. Foods 2, 4, 2 at index 2 give k =
  // 2, so the second recipe entry of food 2 is returned.
  auto k = std::count_if(ingredients.begin(), ingredients.begin() + std::ptrdiff_t(index) + 1,
                         [food](const CIngredient* item) { return item->m_nFoodId == food; });
  for (const SRecipeEntry& entry : dish.m_aRecipe) {
    if (entry.m_nFoodId == food && --k == 0) return &entry;
  }
  return nullptr;
}

void CDish::Accept(int32_t dishId, CIngredient* ingredient) {
  SetDishId(dishId);
  if (const SDishDef* dish = CContext::DishDef(dishId)) ShowLayers(*dish);
  // The plate now draws the ingredient as one of its layers, so the ingredient's own node is
  // hidden.
  SetNodeShown(*ingredient->m_pNode, false);
  SetNodeShown(*m_pNode, true);
}

void CDish::ShowLayers(const SDishDef& dish) {
  const uint32_t objects = m_pNode->GetObjectCount();
  // Every layer is hidden first, so that only the ingredients on the plate show.
  for (uint32_t i = 0; i < objects; ++i) m_pNode->SetObjectVisible(i, false);
  for (size_t i = 0; i < m_aIngredients.size(); ++i) {
    const SRecipeEntry* entry = EntryFor(dish, m_aIngredients, i);
    if (!entry) continue;
    // An entry without its own layout id uses its index in the recipe; ids at or past the node's
    // object count are skipped.
    const int64_t layer = entry->m_nIdInLayout >= 0 ? entry->m_nIdInLayout : entry - dish.m_aRecipe.data();
    if (layer < int64_t(objects)) m_pNode->SetObjectVisible(uint32_t(layer), true);
  }
}

void CDish::SetDishId(int32_t dishId) {
  // For the same id the layout is not set again and the visible flag is left as it is.
  if (dishId == m_nDishId) return;
  m_nDishId = dishId;
  const SDishDef* dish = CContext::DishDef(dishId);
  m_pNode->SetLayout(dish ? dish->m_pLayout : nullptr);
  m_pNode->m_nFlags |= Kestrom::SCENE_NODE_VISIBLE;
}

void CDish::PlaceOnSlot() {
  // Raised over the other items of the "Ingredients" group, then moved to the slot's place.
  MoveNodeToTop(m_pOwner->GetScene(), m_pNode, "Ingredients");
  m_pNode->m_fX = m_pOwner->m_vPlace.x;
  m_pNode->m_fY = m_pOwner->m_vPlace.y;
  m_pNode->m_fZ = m_pOwner->m_vPlace.z;
}

float CDish::GetIngredientsValue() const {
  // Foods without a definition add nothing.
  float value = 0.0f;
  for (const CIngredient* ingredient : m_aIngredients) {
    const SFoodDef* food = CContext::FoodDef(ingredient->m_nFoodId);
    if (food) value += food->m_fPrice;
  }
  return value;
}

}  // namespace Pannato
