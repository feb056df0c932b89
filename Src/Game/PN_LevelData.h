#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CStringHashMap.h"
#include "Src/Game/PN_CurrentLevel.h"
#include "Src/Game/PN_GameFunctions.h"

class TiXmlElement;

namespace Kestrom {
class CResourceLayout2D;
class CResourceManager;
class CSceneManager;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class CContainer;
class CCustomer;
class CCustomerSlot;
class CDishSlot;
class CFoodTransformator;
class CGameData;
class CIngredient;
class CIngredientSlot;
class CLayout3DNode;
class CMoneySlot;
class CSlot;
class CSpriteLayoutObj;
class CTrashSlot;

// A look of a food at an ingredient-upgrade level, drawn by a prop node.
struct SUpgradedProp {
  int32_t m_nLevel;
  CSpriteLayoutObj* m_pNode;
};

// The looks of one food of the kitchen at its upgrade levels.
struct SIngredientUpgrade {
  int32_t m_nFoodId;
  std::vector<SUpgradedProp> m_aProps;
};

// One level of an environment upgrade: its price, what it adds to every customer's times,
// and its look.
struct SEnvironmentUpgrade {
  int32_t m_nLevel;
  float m_fUpgradeCost;
  float m_fExitTimeAdded;  // seconds
  float m_fTipTimeAdded;
  std::vector<CSpriteLayoutObj*> m_aProps;
};

// One upgradable prop of the environment: its levels in file order.
struct SEnvironmentProp {
  std::vector<SEnvironmentUpgrade> m_aUpgrades;
};

// The kitchen of the current environment and the day of the current level, read from
// "App/Configs/Environment<n>.xml" (n = environment + 1): the slots and devices of the
// table, the level's spawners, the customers and their requests, the day's length and goal,
// and the upgrade looks. It owns what it made (slots, devices, customers and their nodes,
// which it adds to the scene); the layouts stay the resource manager's. It reads the
// catalogue, the player and the sound player through the context. Main thread only; the
// loading screen draws meanwhile.
//
// Every name the file uses must exist, or the load is fatal and names the file, the kind
// and the name; only a level's spawner that the kitchen lacks is reported and skipped.
class CLevelData : public CMemWatch, public ICurrentLevel {
 public:
  static constexpr int32_t kLevelCount = 15;
  static const int32_t kMaxPoolSize = 64;

  CLevelData(Kestrom::CSceneManager* scene, Kestrom::CResourceManager* resources);
  ~CLevelData() override;
  CLevelData(const CLevelData&) = delete;
  CLevelData& operator=(const CLevelData&) = delete;

  // Unloads a loaded level, then reads the environment's file and builds the level.
  void Load(int32_t environment, int32_t level);

  // The looks of the upgrades bought: spawners and their props, request icons, the
  // environment's props. Runs again after every purchase.
  void ApplyUpgrades();
  void ApplyIngredientUpgrades();
  void ApplySpawnerUpgrade(CIngredientSlot& spawner);
  void ApplyUpgradeLooksToRequests();
  void SelectEnvironmentUpgradeProps();

  // The item becomes that food, with the food's look at its upgrade level.
  void SetItemIcon(CIngredient& item, int32_t foodId) const;
  // The object drawing the food at that upgrade level; null for none.
  Kestrom::SLayoutObject* GetFoodUpgradeLook(int32_t foodId, int32_t level) const;

  // A random place without a customer whose money has been collected; null for none.
  CCustomerSlot* GetRandomFreeCustomerSlot() const;
  // The first of the level's spawners giving the food; null for none.
  CIngredientSlot* FindSlotByFood(int32_t foodId) const;
  bool HasSpawnerForFood(int32_t foodId) const { return FindSlotByFood(foodId) != nullptr; }
  // Whether the level makes the food: one of its spawners gives it, or a device of the
  // kitchen cooks it from a food the level makes (a coffee from its button).
  bool MakesFood(int32_t foodId) const;

  // Between days: customers reset, coffee buttons set up, every item back in its pool.
  void Clear();
  void ReleaseContainerItems();
  void ReleaseDishSlotDishes();
  void ResetCookingDevices();

  // Unloads the environment's three layouts.
  void UnloadResources();
  // Deletes everything the level made.
  void Unload();

  int32_t GetEnvironment() const override { return m_nEnvironment; }
  int32_t GetLevel() const override { return m_nLevel; }
  // The UpgradeCost of the upgrade-th prop's level-th Upgrade; 0 when absent.
  float GetEnvironmentUpgradeCost(int32_t upgrade, int32_t level) const override;
  // Null when the prop or its level is absent.
  const SEnvironmentUpgrade* GetEnvironmentUpgrade(int32_t place, int32_t level) const;

  bool IsLoaded() const { return m_bLoaded != 0; }
  float GetDayLength() const { return m_fDayLength; }
  float GetMinimumMoneyToWin() const { return m_fMinimumMoneyToWin; }
  Kestrom::CResourceLayout2D* GetTableLayout() const { return m_pTableLayout; }
  Kestrom::CResourceLayout2D* GetUpgradesLayout() const { return m_pUpgradesLayout; }
  Kestrom::CResourceLayout2D* GetUpgradeMenuLayout() const { return m_pUpgradeMenuLayout; }
  const std::vector<CCustomer*>& GetCustomers() const { return m_aCustomers; }
  const std::vector<CCustomerSlot*>& GetCustomerSlots() const { return m_aCustomerSlots; }
  const std::vector<CIngredientSlot*>& GetSpawners() const { return m_aSpawners; }
  const std::vector<CIngredientSlot*>& GetLevelSpawners() const { return m_aLevelSpawners; }
  const std::vector<CDishSlot*>& GetDishSlots() const { return m_aDishSlots; }
  const std::vector<CFoodTransformator*>& GetDevices() const { return m_aDevices; }
  const std::vector<CContainer*>& GetContainers() const { return m_aContainers; }
  const std::vector<SIngredientUpgrade>& GetIngredientUpgrades() const { return m_aIngredientUpgrades; }
  const std::vector<SEnvironmentProp>& GetEnvironmentProps() const { return m_aEnvironmentProps; }
  CTrashSlot* GetTrash() const { return m_pTrash; }
  CIngredientSlot* FindSpawner(const char* name) const { return m_SpawnersByName.FindValue(name); }
  CContainer* FindContainer(const char* name) const { return m_ContainersByName.FindValue(name); }

 private:
  void SelectLevel(const TiXmlElement* root, int32_t level);
  void LoadTrash();
  void LoadContainers();
  void LoadCustomerAndMoneySlots();
  void LoadIngredientSpawners();
  void LoadLevelSpawners();
  void LoadDishSlots();
  void LoadFoodTransformators();
  void LoadUpgrades();
  void LoadSequence();
  void LoadCustomer(const TiXmlElement* element);
  void LoadRequest(const TiXmlElement* element, CCustomer& customer);
  // A request's icon: the layout, or its one object, at the scale it takes in the bubble.
  CLayout3DNode* MakeRequestIcon(Kestrom::CResourceLayout2D* layout, const char* object, SFloatPair scale) const;
  CLayout3DNode* MakeDishIcon(int32_t dishId) const;

  // Named things of the file; each one missing is fatal.
  Kestrom::CResourceLayout2D* RequiredLayout(const char* name) const;
  // The object in the element's "Layout", or in the layout given.
  Kestrom::SLayoutObject* RequiredObject(const TiXmlElement* element, const char* attribute) const;
  Kestrom::SLayoutObject* RequiredObject(Kestrom::CResourceLayout2D* layout, const TiXmlElement* element,
                                         const char* attribute) const;
  int32_t RequiredFood(const TiXmlElement* element, const char* attribute) const;
  int32_t RequiredDish(const TiXmlElement* element) const;
  int32_t SoundAttribute(const TiXmlElement* element, const char* attribute) const;
  float RequiredTime(const TiXmlElement* element, const char* attribute, bool zeroAllowed) const;
  // The slot's layout, object and place from its element.
  void PlaceSlot(CSlot& slot, const TiXmlElement* element, const char* object) const;

  // The food's upgrade level in this environment; -1 where it stands in no place.
  int32_t FoodLevel(int32_t foodId) const;
  int32_t IngredientPlaceLevel(int32_t place) const;
  int32_t EnvironmentPlaceLevel(int32_t place) const;
  // The object drawing the food at level 0; null for none.
  Kestrom::SLayoutObject* FoodObject(int32_t foodId) const;
  void ReleaseUpgradeNodes();

  const CGameData& GameData() const;

  Kestrom::CSceneManager* m_pScene;
  Kestrom::CResourceManager* m_pResources;
  const TiXmlElement* m_pRoot = nullptr;
  const TiXmlElement* m_pLevelElement = nullptr;
  CStr m_szFileName;
  Kestrom::CResourceLayout2D* m_pTableLayout = nullptr;
  Kestrom::CResourceLayout2D* m_pUpgradesLayout = nullptr;
  Kestrom::CResourceLayout2D* m_pUpgradeMenuLayout = nullptr;
  std::vector<CCustomer*> m_aCustomers;
  std::vector<CCustomerSlot*> m_aCustomerSlots;
  std::vector<CMoneySlot*> m_aMoneySlots;
  std::vector<CIngredientSlot*> m_aSpawners;
  std::vector<CIngredientSlot*> m_aLevelSpawners;
  CStringHashMap<CIngredientSlot> m_SpawnersByName;
  std::vector<CDishSlot*> m_aDishSlots;
  std::vector<CFoodTransformator*> m_aDevices;
  std::vector<CContainer*> m_aContainers;
  CStringHashMap<CContainer> m_ContainersByName;
  std::vector<SIngredientUpgrade> m_aIngredientUpgrades;
  std::vector<SEnvironmentProp> m_aEnvironmentProps;
  CTrashSlot* m_pTrash = nullptr;
  float m_fDayLength = 0.0f;
  float m_fMinimumMoneyToWin = 0.0f;
  int32_t m_nEnvironment = -1;
  int32_t m_nLevel = -1;
  uint8_t m_bLoaded = 0;
};

}  // namespace Pannato
