/*
 * Reads one environment's XML file, and one of its levels, into owned slots, spawners, devices,
 * customers and upgrade props. Later it shows the upgrade looks that the player's saved levels
 * choose. Load clears the previous level first, then reads the sections in a fixed order:
 * containers come before the devices that find them by name, spawners before the level's list of
 * them, and customers last, because their times add up to the day length. m_pRoot and
 * m_pLevelElement point into a document that lives only inside Load, so each section reader works
 * only during Load. ApplyUpgrades, Clear and the lookups then act on the loaded objects, and
 * Unload deletes them in an order that lets items return to the spawners' pools.
 */
#include "Src/Game/PN_LevelData.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "Framework/Resources/ResourceTypes/ksAttributeNumbers.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceEffect.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SoundIds.h"
#include "Src/Game/PN_XmlElements.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_Sprite3dWText.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

using Kestrom::CResourceLayout2D;
using Kestrom::SLayoutObject;

namespace {

// Bucket count for the spawner and container name maps built in the constructor.
const uint32_t kMapBuckets = 32;
// Environments count from 0 in code and from 1 in file names: environment 0 reads
// Environment1.xml.
const char kFileFormat[] = "App/Configs/Environment%d.xml";
// Every customer's bubble node shows this layout, and it must exist.
const char kRequestBubbles[] = "HUD_RequestBubbles";
// A customer arrives this long before its delays have passed.
const float kArrivalLead = 1.5f;
// A money slot holding less than this counts as emptied, so a place whose coins have not been
// collected is not given to a new customer.
const float kMoneyCollected = 0.01f;

// Foods whose request icon is drawn smaller than the food's own picture.
const float kWaterLevel3Factor = 0.6f;
// Water is shrunk only at this upgrade level, while ice tea is shrunk at every level.
const int32_t kWaterSmallLevel = 3;
const float kIceTeaFactor = 0.8f;

// The children of every section of that name (a section may appear more than once).
template <typename TRead>
void ForEachInSections(const TiXmlElement* root, const char* section, const char* name, TRead read) {
  // Sections of the same name are read in document order, so indices that build up across them
  // (upgrade places, slot pairs) follow the file's order.
  for (const TiXmlElement* element = root->FirstChildElement(section); element;
       element = element->NextSiblingElement(section)) {
    ForEachChild(element, name, read);
  }
}

// Emptying the vector after deleting keeps a second Unload from deleting the same objects again.
template <typename T>
void DeleteAll(std::vector<T*>& items) {
  for (T* item : items) delete item;
  items.clear();
}

// A missing attribute reads as "", so name lookups and messages always get a string.
const char* Text(const TiXmlElement* element, const char* attribute) {
  const char* text = element->Attribute(attribute);
  return text ? text : "";
}

// Each node gets its own material instance.
Kestrom::C2DMaterial* NewMaterial() { return new Kestrom::C2DMaterial("2dmat"); }

CSpriteLayoutObj* NewObjectNode(const char* name, SLayoutObject* object) {
  auto* node = new CSpriteLayoutObj(name, object);
  node->SetMaterial(NewMaterial());
  return node;
}

// A slot's node has the rectangle of its object, of whatever kind, and its texture.
template <typename TNode = Kestrom::CSprite3DNode>
TNode* NewSlotNode(const char* name, const SLayoutObject& object) {
  auto* node = new TNode(name);
  node->SetMaterial(NewMaterial());
  // The node takes the object's x and y, and its size is set to the object's width and height.
  node->m_nRenderMethod = Kestrom::CSprite3DNode::RENDER_OWN_AXES;
  node->SetPosition({object.m_fX, object.m_fY, 0.0f, 0.0f});
  node->GetSpriteData().SetTexture(object.m_pTexture);
  node->GetSpriteData().SetSize(object.m_fWidth, object.m_fHeight);
  return node;
}

// A slot node captioned in the font "system" (none without it).
CSprite3dWText* NewTextSprite(const char* name, const SLayoutObject& object, const Kestrom::CResourceManager* manager) {
  auto* node = NewSlotNode<CSprite3dWText>(name, object);
  // The text node keeps the object's size in its own fields as well as in its sprite data.
  node->m_fWidth = object.m_fWidth;
  node->m_fHeight = object.m_fHeight;
  Kestrom::CResourceFont* font = Kestrom::GetFontResource(manager, "system");
  // Without a "system" font resource the node has no font.
  node->m_pFont = font ? font->GetFont() : nullptr;
  return node;
}

// The layout's node showing only the named object (every object when none is named).
void ShowLook(CLayout3DNode& node, CResourceLayout2D* layout, const SLayoutObject* object) {
  // The layout is set before the objects are hidden, so an object index counts against this
  // layout's objects.
  node.SetLayout(layout);
  if (!object) return;
  node.HideAllObjects();
  // A negative index wraps to a large unsigned value and fails this test, just like one past the
  // end, so the node then shows nothing.
  if (uint32_t(object->m_nIndex) < node.GetObjectCount()) node.SetObjectVisible(uint32_t(object->m_nIndex), true);
}

}  // namespace

// The name maps are sized here; the lists and pointers start empty until Load fills them.
CLevelData::CLevelData(Kestrom::CSceneManager* scene, Kestrom::CResourceManager* resources)
    : m_pScene(scene), m_pResources(resources), m_SpawnersByName(kMapBuckets), m_ContainersByName(kMapBuckets) {}

// Destroying the object frees everything the last Load created.
CLevelData::~CLevelData() { Unload(); }

// A level is read against the catalogue and its foods and dishes: it has no meaning without one.
const CGameData& CLevelData::GameData() const {
  const CGameData* data = CContext::Lent(&CContext::m_pGameData);
  // Without a catalogue no food, dish, device or customer name can be resolved, so this stops the
  // game.
  if (!data) FATAL("level: no game data to read the kitchen with");
  return *data;
}

void CLevelData::Load(int32_t environment, int32_t level) {
  // Unload first, so that loading twice deletes the earlier objects and the name maps hold no
  // stale names.
  Unload();
  m_nEnvironment = environment;
  m_nLevel = level;
  m_szFileName = CStr::Format(kFileFormat, environment + 1);
  TiXmlDocument document;
  // The root belongs to the local document, which is why it and the level element are set to null
  // before Load returns.
  m_pRoot = Kestrom::LoadXmlDocument(document, m_szFileName.GetText());
  m_pTableLayout = RequiredLayout(m_pRoot->Attribute("Layout"));
  m_pUpgradesLayout = RequiredLayout(m_pRoot->Attribute("UpgradesLayout"));
  m_pUpgradeMenuLayout = RequiredLayout(m_pRoot->Attribute("UpgradeMenu"));
  // The level element has to be chosen before the money goal is read from it.
  SelectLevel(m_pRoot, level);
  // The money goal must be above 0, because the day's progress divides by it.
  m_fMinimumMoneyToWin = RequiredTime(m_pLevelElement, "MinimumMoneyToWin", false);
  LoadTrash();
  // Containers come before devices, because LoadFoodTransformators links devices to containers by
  // name.
  LoadContainers();
  LoadCustomerAndMoneySlots();
  LoadIngredientSpawners();
  LoadDishSlots();
  LoadFoodTransformators();
  LoadUpgrades();
  // Customers are read last, so their delays sum into the day length only after everything else is
  // in place.
  LoadSequence();
  m_pRoot = nullptr;
  m_pLevelElement = nullptr;
  m_bLoaded = 1;
}

void CLevelData::SelectLevel(const TiXmlElement* root, int32_t level) {
  // Stepping forward from the first Level: level 2 lands on the third Level element. A negative
  // level skips the loop but is still fatal below, as is a missing Levels section or a level past
  // the last one.
  const TiXmlElement* levels = root->FirstChildElement("Levels");
  m_pLevelElement = levels ? levels->FirstChildElement("Level") : nullptr;
  for (int32_t i = 0; i < level && m_pLevelElement; ++i) m_pLevelElement = m_pLevelElement->NextSiblingElement("Level");
  if (level < 0 || !m_pLevelElement) FATAL("%s: no level %d", m_szFileName.GetText(), level);
}

void CLevelData::PlaceSlot(CSlot& slot, const TiXmlElement* element, const char* object) const {
  // The slot's layout comes from the element's own Layout attribute. The place uses only the
  // object's x and y, and the hit box priority defaults to 0.
  slot.m_pLayout = RequiredLayout(element->Attribute("Layout"));
  const SLayoutObject* place = RequiredObject(element, object);
  slot.m_vPlace = {place->m_fX, place->m_fY, 0.0f, 0.0f};
  slot.m_nHitBoxPriority = Kestrom::IntAttribute(element, "HitBoxPriority", 0);
}

void CLevelData::LoadTrash() {
  // The trash is optional; without a Trash element m_pTrash stays null.
  const TiXmlElement* element = m_pRoot->FirstChildElement("Trash");
  if (!element) return;
  m_pTrash = new CTrashSlot(m_pScene);
  PlaceSlot(*m_pTrash, element, "Object");
  m_pTrash->SetNode(NewSlotNode("trash node", *RequiredObject(element, "Object")), "Game");
}

void CLevelData::LoadContainers() {
  ForEachInSections(m_pRoot, "Containers", "Container", [this](const TiXmlElement* element) {
    // Each container is added to the owning list before its names and objects are checked.
    auto* container = new CContainer(m_pScene);
    m_aContainers.push_back(container);
    PlaceSlot(*container, element, "Object");
    container->SetNode(NewSlotNode("container sprite", *RequiredObject(element, "Object")), "Game");
    ForEachChild(element, "Accepts", [this, container](const TiXmlElement* accepts) {
      container->m_aAccepts.push_back(RequiredFood(accepts, "Ingredient"));
    });
    const char* name = element->Attribute("Name");
    // An unnamed container is kept but no device can link to it; two containers with the same name
    // are fatal.
    if (!name) return;
    if (m_ContainersByName.FindValue(name)) FATAL("%s: two containers \"%s\"", m_szFileName.GetText(), name);
    m_ContainersByName.Insert(name, container);
  });
}

// Money slot i belongs to customer place i.
void CLevelData::LoadCustomerAndMoneySlots() {
  ForEachInSections(m_pRoot, "CustomerSlots", "CustomerSlot", [this](const TiXmlElement* element) {
    auto* slot = new CCustomerSlot(m_pScene);
    m_aCustomerSlots.push_back(slot);
    PlaceSlot(*slot, element, "Object");
    slot->SetNode(NewSlotNode("CustomerSlotNode", *RequiredObject(element, "Object")), "Game");
  });
  ForEachInSections(m_pRoot, "MoneySlots", "MoneySlot", [this](const TiXmlElement* element) {
    auto* slot = new CMoneySlot(m_pScene);
    m_aMoneySlots.push_back(slot);
    PlaceSlot(*slot, element, "Object");
    // The slot's node uses the HitBox object, while the coin prop draws the Object.
    slot->SetNode(NewSlotNode("MoneySlotNode", *RequiredObject(element, "HitBox")), "Game");
    slot->SetCoinNode(NewObjectNode("MoneySlotProp", RequiredObject(element, "Object")), "Game");
  });
  // Slots pair by position, so the two counts must match: 4 customer slots need exactly 4 money
  // slots.
  if (m_aMoneySlots.size() != m_aCustomerSlots.size()) {
    FATAL("%s: %zu money slots for %zu customer slots", m_szFileName.GetText(), m_aMoneySlots.size(),
          m_aCustomerSlots.size());
  }
  for (size_t i = 0; i < m_aCustomerSlots.size(); ++i) m_aCustomerSlots[i]->m_pMoneySlot = m_aMoneySlots[i];
}

void CLevelData::LoadIngredientSpawners() {
  ForEachInSections(m_pRoot, "IngredientSpawners", "IngredientSpawner", [this](const TiXmlElement* element) {
    // A missing Name reads as "", so a second unnamed spawner is fatal as a duplicate.
    const char* name = Text(element, "Name");
    if (m_SpawnersByName.FindValue(name)) FATAL("%s: two spawners \"%s\"", m_szFileName.GetText(), name);
    const int32_t food = RequiredFood(element, "IngredientName");
    // A PoolSize that is missing or 0 falls back to the default; a negative value or one above
    // kMaxPoolSize is fatal.
    int32_t poolSize = Kestrom::IntAttribute(element, "PoolSize", 0);
    if (poolSize < 0 || poolSize > kMaxPoolSize)
      FATAL("%s: PoolSize %d of \"%s\"", m_szFileName.GetText(), poolSize, name);
    if (poolSize == 0) poolSize = CIngredientSlot::kDefaultPoolSize;
    auto* spawner = new CIngredientSlot(m_pScene, name, poolSize, food, FoodObject(food));
    m_aSpawners.push_back(spawner);
    m_SpawnersByName.Insert(name, spawner);
    // UserControlled and AllowDrag are on unless the value is exactly "False". StaysInHand needs
    // exactly "yes" and AutoPlace exactly "True" to turn on.
    spawner->m_bUserControlled = !Kestrom::AttributeIs(element, "UserControlled", "False");
    spawner->m_bStaysInHand = Kestrom::AttributeIs(element, "StaysInHand", "yes");
    spawner->m_bAutoPlace = Kestrom::AttributeIs(element, "AutoPlace", "True");
    spawner->m_bAllowDrag = !Kestrom::AttributeIs(element, "AllowDrag", "False");
    PlaceSlot(*spawner, element, "Object");
    spawner->SetNode(NewTextSprite("IngredientSlot", *RequiredObject(element, "Object"), m_pResources), "Game");
    // Counts the Upgrade elements under AssociatedProps in order: every Prop of the n-th Upgrade
    // is added for level n, resolved in the spawner's layout, which PlaceSlot has just set.
    int32_t upgrade = 0;
    ForEachChild(element->FirstChildElement("AssociatedProps"), "Upgrade", [&](const TiXmlElement* look) {
      ForEachChild(look, "Prop", [&](const TiXmlElement* prop) {
        spawner->AddProp(NewObjectNode("ingrspawner prop", RequiredObject(spawner->m_pLayout, prop, "Object")),
                         upgrade);
      });
      ++upgrade;
    });
  });
  // Runs after every spawner is named, because the level's list picks spawners by name.
  LoadLevelSpawners();
}

// A name the kitchen lacks is only reported: the level plays without that spawner.
void CLevelData::LoadLevelSpawners() {
  ForEachChild(m_pLevelElement->FirstChildElement("IngredientSpawnersForLevel"), "IngredientSpawner",
               [this](const TiXmlElement* element) {
                 const char* name = Text(element, "Name");
                 CIngredientSlot* spawner = m_SpawnersByName.FindValue(name);
                 if (!spawner) {
                   REPORT("%s: level %d: no spawner \"%s\"", m_szFileName.GetText(), m_nLevel, name);
                   return;
                 }
                 m_aLevelSpawners.push_back(spawner);
                 // A level spawner first shows its level 0 props; ApplySpawnerUpgrade later
                 // switches to the player's level.
                 spawner->ShowPropsOfLevel(0);
               });
}

void CLevelData::LoadDishSlots() {
  ForEachInSections(m_pRoot, "DishSlots", "DishSlot", [this](const TiXmlElement* element) {
    // Dish slots put their node in the "Ingredients" group, not "Game". A separate
    // HitBoxForIngredient object is stored for ingredients.
    auto* slot = new CDishSlot(m_pScene);
    m_aDishSlots.push_back(slot);
    PlaceSlot(*slot, element, "Object");
    slot->m_pIngredientHitBox = RequiredObject(element, "HitBoxForIngredient");
    slot->SetNode(NewSlotNode("DishSlot", *RequiredObject(element, "HitBox")), "Ingredients");
    ForEachChild(element, "Accepts", [this, slot](const TiXmlElement* accepts) {
      slot->m_aAccepts.push_back(RequiredFood(accepts, "Name"));
    });
    // The dish is placed only after the slot has its layout and place.
    slot->GetDish().PlaceOnSlot();
  });
}

void CLevelData::LoadFoodTransformators() {
  ForEachInSections(m_pRoot, "FoodTransformators", "Transformator", [this](const TiXmlElement* element) {
    auto* device = new CFoodTransformator(m_pScene);
    m_aDevices.push_back(device);
    const char* name = element->Attribute("Name");
    // A missing Name is looked up as "" and then reported by CheckName as a device that cannot be
    // found.
    device->m_nDeviceId = GameData().GetDeviceId(name ? name : "");
    CGameData::CheckName(m_szFileName.GetText(), "device", name, device->m_nDeviceId >= 0);
    device->m_szName = name;
    PlaceSlot(*device, element, "Object");
    device->SetNode(NewTextSprite("Dish", *RequiredObject(element, "HitBox"), m_pResources), "Game");
    device->m_bEffectDiffAlpha = Kestrom::AttributeIs(element, "EffectDiffAlpha", "True");
    device->m_nLoopSound = SoundAttribute(element, "Sound");
    device->m_nCompleteSound = SoundAttribute(element, "SoundComplete");
    device->m_bAllowTake = !Kestrom::AttributeIs(element, "AllowTake", "False");
    if (const char* effectName = element->Attribute("Effect")) {
      // An Effect that names no effect resource is reported before an instance set is created from
      // it.
      auto* effect = static_cast<Kestrom::CResourceEffect*>(m_pResources->GetResource("Effect", effectName));
      CGameData::CheckName(m_szFileName.GetText(), "effect", effectName, effect != nullptr);
      device->m_pEffect = Kestrom::CreateEffectInstanceSet(effect);
      device->m_pEffect->Kill();  // it runs while the device cooks
    }
    // The containers are linked unless SpawnLocationCount is negative; since a missing attribute
    // reads 0, they are linked by default.
    if (Kestrom::IntAttribute(element, "SpawnLocationCount", 0) >= 0) {
      ForEachChild(element, "Container", [this, device](const TiXmlElement* link) {
        // Container names are resolved in the map LoadContainers filled, so a device can only link
        // containers read earlier.
        CContainer* container = m_ContainersByName.FindValue(Text(link, "Name"));
        CGameData::CheckName(m_szFileName.GetText(), "container", link->Attribute("Name"), container != nullptr);
        device->m_aContainers.push_back(container);
      });
    }
    ForEachChild(element, "Accepts", [this, device](const TiXmlElement* accepts) {
      device->m_aAccepts.push_back(RequiredFood(accepts, "Name"));
    });
  });
}

void CLevelData::LoadUpgrades() {
  // The i-th Upgrade, in document order across all IngredientUpgrades sections, is upgrade place i
  // for ApplyIngredientUpgrades.
  ForEachInSections(m_pRoot, "IngredientUpgrades", "Upgrade", [this](const TiXmlElement* element) {
    SIngredientUpgrade& upgrade = m_aIngredientUpgrades.emplace_back();
    upgrade.m_nFoodId = RequiredFood(element, "Ingredient");
    ForEachChild(element, "UpgradedProp", [this, &upgrade](const TiXmlElement* prop) {
      CSpriteLayoutObj* node = NewObjectNode("upgraded prop", RequiredObject(prop, "Object"));
      // A prop without a Level attribute belongs to level 0.
      upgrade.m_aProps.push_back({Kestrom::IntAttribute(prop, "Level", 0), node});
      // A board on the wall, behind the customers walking past, as the room's pieces.
      AddHiddenNode(m_pScene, node, "Environment");
    });
  });
  // Each Prop is an environment upgrade place, numbered by its order. Within it, the Upgrade
  // elements are numbered by order too.
  ForEachInSections(m_pRoot, "EnvironmentUpgrades", "Prop", [this](const TiXmlElement* element) {
    SEnvironmentProp& prop = m_aEnvironmentProps.emplace_back();
    ForEachChild(element, "Upgrade", [this, &prop](const TiXmlElement* level) {
      SEnvironmentUpgrade& upgrade = prop.m_aUpgrades.emplace_back();
      upgrade.m_nLevel = Kestrom::IntAttribute(level, "Level", 0);
      // The cost is read as an int and stored as a float.
      upgrade.m_fUpgradeCost = float(Kestrom::IntAttribute(level, "UpgradeCost", 0));
      upgrade.m_fExitTimeAdded = Kestrom::FloatAttribute(level, "ExitTimeAdded", 0.0f);
      upgrade.m_fTipTimeAdded = Kestrom::FloatAttribute(level, "TipTimeAdded", 0.0f);
      ForEachChild(level, "UpgradedProp", [this, &upgrade](const TiXmlElement* look) {
        CSpriteLayoutObj* node = NewObjectNode("environment prop", RequiredObject(look, "Object"));
        upgrade.m_aProps.push_back(node);
        AddHiddenNode(m_pScene, node, "Environment");
      });
    });
  });
}

// The day lasts every delay and the last customer's exit time as read; upgrades lengthen
// the customers' patience, not the day.
void CLevelData::LoadSequence() {
  // Reset here because LoadCustomer adds each delay into it as a running total.
  m_fDayLength = 0.0f;
  const TiXmlElement* sequence = m_pLevelElement->FirstChildElement("Sequence");
  // A level needs at least one customer, which also makes back() below valid.
  if (!sequence || !sequence->FirstChildElement("Customer")) {
    FATAL("%s: level %d has no customer", m_szFileName.GetText(), m_nLevel);
  }
  ForEachChild(sequence, "Customer", [this](const TiXmlElement* element) { LoadCustomer(element); });
  // Delays of 2 and 3 seconds with a last exit time of 20 give a day of 25 seconds.
  m_fDayLength += m_aCustomers.back()->m_fExitTime;
}

void CLevelData::LoadCustomer(const TiXmlElement* element) {
  auto* customer = new CCustomer(m_pScene);
  m_aCustomers.push_back(customer);
  const char* type = element->Attribute("Type");
  // An unknown or missing type finds no definition; CheckName reports it before def is used.
  const SCustomerDef* def = GameData().GetCustomerDef(GameData().GetCustomerId(type ? type : ""));
  CGameData::CheckName(m_szFileName.GetText(), "customer type", type, def != nullptr);
  // A customer type's layout is loaded when the first level that uses it is read.
  if (def->m_pLayout && !def->m_pLayout->IsLoaded()) def->m_pLayout->Load();
  customer->m_fDelay = RequiredTime(element, "Delay", true);
  customer->m_fTipTime = RequiredTime(element, "TipTime", true);
  customer->m_fExitTime = RequiredTime(element, "ExitTime", false);
  // The arrival time runs on the running total: with delays 2 and 3, the second customer arrives
  // at 5 - 1.5 = 3.5. A first delay of 0 gives -1.5.
  m_fDayLength += customer->m_fDelay;
  customer->m_fArrivalTime = m_fDayLength - kArrivalLead;
  CResourceLayout2D* bubbles = RequiredLayout(kRequestBubbles);
  auto* model = new CLayout3DNode("customer");
  model->SetMaterial(NewMaterial());
  model->SetLayout(def->m_pLayout);
  customer->SetModelNode(model);
  auto* bubble = new CLayout3DNode("request bubbles");
  bubble->SetMaterial(NewMaterial());
  bubble->SetLayout(bubbles);
  customer->SetBubbleNode(bubble);
  // Nodes are created only after both the model and the bubble node are set.
  customer->CreateNodes();
  ForEachChild(element, "Request", [this, customer](const TiXmlElement* request) { LoadRequest(request, *customer); });
  // Times are computed once all the customer's requests are read.
  customer->ComputeTimes(*this);
}

// A request names a dish, else a food. The customer holds it before the alternatives are
// checked, so that a fatal name leaves nothing unowned.
void CLevelData::LoadRequest(const TiXmlElement* element, CCustomer& customer) {
  const char* name = element->Attribute("Name");
  const int32_t dishId = GameData().GetDishId(name ? name : "");
  std::unique_ptr<CRequest> request;
  // A name that is both a dish and a food is taken as the dish.
  if (dishId >= 0) {
    request = std::make_unique<CRequest>(dishId, CRequest::kDish);
    request->m_pIcon = MakeDishIcon(dishId);
  } else {
    const int32_t foodId = GameData().GetFoodId(name ? name : "");
    CGameData::CheckName(m_szFileName.GetText(), "dish or food", name, foodId >= 0);
    request = std::make_unique<CRequest>(foodId, CRequest::kFood);
    const SFoodDef& food = *GameData().GetFoodDef(foodId);
    request->m_pIcon = MakeRequestIcon(food.m_pLayout, food.m_szObject.GetText(), food.m_vRequestScale);
  }
  // A reference is kept before ownership moves to the customer, so alternatives can still be added
  // to this request.
  CRequest& added = *request;
  customer.AddRequest(std::move(request));
  ForEachChild(element, "Alternative", [this, &added, &customer](const TiXmlElement* alternative) {
    // Alternatives are always dishes, each with its own icon on the customer.
    const int32_t id = RequiredDish(alternative);
    added.m_aAlternatives.push_back(id);
    customer.AddAlternativeIcon(MakeDishIcon(id));
  });
}

CLayout3DNode* CLevelData::MakeRequestIcon(CResourceLayout2D* layout, const char* object, SFloatPair scale) const {
  auto* node = new CLayout3DNode("request");
  node->SetMaterial(NewMaterial());
  Kestrom::CLayout2D* objects = layout ? layout->GetLayout() : nullptr;
  // A missing layout, object list or object name passes no object, so the icon shows all of the
  // layout's objects; dish icons always show the whole layout.
  ShowLook(*node, layout, object && objects ? objects->Find(object) : nullptr);
  node->m_fScaleX = scale.x;
  node->m_fScaleY = scale.y;
  return node;
}

CLayout3DNode* CLevelData::MakeDishIcon(int32_t dishId) const {
  const SDishDef& dish = *GameData().GetDishDef(dishId);
  return MakeRequestIcon(dish.m_pLayout, nullptr, dish.m_vRequestScale);
}

// A layout that is not loaded is loaded.
CResourceLayout2D* CLevelData::RequiredLayout(const char* name) const {
  // A null name finds no layout and is reported by CheckName.
  CResourceLayout2D* layout = name ? Kestrom::GetLayout2DResource(m_pResources, name) : nullptr;
  CGameData::CheckName(m_szFileName.GetText(), "layout", name, layout != nullptr);
  if (!layout->IsLoaded()) layout->Load();
  return layout;
}

SLayoutObject* CLevelData::RequiredObject(const TiXmlElement* element, const char* attribute) const {
  // Resolves the object in the layout named by the element's own Layout attribute.
  return RequiredObject(RequiredLayout(element->Attribute("Layout")), element, attribute);
}

SLayoutObject* CLevelData::RequiredObject(CResourceLayout2D* layout, const TiXmlElement* element,
                                          const char* attribute) const {
  const char* name = element->Attribute(attribute);
  // A missing attribute, or a layout without an object list, gives no object, which is then
  // reported.
  SLayoutObject* object = name && layout->GetLayout() ? layout->GetLayout()->Find(name) : nullptr;
  CGameData::CheckName(m_szFileName.GetText(), "object", name, object != nullptr);
  return object;
}

int32_t CLevelData::RequiredFood(const TiXmlElement* element, const char* attribute) const {
  const char* name = element->Attribute(attribute);
  const int32_t id = GameData().GetFoodId(name ? name : "");
  CGameData::CheckName(m_szFileName.GetText(), "food", name, id >= 0);
  return id;
}

int32_t CLevelData::RequiredDish(const TiXmlElement* element) const {
  // Dishes are always named by the Name attribute.
  const char* name = element->Attribute("Name");
  const int32_t id = GameData().GetDishId(name ? name : "");
  CGameData::CheckName(m_szFileName.GetText(), "dish", name, id >= 0);
  return id;
}

int32_t CLevelData::SoundAttribute(const TiXmlElement* element, const char* attribute) const {
  const char* name = element->Attribute(attribute);
  // A missing sound attribute means no sound (-1); a name that is present but unknown is reported.
  if (!name) return -1;
  const int32_t id = FindEffectSoundId(name);
  CGameData::CheckName(m_szFileName.GetText(), "sound", name, id >= 0);
  return id;
}

// Customers divide by their exit time and the day's progress by its goal, so those must be
// above 0; no time may run backwards.
float CLevelData::RequiredTime(const TiXmlElement* element, const char* attribute, bool zeroAllowed) const {
  // A missing attribute reads as 0: a missing Delay or TipTime is accepted, while a missing
  // ExitTime or MinimumMoneyToWin is fatal.
  const float value = Kestrom::FloatAttribute(element, attribute, 0.0f);
  if (!std::isfinite(value) || value < 0.0f || (!zeroAllowed && value <= 0.0f)) {
    FATAL("%s: %s \"%s\" out of range", m_szFileName.GetText(), attribute, Text(element, attribute));
  }
  return value;
}

int32_t CLevelData::FoodLevel(int32_t foodId) const {
  const CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  // Without a player every food level is -1, which the callers treat like level 0.
  return player ? player->GetFoodUpgradeLevel(m_nEnvironment, foodId) : -1;
}

int32_t CLevelData::IngredientPlaceLevel(int32_t place) const {
  const CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  // Places at or above kUpgradePlaceCount have no saved level and give -1.
  return player && place < kUpgradePlaceCount ? player->GetIngredientUpgradeLevel(m_nEnvironment, place) : -1;
}

int32_t CLevelData::EnvironmentPlaceLevel(int32_t place) const {
  const CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  return player && place < kUpgradePlaceCount ? player->GetEnvironmentUpgradeLevel(m_nEnvironment, place) : -1;
}

SLayoutObject* CLevelData::FoodObject(int32_t foodId) const {
  const SFoodDef* food = GameData().GetFoodDef(foodId);
  // Gives null when the food is unknown or its layout or object is missing.
  Kestrom::CLayout2D* layout = food && food->m_pLayout ? food->m_pLayout->GetLayout() : nullptr;
  return layout ? layout->Find(food->m_szObject.GetText()) : nullptr;
}

SLayoutObject* CLevelData::GetFoodUpgradeLook(int32_t foodId, int32_t level) const {
  const SFoodDef* food = GameData().GetFoodDef(foodId);
  // The level indexes the food's upgrade entries directly. Callers here ask only for levels above
  // 0 and use FoodObject otherwise.
  if (!food || level < 0 || size_t(level) >= food->m_aUpgrades.size()) return nullptr;
  const SUpgradeEntry& entry = food->m_aUpgrades[size_t(level)];
  Kestrom::CLayout2D* layout = entry.m_pLayout ? entry.m_pLayout->GetLayout() : nullptr;
  return layout ? layout->Find(entry.m_szObject.GetText()) : nullptr;
}

void CLevelData::ApplyUpgrades() {
  // Spawners and ingredient props go first, then request icons, then environment props. Each step
  // reads the player's levels afresh, so this can be run again after a purchase.
  ApplyIngredientUpgrades();
  ApplyUpgradeLooksToRequests();
  SelectEnvironmentUpgradeProps();
}

// A food's looks show on a level that makes it, whatever makes it (its crate, or a device from
// a button or a base); an entry past the seventh has no place, and so no level: none of its
// looks shows.
void CLevelData::ApplyIngredientUpgrades() {
  for (CIngredientSlot* spawner : m_aSpawners) ApplySpawnerUpgrade(*spawner);
  for (size_t i = 0; i < m_aIngredientUpgrades.size(); ++i) {
    const SIngredientUpgrade& upgrade = m_aIngredientUpgrades[i];
    // Props of foods this level cannot make are left as they are, which after Load means hidden.
    if (!MakesFood(upgrade.m_nFoodId)) continue;
    const int32_t level = IngredientPlaceLevel(int32_t(i));
    for (const SUpgradedProp& prop : upgrade.m_aProps)
      SetNodeShown(*prop.m_pNode, level >= 0 && prop.m_nLevel == level);
  }
}

// Only one look of a spawner's props draws: the one of its level (0 without a place), and
// only on a spawner of the level.
void CLevelData::ApplySpawnerUpgrade(CIngredientSlot& spawner) {
  const int32_t level = FoodLevel(spawner.GetFoodId());
  // Level 0, -1, or a level without an upgrade entry keeps the food's own picture.
  SLayoutObject* look = level > 0 ? GetFoodUpgradeLook(spawner.GetFoodId(), level) : nullptr;
  spawner.SetIcon(look ? look : FoodObject(spawner.GetFoodId()));
  const bool inLevel = std::find(m_aLevelSpawners.begin(), m_aLevelSpawners.end(), &spawner) != m_aLevelSpawners.end();
  // A spawner outside the level passes -1; a level of -1 inside the level becomes 0.
  spawner.ShowPropsOfLevel(inLevel ? std::max(level, 0) : -1);
}

// Icons are sized from the look's own size each time, so repeated passes don't compound.
void CLevelData::ApplyUpgradeLooksToRequests() {
  // Food names looked up once per pass, to pick the icon factors below.
  const int32_t water = GameData().GetFoodId("Water");
  const int32_t iceTea = GameData().GetFoodId("IceTea");
  for (CCustomer* customer : m_aCustomers) {
    for (const auto& request : customer->GetRequests()) {
      if (request->m_nKind != CRequest::kFood || !request->m_pIcon) continue;
      const int32_t foodId = request->m_nItemId;
      const SFoodDef& food = *GameData().GetFoodDef(foodId);
      const int32_t level = FoodLevel(foodId);
      CResourceLayout2D* layout = food.m_pLayout;
      SLayoutObject* look = FoodObject(foodId);
      if (SLayoutObject* upgraded = level > 0 ? GetFoodUpgradeLook(foodId, level) : nullptr) {
        // An upgraded look comes with its upgrade entry's layout, so ShowLook finds its index in
        // the right layout.
        layout = food.m_aUpgrades[size_t(level)].m_pLayout;
        look = upgraded;
      }
      float factor = 1.0f;
      // With water at level 3 and a look 100 wide, the offset is (0.6 - 1) * 100 = -40. Ice tea at
      // any level gives (0.8 - 1) * 100 = -20.
      if (foodId == water && level == kWaterSmallLevel) factor = kWaterLevel3Factor;
      if (foodId == iceTea) factor = kIceTeaFactor;
      CLayout3DNode& icon = *request->m_pIcon;
      ShowLook(icon, layout, look);
      // Without a look the offsets are 0, so the icon is drawn at the layout's own size.
      icon.m_fSizeOffsetX = look ? (factor - 1.0f) * look->m_fWidth : 0.0f;
      icon.m_fSizeOffsetY = look ? (factor - 1.0f) * look->m_fHeight : 0.0f;
    }
  }
}

// The level an environment Upgrade element gives is not what chooses it: its position is.
void CLevelData::SelectEnvironmentUpgradeProps() {
  for (size_t i = 0; i < m_aEnvironmentProps.size(); ++i) {
    // Place 1 at level 2 shows only the props of its third Upgrade; with -1 it shows none.
    const int32_t level = EnvironmentPlaceLevel(int32_t(i));
    const std::vector<SEnvironmentUpgrade>& upgrades = m_aEnvironmentProps[i].m_aUpgrades;
    for (size_t u = 0; u < upgrades.size(); ++u) {
      for (CSpriteLayoutObj* node : upgrades[u].m_aProps) SetNodeShown(*node, int32_t(u) == level);
    }
  }
}

void CLevelData::SetItemIcon(CIngredient& item, int32_t foodId) const {
  item.m_nFoodId = foodId;
  const int32_t level = FoodLevel(foodId);
  SLayoutObject* look = level > 0 ? GetFoodUpgradeLook(foodId, level) : nullptr;
  if (!look) look = FoodObject(foodId);
  // Without any look, the item keeps its current texture while its food id still changes.
  if (look) item.m_pNode->GetSpriteData().SetTexture(look->m_pTexture);
}

CCustomerSlot* CLevelData::GetRandomFreeCustomerSlot() const {
  std::vector<CCustomerSlot*> free;
  for (CCustomerSlot* slot : m_aCustomerSlots) {
    // A place is free only when it has no customer and its coins have been collected.
    if (!slot->m_pCustomer && slot->m_pMoneySlot->m_fMoney < kMoneyCollected) free.push_back(slot);
  }
  if (free.empty()) return nullptr;
  // A single free place is returned without drawing a random number.
  if (free.size() == 1) return free.front();
  return free[size_t(RandInt()) % free.size()];
}

CIngredientSlot* CLevelData::FindSlotByFood(int32_t foodId) const {
  // Only the level's spawners are searched, and the first match wins.
  for (CIngredientSlot* spawner : m_aLevelSpawners) {
    if (spawner->GetFoodId() == foodId) return spawner;
  }
  return nullptr;
}

bool CLevelData::MakesFood(int32_t foodId) const {
  std::vector<int32_t> made;
  for (const CIngredientSlot* spawner : m_aLevelSpawners) made.push_back(spawner->GetFoodId());
  // The list grows while it is walked, by what the devices make of it.
  for (size_t i = 0; i < made.size(); ++i) {
    if (made[i] == foodId) return true;
    for (const CFoodTransformator* device : m_aDevices) {
      const SStageEntry* stage = device->Accepts(made[i]) ? GameData().GetStage(made[i], device->m_nDeviceId) : nullptr;
      if (stage && std::find(made.begin(), made.end(), stage->m_nResultId) == made.end())
        made.push_back(stage->m_nResultId);
    }
  }
  return false;
}

void CLevelData::Clear() {
  // Resets the loaded level for a new day without reading the file again. Customers are reset and
  // coffee buttons set up again before items are freed from containers and dishes, and devices are
  // reset last.
  for (CCustomer* customer : m_aCustomers) customer->Reset();
  for (CIngredientSlot* spawner : m_aSpawners) spawner->SetupCoffeeButtons(m_nEnvironment, GameData(), m_aDevices);
  ReleaseContainerItems();
  ReleaseDishSlotDishes();
  ResetCookingDevices();
}

void CLevelData::ReleaseContainerItems() {
  for (CContainer* container : m_aContainers) container->ReleaseItem();
}

void CLevelData::ReleaseDishSlotDishes() {
  for (CDishSlot* slot : m_aDishSlots) slot->GetDish().Release();
}

void CLevelData::ResetCookingDevices() {
  for (CFoodTransformator* device : m_aDevices) device->Reset();
}

// The foods' and dishes' layouts are the catalogue's, read for the whole game.
void CLevelData::UnloadResources() {
  // Only the three environment layouts are unloaded, and only those that are loaded.
  for (CResourceLayout2D* layout : {m_pTableLayout, m_pUpgradesLayout, m_pUpgradeMenuLayout}) {
    if (layout && layout->IsLoaded()) layout->Unload();
  }
}

void CLevelData::Unload() {
  DeleteAll(m_aCustomers);
  // The maps and the level list hold pointers to objects deleted below, so they are emptied first.
  m_SpawnersByName.Clear();
  m_ContainersByName.Clear();
  m_aLevelSpawners.clear();
  // Devices and containers release their items into the spawners' pools, so they go first.
  DeleteAll(m_aDevices);
  DeleteAll(m_aContainers);
  DeleteAll(m_aDishSlots);
  DeleteAll(m_aSpawners);
  DeleteAll(m_aCustomerSlots);
  DeleteAll(m_aMoneySlots);
  // Deleting a null trash pointer is allowed, so a level without a trash needs no check.
  delete m_pTrash;
  m_pTrash = nullptr;
  // Upgrade nodes were added to the scene, so they are released through it rather than deleted
  // here.
  ReleaseUpgradeNodes();
  m_fDayLength = 0.0f;
  m_fMinimumMoneyToWin = 0.0f;
  // -1 marks that no environment or level is loaded.
  m_nEnvironment = -1;
  m_nLevel = -1;
  m_bLoaded = 0;
}

void CLevelData::ReleaseUpgradeNodes() {
  // Every ingredient and environment upgrade node is handed back to the scene before the lists are
  // emptied, so none of them is left in the scene without its entry.
  for (const SIngredientUpgrade& upgrade : m_aIngredientUpgrades) {
    for (const SUpgradedProp& prop : upgrade.m_aProps) ReleaseNode(m_pScene, prop.m_pNode);
  }
  for (const SEnvironmentProp& prop : m_aEnvironmentProps) {
    for (const SEnvironmentUpgrade& upgrade : prop.m_aUpgrades) {
      for (CSpriteLayoutObj* node : upgrade.m_aProps) ReleaseNode(m_pScene, node);
    }
  }
  m_aIngredientUpgrades.clear();
  m_aEnvironmentProps.clear();
}

float CLevelData::GetEnvironmentUpgradeCost(int32_t upgrade, int32_t level) const {
  const SEnvironmentUpgrade* entry = GetEnvironmentUpgrade(upgrade, level);
  // Gives a cost of 0 when there is no such place or level.
  return entry ? entry->m_fUpgradeCost : 0.0f;
}

const SEnvironmentUpgrade* CLevelData::GetEnvironmentUpgrade(int32_t place, int32_t level) const {
  if (place < 0 || size_t(place) >= m_aEnvironmentProps.size()) return nullptr;
  const std::vector<SEnvironmentUpgrade>& upgrades = m_aEnvironmentProps[size_t(place)].m_aUpgrades;
  // The level is an index into the place's Upgrade elements, as in SelectEnvironmentUpgradeProps,
  // not their Level attribute.
  return level >= 0 && size_t(level) < upgrades.size() ? &upgrades[size_t(level)] : nullptr;
}

}  // namespace Pannato
