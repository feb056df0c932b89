#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/Math/Vector4.h"
#include "Src/Game/PN_EffectPlayerInterface.h"
#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_ObjectName.h"
#include "Src/Gui/PN_Screens.h"

namespace Pannato {

class CTextBubble;
class IGuiItem;

// The shop between two days, from the GUI document "UpgradeMenu<n>" (environment n - 1) over
// the level's shop layout, in the scene group "GUI". The player spends the environment's
// banked money on the levels (0 to 3) of its ingredient places and its kitchen places: each
// place shows its level's picture, a yellow star per level, the next level's price and, over
// its hover area, a tooltip of what the next level brings. The star just bought pops.
//
// The places' buttons come in two families, each written in a row so that their item ids
// follow one another: "ButtonUpgradeIngr1" .. "ButtonUpgradeIngrLast" and "ButtonUpgradeEnv1"
// .. "ButtonUpgradeEnvLast". A hover area's TagInt counts the places from 1, ingredient places
// first. "OkButton" shows the table's contents and closes the shop. Main thread only.
class CUpgradeMenu : public CGenericMenu, public IUpgradeMenu {
 public:
  // Places of each kind; their texts are numbered on through both kinds.
  static constexpr int32_t kMaxPlaces = 7, kMaxTexts = 2 * kMaxPlaces, kMaxLevel = 3;
  // Room for any int in the money format ("-2147483648 $") and its end.
  static constexpr int32_t kNumberSize = 32, kTooltipSize = 100;
  static constexpr int32_t kBuySound = 41, kStarEffect = EFFECT_SHOP_STAR;
  static constexpr float kTooltipLift = 0.4f;

  CUpgradeMenu();
  // The tooltip leaves the scene.
  ~CUpgradeMenu() override;

  void CreateTextBubble() override;
  void Load(int32_t environment) override;
  void Refresh() override;
  void Show(bool visible) override;
  void Update(float dt) override;
  bool IsVisible() const override { return CGenericMenu::IsVisible(); }
  void StopTooltip() override;
  bool AcceptsType(int32_t type) override;
  int HandleEvent(const Kestrom::SEvent& event) override;

  // Places are counted from 0, ingredient places first.
  int32_t GetPlaceCount() const { return m_Ingredients.m_nCount + m_Environment.m_nCount; }
  const char* GetCostText(int32_t place) const { return m_aCosts[place]; }
  const char* GetTooltipLine(int32_t place, int32_t line) const { return m_aTooltips[place][line]; }
  const char* GetMoneyText() const { return m_szMoney; }
  CTextBubble* GetTooltip() const { return m_pTooltip; }
  bool IsStarPopping() const { return m_bPopping; }

 private:
  // The places of one family of buttons.
  struct SFamily {
    const char* m_pFrame;  // "ingredient" or "env"
    const char* m_pCostLabel;
    int32_t m_nFirstId;
    int32_t m_nCount;
    int32_t m_nFirstText;  // its first place's index among all places
  };

  void ReadFamily(SFamily& family, const char* first, const char* last, const char* document);
  bool IsInFamily(const SFamily& family, int32_t id) const;
  // The place's level, or -1 without one.
  int32_t PlaceLevel(bool ingredient, int32_t place) const;
  int32_t PlaceFood(int32_t place) const;
  void RefreshPlace(const SFamily& family, int32_t place, int32_t level, bool offered);
  void WriteIngredientTexts(int32_t place, int32_t level);
  void WriteEnvironmentTexts(int32_t place, int32_t level);
  void ShowTooltip(const IGuiItem& area);
  Vector4 TooltipPlace(const Kestrom::SLayoutObject& area) const;
  // A rectangle of the layout by its centre and half its size.
  struct SBox {
    float x, y, halfWidth, halfHeight;
  };
  std::vector<SBox> TooltipMakesWayFor(const Kestrom::SLayoutObject& area) const;
  // The nearest place over the area where the tooltip covers none of the boxes; none without.
  std::optional<Vector4> FreePlace(const Kestrom::SLayoutObject& area, const std::vector<SBox>& inTheWay) const;
  void AddLayoutTexts(std::vector<SBox>& boxes) const;
  SBox PanelOf(const Kestrom::SLayoutObject& area) const;
  void HideTooltip();
  void TryBuy();
  void BuyUpgrade();
  void UpdateStarPop(float dt);
  void EndStarPop();
  void ShowObject(const SObjectName& name, bool shown);
  Kestrom::SLayoutObject& Object(const char* name) const;
  IGuiItem* ItemWithId(int32_t id) const;

  SFamily m_Ingredients{"ingredient", "UpgradeCostIngr", -1, 0, 0};
  SFamily m_Environment{"env", "UpgradeCostEnv", -1, 0, 0};
  bool m_bIngredient = false;
  int32_t m_nPlace = -1;
  int32_t m_nFood = -1;
  float m_fPrice = 0.0f;
  char m_aCosts[kMaxTexts][kNumberSize] = {};
  char m_aTooltips[kMaxTexts][2][kTooltipSize] = {};
  char m_szMoney[kNumberSize] = {};

  CTextBubble* m_pTooltip = nullptr;  // the scene's
  // Its two lines: what the next level brings, and what that is good for.
  Kestrom::SLayoutObject m_Gain{Kestrom::SLayoutObject::kText};
  Kestrom::SLayoutObject m_Use{Kestrom::SLayoutObject::kText};

  SObjectName m_PopName = {};
  float m_fPopTime = 0.0f;
  bool m_bPopping = false;
};

}  // namespace Pannato
