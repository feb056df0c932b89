#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CGrowArray.h"
#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CStringHashMap.h"
#include "Src/Game/PN_GameFunctions.h"

class TiXmlElement;

namespace Kestrom {
class CResourceLayout2D;
}  // namespace Kestrom

namespace Pannato {

// Cooking a food on a device: how long it takes and what it becomes.
struct SStageEntry {
  int32_t m_nDeviceId;
  float m_fTime;  // seconds
  int32_t m_nResultId;
};

// A food's upgrade level (its index in the food's table): what the food sells for at that
// level, what buying the level costs and how it looks.
struct SUpgradeEntry {
  float m_fPrice = 0.0f;
  float m_fUpgradeCost = 0.0f;
  Kestrom::CResourceLayout2D* m_pLayout = nullptr;  // null for none
  CStr m_szObject;
};

struct SFoodDef {
  int32_t m_nId = 0;
  float m_fPrice = 0.0f;                // at upgrade level 0
  int32_t m_nTransformationStage = -1;  // in its cooking chain; -1 outside any
  uint8_t m_bCannotThrowOut = 0;
  uint8_t m_bFlipOnPickup = 0;
  uint8_t m_bFree = 0;
  SFloatPair m_vCursorOffset;              // where the carried food hangs from the cursor
  SFloatPair m_vRequestScale{1.0f, 1.0f};  // of its picture in a customer's request
  uint8_t m_bHideCursor = 0;               // while it is carried
  // Effect sound ids; 0 plays nothing.
  int32_t m_nPutOnTransformatorSound = 0;
  int32_t m_nPutOnDishSound = 0;
  int32_t m_nOnTransformedSound = 0;
  int32_t m_nOnServeSound = 0;
  Kestrom::CResourceLayout2D* m_pLayout = nullptr;  // null for none
  CStr m_szObject;                                  // the layout's object that draws the food
  CGrowArray<SStageEntry> m_aStages{4};
  std::vector<SUpgradeEntry> m_aUpgrades;  // by upgrade level
};

struct SRecipeEntry {
  int32_t m_nFoodId;
  int32_t m_nOrder;
  int32_t m_nIdInLayout;             // the dish layout's object showing it; -1 for none
  std::vector<int32_t> m_aRequires;  // foods that must be on the dish before it
};

struct SDishDef {
  int32_t m_nId = 0;
  float m_fMakeTime = 0.0f;
  float m_fPrice = 0.0f;
  int32_t m_nOnServeSound = 0;
  Kestrom::CResourceLayout2D* m_pLayout = nullptr;  // null for none
  std::vector<SRecipeEntry> m_aRecipe;              // in file order
  // Of its picture in a customer's request, as a food's: a dish drawn to fit a plate would
  // crowd a bubble that holds three requests.
  SFloatPair m_vRequestScale{1.0f, 1.0f};
};

struct SCustomerDef {
  int32_t m_nId = 0;
  Kestrom::CResourceLayout2D* m_pLayout = nullptr;  // null for none
};

// A dish that the items on a plate can become, and whether they make it already.
struct SDishMatch {
  int32_t m_nDishId;
  bool m_bComplete;
};

// The game's fixed catalogue, read from "App/Configs/GameData.xml" when the "Game" state is
// entered: cooking devices, foods with their prices, cooking stages and upgrades, dishes
// with their recipes, and customer types. Everything else names them by ids handed out in
// file order from 0, separately for each kind. Names are looked up ignoring letter case.
// The layouts and the effect sounds it names must be there before it loads. Main thread
// only.
class CGameData : public CMemWatch {
 public:
  static constexpr const char* kFileName = "App/Configs/GameData.xml";
  static const int32_t kHairColourCount = 3;

  CGameData();
  ~CGameData() override;
  CGameData(const CGameData&) = delete;
  CGameData& operator=(const CGameData&) = delete;

  // Reads the file once. Every name it uses must exist: a device, a food defined earlier
  // (for a cooking result) or anywhere (in a recipe), a loaded "Layout2D" ("(null)" or no
  // attribute for none), an effect sound. A missing or unparsable file, a dangling name or
  // an element without "Name" is fatal and names the file.
  void Load(const char* fileName = kFileName);

  // -1 for a name that is not there.
  int32_t GetDeviceId(const char* name) const;
  int32_t GetFoodId(const char* name) const;
  int32_t GetDishId(const char* name) const;
  int32_t GetCustomerId(const char* name) const;

  // Null for an id outside the table.
  const SFoodDef* GetFoodDef(int32_t foodId) const;
  const SDishDef* GetDishDef(int32_t dishId) const;
  const SCustomerDef* GetCustomerDef(int32_t customerId) const;

  int32_t GetDeviceCount() const { return int32_t(m_DeviceMap.GetCount()); }
  int32_t GetFoodCount() const { return int32_t(m_aFoods.size()); }
  int32_t GetDishCount() const { return int32_t(m_aDishes.size()); }
  int32_t GetCustomerCount() const { return int32_t(m_aCustomers.size()); }

  // What cooking the food on the device does (the first entry for that device); null when
  // the food can't be cooked there.
  const SStageEntry* GetStage(int32_t foodId, int32_t deviceId) const;

  // The dishes whose recipe holds the foods of foodIds (each as often as it is listed), in
  // dish order; complete when the foods are the whole recipe. No foods match every dish.
  void MatchDishes(const std::vector<int32_t>& foodIds, std::vector<SDishMatch>& out) const;

  // The check of every name a content file uses: fatal "<file>: no <kind> "<name>"" unless
  // found ("(null)" for no name).
  static void CheckName(const char* fileName, const char* kind, const char* name, bool found);

  // Customers' hair colours (fixed, not read): four bytes in memory order, 128 for full
  // intensity; null for an index outside 0..kHairColourCount - 1.
  static const uint8_t* GetHairColour(int32_t index);

 private:
  struct SDeviceDef {
    int32_t m_nId;
  };

  void ReadFood(const TiXmlElement* element);
  // entry: how errors name the element, as `Ingredient "Bun" Upgrade 2`.
  void ReadStage(const TiXmlElement* element, const CStr& entry, SFoodDef& food);
  void ReadUpgrade(const TiXmlElement* element, const CStr& entry, SFoodDef& food);
  void ReadDish(const TiXmlElement* element);
  void ReadRecipeEntry(const TiXmlElement* element, const CStr& entry, SDishDef& dish);
  void ReadCustomer(const TiXmlElement* element);

  const char* RequiredName(const TiXmlElement* element) const;
  int32_t RequiredDeviceId(const char* name) const;
  int32_t RequiredFoodId(const char* name) const;
  Kestrom::CResourceLayout2D* LayoutAttribute(const TiXmlElement* element) const;
  int32_t SoundAttribute(const TiXmlElement* element, const char* attribute) const;
  // Numbers of the file, each checked: fatal with the file, the entry, the field and its text.
  float Number(const TiXmlElement* element, const CStr& entry, const char* attribute, float absent,
               float highest) const;
  float Price(const TiXmlElement* element, const CStr& entry, const char* attribute) const;
  int32_t Integer(const TiXmlElement* element, const CStr& entry, const char* attribute, int32_t absent) const;
  SFloatPair Pair(const TiXmlElement* element, const CStr& entry, const char* attribute, SFloatPair absent) const;
  [[noreturn]] void NumberOutOfRange(const CStr& entry, const char* attribute, const char* text) const;

  CStr m_szFileName;  // the file being read, for its errors
  CStringHashMap<SDeviceDef, SHashOwnedObject> m_DeviceMap;
  CStringHashMap<SFoodDef> m_FoodMap;
  std::vector<std::unique_ptr<SFoodDef>> m_aFoods;
  CStringHashMap<SDishDef> m_DishMap;
  std::vector<std::unique_ptr<SDishDef>> m_aDishes;
  CStringHashMap<SCustomerDef> m_CustomerMap;
  std::vector<std::unique_ptr<SCustomerDef>> m_aCustomers;
};

}  // namespace Pannato
