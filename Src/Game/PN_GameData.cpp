/*
 * Loads the game's catalogue from an XML file and answers lookups against it. Load reads four
 * sections in a fixed order (devices, ingredients, dishes, customers), because stages look up
 * devices and earlier foods, and recipes look up foods. Each kind gets ids from 0 in file order.
 * Foods, dishes and customers are owned by vectors indexed by id, and name maps point at the same
 * objects. Every attribute goes through a checking reader, which turns a bad number or a dangling
 * name into a fatal error that names the file and the element. MatchDishes compares a plate's
 * foods with each recipe as sorted multisets.
 */
#include "Src/Game/PN_GameData.h"

#include <tinyxml.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <cstring>

#include "Framework/Resources/ResourceTypes/ksAttributeNumbers.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Core/Error.h"
#include "Src/Game/PN_SoundIds.h"
#include "Src/Game/PN_XmlElements.h"

namespace Pannato {

namespace {

// Bucket count given to each of the four name maps in the constructor.
const uint32_t kMapBuckets = 64;

const uint8_t kHairColours[][4] = {
    {0x71, 0x76, 0x7F, 0x80},
    {0x17, 0x1A, 0x1E, 0x80},
    {0x71, 0x76, 0x7F, 0x80},
};
// Keeps the table's rows in step with kHairColourCount, which GetHairColour bounds the index by.
static_assert(std::size(kHairColours) == CGameData::kHairColourCount);

// Resource lists write an absent name this way, and so does the catalogue for no layout.
const char kNoName[] = "(null)";

// No attribute, or any text AttributeIs does not match to "True", gives 0.
uint8_t FlagAttribute(const TiXmlElement* element, const char* name) {
  return Kestrom::AttributeIs(element, name, "True") ? 1 : 0;
}

// The largest float a whole amount of money converts from without passing int32_t.
const float kHighestPrice = 2147483520.0f;

// How errors name an element: its kind and name, after its owner's when it has one.
CStr Entry(const TiXmlElement* element, const CStr& owner = CStr()) {
  // For a Transformator named "Grill" under the owner `Ingredient "Bun"`, this gives `Ingredient
  // "Bun" Transformator "Grill"`. With no owner there is no leading space, and with no Name the
  // quotes are empty.
  const char* name = element->Attribute("Name");
  return CStr::Format("%s%s%s \"%s\"", owner.GetText(), owner.IsEmpty() ? "" : " ", element->Value(), name ? name : "");
}

// A missing attribute becomes an empty string instead of null.
CStr TextAttribute(const TiXmlElement* element, const char* name) {
  const char* text = element->Attribute(name);
  return text ? CStr(text) : CStr();
}

template <typename TDef>
int32_t IdIn(const CStringHashMap<TDef>& map, const char* name) {
  // -1 is the same sentinel the public Get*Id methods promise for an unknown name.
  const TDef* def = map.FindValue(name);
  return def ? def->m_nId : -1;
}

template <typename TDef>
const TDef* DefIn(const std::vector<std::unique_ptr<TDef>>& table, int32_t id) {
  // Testing id >= 0 before the size_t cast stops a negative id from wrapping to a huge index.
  return id >= 0 && size_t(id) < table.size() ? table[size_t(id)].get() : nullptr;
}

// Whether every food of items occurs in recipe at least as often; both sorted.
bool IsContained(const std::vector<int32_t>& items, const std::vector<int32_t>& recipe) {
  // Walks both sorted lists once, and each match advances next, so a repeated food needs as many
  // copies in the recipe. For items {2,2,5} and recipe {1,2,2,5,7}, next skips 1, then matches 2,
  // 2 and 5, giving true. For items {2,2} and recipe {2,5}, the second 2 meets 5 and fails.
  auto next = recipe.begin();
  for (int32_t food : items) {
    while (next != recipe.end() && *next < food) ++next;
    if (next == recipe.end() || *next != food) return false;
    ++next;
  }
  // Empty items are contained in every recipe.
  return true;
}

}  // namespace

CGameData::CGameData()
    : m_DeviceMap(kMapBuckets), m_FoodMap(kMapBuckets), m_DishMap(kMapBuckets), m_CustomerMap(kMapBuckets) {}

CGameData::~CGameData() = default;

void CGameData::Load(const char* fileName) {
  // Set first because every fatal message below names it.
  m_szFileName = fileName;
  TiXmlDocument document;
  const TiXmlElement* root = Kestrom::LoadXmlDocument(document, fileName);
  ForEachChild(root->FirstChildElement("FoodTransformators"), "Transformator", [this](const TiXmlElement* element) {
    // The id is the map's count before insertion, so devices get 0, 1, 2… in file order; a device
    // carries nothing but its name.
    m_DeviceMap.Insert(RequiredName(element), new SDeviceDef{int32_t(m_DeviceMap.GetCount())});
  });
  ForEachChild(root->FirstChildElement("Ingredients"), "Ingredient",
               [this](const TiXmlElement* element) { ReadFood(element); });
  ForEachChild(root->FirstChildElement("Dishes"), "Dish", [this](const TiXmlElement* element) { ReadDish(element); });
  ForEachChild(root->FirstChildElement("Customers"), "Customer",
               [this](const TiXmlElement* element) { ReadCustomer(element); });
}

void CGameData::ReadFood(const TiXmlElement* element) {
  const char* name = RequiredName(element);
  const CStr entry = Entry(element);
  auto food = std::make_unique<SFoodDef>();
  // The id is the vector's size before the push at the end, so it equals the food's index in
  // m_aFoods. Absent attributes take defaults: price 0, stage -1, offset 0;0, request scale 1;1.
  food->m_nId = int32_t(m_aFoods.size());
  food->m_fPrice = Price(element, entry, "Price");
  food->m_nTransformationStage = Integer(element, entry, "TransformationStage", -1);
  food->m_bCannotThrowOut = FlagAttribute(element, "CannotThrowOut");
  food->m_bFlipOnPickup = FlagAttribute(element, "FlipOnPickup");
  food->m_bFree = FlagAttribute(element, "Free");
  food->m_vCursorOffset = Pair(element, entry, "CursorOffset", {0.0f, 0.0f});
  food->m_vRequestScale = Pair(element, entry, "RequestScale", {1.0f, 1.0f});
  food->m_bHideCursor = FlagAttribute(element, "HideCursor");
  food->m_nPutOnTransformatorSound = SoundAttribute(element, "PutOnTransformatorSound");
  food->m_nPutOnDishSound = SoundAttribute(element, "PutOnDishSound");
  food->m_nOnTransformedSound = SoundAttribute(element, "OnTransformedSound");
  food->m_nOnServeSound = SoundAttribute(element, "OnServeSound");
  food->m_pLayout = LayoutAttribute(element);
  food->m_szObject = TextAttribute(element, "Object");
  // The food's own name is not known yet: a result names a food defined before it.
  SFoodDef& def = *food;
  ForEachChild(element->FirstChildElement("Preparation"), "Transformator",
               [this, &def, &entry](const TiXmlElement* stage) { ReadStage(stage, Entry(stage, entry), def); });
  ForEachChild(element->FirstChildElement("Upgrades"), "Upgrade", [this, &def, &entry](const TiXmlElement* upgrade) {
    // Upgrades are numbered from 1 in messages: the count before this one is added, plus one, so
    // the third upgrade of Bun is named `Ingredient "Bun" Upgrade 3`.
    ReadUpgrade(upgrade, CStr::Format("%s Upgrade %zu", entry.GetText(), def.m_aUpgrades.size() + 1), def);
  });
  // The map holds a raw pointer; ownership passes to the vector on the next line.
  m_FoodMap.Insert(name, food.get());
  m_aFoods.push_back(std::move(food));
}

void CGameData::ReadStage(const TiXmlElement* element, const CStr& entry, SFoodDef& food) {
  // A braced initialiser evaluates left to right, so an unknown device is reported before a bad
  // Time, and a bad Time before an unknown Result.
  food.m_aStages.Add({RequiredDeviceId(RequiredName(element)), Number(element, entry, "Time", 0.0f, FLT_MAX),
                      RequiredFoodId(element->Attribute("Result"))});
}

void CGameData::ReadUpgrade(const TiXmlElement* element, const CStr& entry, SFoodDef& food) {
  SUpgradeEntry& upgrade = food.m_aUpgrades.emplace_back();
  // Both prices are range-checked like a food's price and default to 0.
  upgrade.m_fPrice = Price(element, entry, "Price");
  upgrade.m_fUpgradeCost = Price(element, entry, "UpgradeCost");
  upgrade.m_pLayout = LayoutAttribute(element);
  upgrade.m_szObject = TextAttribute(element, "Object");
}

// Unlike a cooking result, a recipe entry may name any ingredient, since all of them are read
// before the first dish.
void CGameData::ReadDish(const TiXmlElement* element) {
  const char* name = RequiredName(element);
  const CStr entry = Entry(element);
  auto dish = std::make_unique<SDishDef>();
  dish->m_nId = int32_t(m_aDishes.size());
  dish->m_fMakeTime = Number(element, entry, "MakeTime", 0.0f, FLT_MAX);
  dish->m_fPrice = Price(element, entry, "Price");
  dish->m_pLayout = LayoutAttribute(element);
  dish->m_vRequestScale = Pair(element, entry, "RequestScale", {1.0f, 1.0f});
  SDishDef& def = *dish;
  ForEachChild(element->FirstChildElement("Ingredients"), "Ingredient",
               [this, &def, &entry](const TiXmlElement* item) { ReadRecipeEntry(item, Entry(item, entry), def); });
  dish->m_nOnServeSound = SoundAttribute(element, "OnServeSound");
  m_DishMap.Insert(name, dish.get());
  m_aDishes.push_back(std::move(dish));
}

// name is the error prefix for this entry. Order defaults to 0 and IdInLayout to -1, and each
// Requires child of the entry names one food.
void CGameData::ReadRecipeEntry(const TiXmlElement* element, const CStr& name, SDishDef& dish) {
  SRecipeEntry& entry = dish.m_aRecipe.emplace_back();
  entry.m_nFoodId = RequiredFoodId(RequiredName(element));
  entry.m_nOrder = Integer(element, name, "Order", 0);
  entry.m_nIdInLayout = Integer(element, name, "IdInLayout", -1);
  ForEachChild(element, "Requires", [this, &entry](const TiXmlElement* required) {
    entry.m_aRequires.push_back(RequiredFoodId(RequiredName(required)));
  });
}

void CGameData::ReadCustomer(const TiXmlElement* element) {
  const char* name = RequiredName(element);
  auto customer = std::make_unique<SCustomerDef>();
  customer->m_nId = int32_t(m_aCustomers.size());
  customer->m_pLayout = LayoutAttribute(element);
  m_CustomerMap.Insert(name, customer.get());
  m_aCustomers.push_back(std::move(customer));
}

const char* CGameData::RequiredName(const TiXmlElement* element) const {
  const char* name = element->Attribute("Name");
  // NumberOutOfRange is [[noreturn]] with FATAL as its whole body, so FATAL does not return and
  // callers can use the name unchecked.
  if (!name) FATAL("%s: %s without Name", m_szFileName.GetText(), element->Value());
  return name;
}

void CGameData::CheckName(const char* fileName, const char* kind, const char* name, bool found) {
  // Static and given the file name, so it can check names outside a CGameData load.
  if (!found) FATAL("%s: no %s \"%s\"", fileName, kind, name ? name : kNoName);
}

void CGameData::NumberOutOfRange(const CStr& entry, const char* attribute, const char* text) const {
  FATAL("%s: %s: %s \"%s\" out of range", m_szFileName.GetText(), entry.GetText(), attribute, text);
}

// Read as content numbers are read (text that is no number is 0); what isn't finite or lies
// outside 0..highest is fatal.
float CGameData::Number(const TiXmlElement* element, const CStr& entry, const char* attribute, float absent,
                        float highest) const {
  const float value = Kestrom::FloatAttribute(element, attribute, absent);
  // The negated test also catches NaN, which fails both comparisons. For example, a Time of -1 or
  // NaN is fatal, while an absent Time reads as absent and passes.
  if (!(value >= 0.0f && value <= highest)) NumberOutOfRange(entry, attribute, element->Attribute(attribute));
  return value;
}

float CGameData::Price(const TiXmlElement* element, const CStr& entry, const char* attribute) const {
  // Prices stop at kHighestPrice, and an absent price is 0.
  return Number(element, entry, attribute, 0.0f, kHighestPrice);
}

// A whole number that doesn't fit 32 bits is fatal rather than wrapped.
int32_t CGameData::Integer(const TiXmlElement* element, const CStr& entry, const char* attribute,
                           int32_t absent) const {
  const char* text = element->Attribute(attribute);
  if (!text) return absent;
  // strtoll reads 64 bits, so 3000000000 is caught here instead of wrapping to a negative int32.
  // Text too large even for long long saturates and is caught too, and text with no digits reads
  // as 0.
  const long long value = strtoll(text, nullptr, 10);
  if (value < INT32_MIN || value > INT32_MAX) NumberOutOfRange(entry, attribute, text);
  return int32_t(value);
}

// Both halves finite.
SFloatPair CGameData::Pair(const TiXmlElement* element, const CStr& entry, const char* attribute,
                           SFloatPair absent) const {
  const char* text = element->Attribute(attribute);
  if (!text) return absent;
  const SFloatPair pair = ParseFloatPair(text);
  // A missing half is already 0 from ParseFloatPair; only infinite or NaN halves are rejected.
  if (!std::isfinite(pair.x) || !std::isfinite(pair.y)) NumberOutOfRange(entry, attribute, text);
  return pair;
}

int32_t CGameData::RequiredDeviceId(const char* name) const {
  const int32_t id = GetDeviceId(name);
  CheckName(m_szFileName.GetText(), "device", name, id >= 0);
  return id;
}

// Foods are known from the element after theirs on: a result must come before its producer.
int32_t CGameData::RequiredFoodId(const char* name) const {
  const int32_t id = GetFoodId(name);
  if (id < 0) FATAL("%s: no food \"%s\" defined before it is used", m_szFileName.GetText(), name ? name : kNoName);
  return id;
}

Kestrom::CResourceLayout2D* CGameData::LayoutAttribute(const TiXmlElement* element) const {
  const char* name = element->Attribute("Layout");
  // A missing attribute and the literal "(null)" both mean no layout and skip the check.
  if (!name || strcmp(name, kNoName) == 0) return nullptr;
  const Kestrom::CResourceManager* manager = Kestrom::CResourceManager::Get();
  // With no resource manager the layout counts as not found, which is fatal.
  Kestrom::CResourceLayout2D* layout = manager ? Kestrom::GetLayout2DResource(manager, name) : nullptr;
  CheckName(m_szFileName.GetText(), "layout", name, layout != nullptr);
  return layout;
}

int32_t CGameData::SoundAttribute(const TiXmlElement* element, const char* attribute) const {
  const char* name = element->Attribute(attribute);
  // No attribute means kNoSound, while a named sound that FindEffectSoundId does not know is
  // fatal.
  if (!name) return kNoSound;
  const int32_t id = FindEffectSoundId(name);
  CheckName(m_szFileName.GetText(), "sound", name, id >= 0);
  return id;
}

int32_t CGameData::GetDeviceId(const char* name) const {
  const SDeviceDef* device = m_DeviceMap.FindValue(name);
  return device ? device->m_nId : -1;
}

int32_t CGameData::GetFoodId(const char* name) const { return IdIn(m_FoodMap, name); }
int32_t CGameData::GetDishId(const char* name) const { return IdIn(m_DishMap, name); }
int32_t CGameData::GetCustomerId(const char* name) const { return IdIn(m_CustomerMap, name); }

const SFoodDef* CGameData::GetFoodDef(int32_t foodId) const { return DefIn(m_aFoods, foodId); }
const SDishDef* CGameData::GetDishDef(int32_t dishId) const { return DefIn(m_aDishes, dishId); }
const SCustomerDef* CGameData::GetCustomerDef(int32_t customerId) const { return DefIn(m_aCustomers, customerId); }

const SStageEntry* CGameData::GetStage(int32_t foodId, int32_t deviceId) const {
  const SFoodDef* food = GetFoodDef(foodId);
  if (!food) return nullptr;
  // Linear search; if a food has several stages for one device, the first wins.
  for (const SStageEntry& stage : food->m_aStages) {
    if (stage.m_nDeviceId == deviceId) return &stage;
  }
  return nullptr;
}

void CGameData::MatchDishes(const std::vector<int32_t>& foodIds, std::vector<SDishMatch>& out) const {
  // out is appended to, not cleared. The copy is sorted so the caller's order does not matter: a
  // plate {bun, patty} against {bun, patty, lettuce} is incomplete, against {patty, bun} complete,
  // and against {bun} not a match.
  std::vector<int32_t> items = foodIds;
  std::sort(items.begin(), items.end());
  std::vector<int32_t> recipe;
  for (const auto& dish : m_aDishes) {
    recipe.clear();
    for (const SRecipeEntry& entry : dish->m_aRecipe) recipe.push_back(entry.m_nFoodId);
    std::sort(recipe.begin(), recipe.end());
    // Containment plus equal length means equal multisets, which is what complete means.
    if (IsContained(items, recipe)) out.push_back({dish->m_nId, items.size() == recipe.size()});
  }
}

const uint8_t* CGameData::GetHairColour(int32_t index) {
  return index >= 0 && index < kHairColourCount ? kHairColours[index] : nullptr;
}

}  // namespace Pannato
