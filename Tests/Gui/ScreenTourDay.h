#pragma once

// The screen tour's stops over what a player meets in a whole day: a kitchen in full swing,
// the day lost and its shop, the pause menu's screens, the profiles of three cooks, progress
// part-way through the game (the achievements at both ends of their list), the tutorial's later lessons and the loading
// screen as the loading thread draws it. Where a player's way there is long, the state is set directly.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Src/Game/PN_CustomerManager.h"
#include "Src/Game/PN_Dish.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_Request.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Tutorial.h"
#include "Tests/Gui/EffectLooks.h"
#include "Tests/Gui/FigureFits.h"
#include "Tests/Gui/ScreenTourSteps.h"
#include "Tests/Gui/ScrollLooks.h"

namespace {

// The customer of the day with the most requests, their alternatives counted after them.
inline size_t LargestOrder(const std::vector<Pannato::CCustomer*>& customers) {
  auto size = [](const Pannato::CCustomer* customer) {
    return std::make_pair(customer->GetRequests().size(), customer->GetAlternativeIcons().size());
  };
  size_t largest = 0;
  for (size_t i = 1; i < customers.size(); ++i) {
    if (size(customers[i]) > size(customers[largest])) largest = i;
  }
  return largest;
}

// A pooled item of the food: from its spawner, else from any spawner with one to spare,
// looking like that food (a cooked food has no spawner).
inline Pannato::CIngredient* TakeFood(const Pannato::CLevelData& level, int32_t food) {
  if (Pannato::CIngredientSlot* spawner = level.FindSlotByFood(food)) return spawner->Take();
  for (Pannato::CIngredientSlot* spawner : level.GetSpawners()) {
    if (Pannato::CIngredient* item = spawner->Take()) {
      level.SetItemIcon(*item, food);
      return item;
    }
  }
  return nullptr;
}

// The foods of a whole recipe.
const size_t kWholeDish = SIZE_MAX;

// The plate holds the dish's first foods, in the order the recipe asks for them: all of them
// make the dish.
inline void PutOnPlate(const CGame& game, Pannato::CDishSlot& plate, int32_t dish, size_t foods) {
  const Pannato::SDishDef* def = game.GetGameData()->GetDishDef(dish);
  if (!def) return;
  std::vector<Pannato::SRecipeEntry> recipe = def->m_aRecipe;
  std::stable_sort(recipe.begin(), recipe.end(), [](const auto& a, const auto& b) { return a.m_nOrder < b.m_nOrder; });
  recipe.resize(std::min(foods, recipe.size()));
  for (const Pannato::SRecipeEntry& entry : recipe) {
    Pannato::CIngredient* item = TakeFood(*game.GetLevelData(), entry.m_nFoodId);
    if (item && !plate.GetDish().AddIngredient(item)) item->Release();
  }
}

// The first dish the customers ask for.
inline int32_t AskedDish(const std::vector<Pannato::CCustomer*>& customers) {
  for (const Pannato::CCustomer* customer : customers) {
    for (const auto& request : customer->GetRequests()) {
      if (request->m_nKind == Pannato::CRequest::kDish) return request->m_nItemId;
    }
  }
  return -1;
}

// The stage of its cooking chain at which a food is burnt, and seconds past any chain's end.
const int32_t kBurntStage = 2;
const int kLongestCooking = 100;

inline bool IsBurnt(const CGame& game, const Pannato::CIngredient& food) {
  return game.GetGameData()->GetFoodDef(food.m_nFoodId)->m_nTransformationStage == kBurntStage;
}

// Each device cooks a food of a spawner it takes.
inline void CookOnDevices(const CGame& game) {
  const Pannato::CLevelData& level = *game.GetLevelData();
  for (Pannato::CFoodTransformator* device : level.GetDevices()) {
    for (Pannato::CIngredientSlot* spawner : level.GetSpawners()) {
      Pannato::CIngredient* item = device->m_pItem ? nullptr : spawner->Take();
      if (item && !device->Put(item)) item->Release();
    }
  }
}

// Whether the food, left on the device, comes to a burnt form (within a few stages).
const int kLongestChain = 8;
inline bool BurnsOn(const CGame& game, int32_t food, const Pannato::CFoodTransformator& device) {
  const Pannato::CGameData& data = *game.GetGameData();
  if (!device.Accepts(food)) return false;
  for (int step = 0; step < kLongestChain && food >= 0; ++step) {
    if (data.GetFoodDef(food)->m_nTransformationStage == kBurntStage) return true;
    const Pannato::SStageEntry* stage = data.GetStage(food, device.m_nDeviceId);
    if (!stage) return false;
    food = stage->m_nResultId;
  }
  return false;
}

// Whether each kitchen's spawners give a food that burns on one of its devices: the last
// kitchen's devices cook only foods without a burnt form (sturgeon, octopus, wine).
inline const bool kKitchenHasBurntFood[Pannato::kEnvironmentCount] = {true, true, true, true, false};

// The first device that can burn a food of the kitchen's spawners cooks one until it burns, in
// place of what it held; false when the kitchen has no such food.
inline bool BurnFood(const CGame& game) {
  const Pannato::CLevelData& level = *game.GetLevelData();
  for (Pannato::CFoodTransformator* device : level.GetDevices()) {
    for (Pannato::CIngredientSlot* spawner : level.GetSpawners()) {
      if (!BurnsOn(game, spawner->GetFoodId(), *device)) continue;
      Pannato::CIngredient* item = spawner->Take();
      if (!item) continue;
      device->Reset();
      if (!device->Put(item)) {
        item->Release();
        return false;
      }
      for (int second = 0; second < kLongestCooking && !IsBurnt(game, *device->m_pItem); ++second) device->Update(1.0f);
      return IsBurnt(game, *device->m_pItem);
    }
  }
  return false;
}

// The day in full swing: the day's customers at every counter place (the largest order
// among them), each at a mood of its own as its patience runs out, food on the devices (one
// burnt where the kitchen has a food that burns), a finished dish on a plate and a dish begun
// on the next.
class CFullSwing {
 public:
  explicit CFullSwing(CGame& game) : m_Game(game) {}

  // The next customers called to the counter, as many as it has places; the one with the
  // largest order of those still to come comes among them.
  void CallCustomers() const {
    Pannato::CLevelData& level = *m_Game.GetLevelData();
    const size_t places = level.GetCustomerSlots().size();
    const size_t next = m_Game.GetCustomerManager()->GetNextIndex();
    // The day's order of customers is changed where it stands, among those still to come.
    auto& customers = const_cast<std::vector<Pannato::CCustomer*>&>(level.GetCustomers());
    const std::vector<Pannato::CCustomer*> toCome(customers.begin() + long(std::min(next, customers.size())),
                                                  customers.end());
    const size_t largest = next + LargestOrder(toCome), last = next + places - 1;
    if (largest > last && largest < customers.size()) std::swap(customers[largest], customers[last]);
    for (size_t i = 0; i < places; ++i) m_Game.GetCustomerManager()->SpawnCustomer();
  }
  // Every customer called waits at the counter with its requests shown.
  bool CustomersWaiting() const {
    const auto& present = m_Game.GetCustomerManager()->GetPresentCustomers();
    return std::all_of(present.begin(), present.end(), [](const Pannato::CCustomer* customer) {
      return customer->m_nState == Pannato::CCustomer::kStateWaiting && customer->m_fBubbleProgress >= 1.0f;
    });
  }
  void SetMoodsAndFood() const {
    const auto& present = m_Game.GetCustomerManager()->GetPresentCustomers();
    // Patience used: happy below a third, idle below two thirds, angry beyond.
    static const float kPatienceUsed[] = {0.1f, 0.5f, 0.85f, 0.2f};
    for (size_t i = 0; i < present.size(); ++i)
      present[i]->m_fPatience = kPatienceUsed[i % 4] * present[i]->m_fEffectiveExitTime;
    CookOnDevices(m_Game);
    EXPECT_EQ(BurnFood(m_Game), kKitchenHasBurntFood[m_Game.GetEnvironment()])
        << "a burnt food in kitchen " << m_Game.GetEnvironment() + 1;
    const std::vector<Pannato::CDishSlot*>& plates = m_Game.GetLevelData()->GetDishSlots();
    const int32_t dish = AskedDish(present);
    if (!plates.empty()) PutOnPlate(m_Game, *plates[0], dish, kWholeDish);
    if (plates.size() > 1) PutOnPlate(m_Game, *plates[1], dish, 1);
  }

 private:
  CGame& m_Game;
};

// The day ends with its goal missed: the closing sign about to rest, over the kitchen, then
// the day's statistics.
inline void LoseDay(CTourSteps& looks, const std::string& name) {
  CGame& game = looks.m_Game;
  looks.m_Steps.push_back(CheckStep([&game] { EndDay(game); }));
  looks.m_Steps.push_back(UntilStep([&game] { return game.GetOpeningSign()->GetProgress() >= kSignAboutToRest; }));
  looks.Look(name + "-closing", {"HUD"});
  looks.GameState(CGame::GS_DAY_STATISTICS);
  Wait(looks.m_Steps, 30);
  looks.Look(name + "-failed", {"statistics"});
}

// The kitchen's money and upgrades as the shop shows them after a Refresh: every place at the
// level given, but the first ingredient place at its own.
inline void SetShopMoney(CGame& game, float money, int32_t level, int32_t firstLevel) {
  Pannato::SProfile& profile = *game.GetProfile();
  const int32_t environment = game.GetEnvironment();
  profile.m_afEnvironmentMoney[environment] = money;
  int32_t* row = profile.m_aUpgrades[environment];
  for (int32_t place = 0; place < Pannato::kUpgradePlaceCount; ++place) {
    row[Pannato::kUpgradeIngredientLevelWord + place] = level;
    row[Pannato::kUpgradeEnvironmentLevelWord + place] = level;
  }
  row[Pannato::kUpgradeIngredientLevelWord] = firstLevel;
  game.GetUpgradeMenu()->Refresh();
}

// The shop's tooltip, its rim included, covers none of the shop's buttons and labels shown.
inline void ExpectTooltipHidesNoItem(CGame& game) {
  const auto& shop = dynamic_cast<const Pannato::CUpgradeMenu&>(*game.GetUpgradeMenu());
  const Pannato::CTextBubble& tooltip = *shop.GetTooltip();
  const float halfWidth = tooltip.m_fWidth / 2 + kBubbleFillBeyond,
              halfHeight = tooltip.m_fHeight / 2 + kBubbleFillBeyond;
  const Pannato::CGuiScreen& screen = *shop.GetScreen();
  for (uint32_t i = 0; i < screen.GetItemCount(); ++i) {
    const Pannato::IGuiItem& item = *screen.GetItem(i);
    if (item.m_nKind == Pannato::IGuiItem::KIND_AREA || !item.IsVisible() || !item.m_pObject) continue;
    const Kestrom::SLayoutObject& object = *item.m_pObject;
    const bool covered = std::fabs(object.m_fX - tooltip.m_Position.x) < halfWidth + object.m_fWidth / 2 &&
                         std::fabs(object.m_fY - tooltip.m_Position.y) < halfHeight + object.m_fHeight / 2;
    EXPECT_FALSE(covered) << "the shop's tooltip hides " << object.m_szName.GetText();
  }
}

// The shop once the statistics are closed: at its largest figures (the money for the whole
// shop, every place at its dearest price but the first, bought to the top), a kitchen place's
// tooltip shown; then without money or upgrades.
inline void ShopStops(CTourSteps& looks, const std::string& name, const char* layout) {
  CGame& game = looks.m_Game;
  looks.Click("statistics", "root/buttons/ok");
  looks.GameState(CGame::GS_UPGRADE_SHOP);
  Wait(looks.m_Steps, 20);
  looks.m_Steps.push_back(CheckStep([&game] {
    SetShopMoney(game, WholeShopPrice(game), Pannato::CUpgradeMenu::kMaxLevel - 1, Pannato::CUpgradeMenu::kMaxLevel);
  }));
  looks.Click(layout, "root/Frame/env1/area");
  looks.m_Steps.push_back(UntilStep([&game] { return ShopTooltip(game)->m_fAlpha >= 1.0f; }));
  Wait(looks.m_Steps, 5);
  looks.Look(name + "-shop", {layout}, [&game] { return BubbleTexts("tooltip", ShopTooltip(game)); });
  looks.m_Steps.push_back(CheckStep([&game] { ExpectTooltipHidesNoItem(game); }));
  looks.m_Steps.push_back(CheckStep([&game, layout] { ExpectTooltipOnPanel(game, layout, "root/Frame/env1/area"); }));
  looks.m_Steps.push_back(CheckStep([&game] {
    game.GetUpgradeMenu()->StopTooltip();
    SetShopMoney(game, 0.0f, 0, 0);
  }));
  Wait(looks.m_Steps, 20);
  looks.Look(name + "-shop-no-money", {layout});
}

// An upgrade bought while the won day's celebration plays on: the burst of the bought star
// over the shop, under its tooltip; the celebration, played for the HUD, under the shop.
inline void PurchaseStop(CTourSteps& looks, const std::string& name, const char* layout) {
  CGame& game = looks.m_Game;
  looks.m_Steps.push_back(CheckStep([&game] {
    SetShopMoney(game, WholeShopPrice(game), 0, 0);
    game.GetEffectPlayer()->StartCelebration();
  }));
  looks.Click(layout, "root/Frame/ingredient1/button");
  Wait(looks.m_Steps, kStarBurstUnderWay);
  looks.m_Steps.push_back(CheckStep([&game, name, layout] {
    WriteScreenPicture(DrawProgramFrame(), name);
    EXPECT_EQ(game.GetProfile()->m_aUpgrades[game.GetEnvironment()][Pannato::kUpgradeIngredientLevelWord], 1)
        << name << ": nothing bought";
    ExpectCelebrationPlaying(name, game);
    const Pannato::CEffectPlayer& player = *game.GetEffectPlayer();
    const ShownSwitch burst = PlayerEffects(player, {Pannato::CUpgradeMenu::kStarEffect});
    const Kestrom::SLayoutObject* star = FindLoadedObject(layout, "root/Frame/ingredient1/StarWhite1");
    ASSERT_NE(star, nullptr) << name << ": no star for the bought upgrade";
    ExpectOverPiece(name, "the bought star's burst", burst, "GUI", AroundStarBurst(star->m_fX, star->m_fY));
    ExpectUnderWhatCoversPiece(name, "the bought star's burst", burst, "GUI");
    ExpectUnderWhatCoversPiece(name, "the won day's celebration", PlayerEffects(player, CelebrationBursts()), "HUD");
  }));
}

// The kitchen's last day, serving, with the largest orders: in full swing, then with its
// effects in full play and the pause menu over them, then lost, its shop after.
inline void BusyKitchenStops(CTourSteps& looks, int kitchen) {
  static const char* const kShops[] = {"Kitchen1Shop", "Kitchen2Shop", "Kitchen3Shop", "Kitchen4Shop", "Kitchen5Shop"};
  const std::string name = "4" + std::to_string(kitchen) + "-kitchen" + std::to_string(kitchen);
  CGame& game = looks.m_Game;
  const CFullSwing swing(game);
  looks.m_Steps.push_back(CheckStep([swing] { swing.CallCustomers(); }));
  looks.m_Steps.push_back(UntilStep([swing] { return swing.CustomersWaiting(); }));
  looks.m_Steps.push_back(CheckStep([swing] { swing.SetMoodsAndFood(); }));
  Wait(looks.m_Steps, 3);
  WithWholeDayCounted(
      looks, [&looks, &game, name] { looks.Look(name + "-busy", {"HUD"}, [&game] { return OrderBubbles(game); }); });
  EffectStops(looks, name);
  LoseDay(looks, name);
  ShopStops(looks, name, kShops[kitchen - 1]);
}

// A click on the layout's object, then a stop on what it opens.
inline void ClickThenLook(CTourSteps& looks, const char* layout, const char* object, const std::string& screen,
                          std::vector<const char*> layouts) {
  looks.Click(layout, object);
  Wait(looks.m_Steps, 5);
  looks.Look(screen, std::move(layouts));
}

// The pause menu's options and help, each opened from the pause menu; the help's list at its
// start, part-way and at its end.
inline void PauseScreenStops(CTourSteps& looks) {
  CGame& game = looks.m_Game;
  ClickThenLook(looks, "PauseMenu", "root/buttons/Options", "50-pause-options", {"Options"});
  Type(looks.m_Steps, SDL_SCANCODE_ESCAPE);
  looks.m_Steps.push_back(UntilStep([&game] { return !game.IsPaused(); }));
  Type(looks.m_Steps, SDL_SCANCODE_ESCAPE);
  looks.m_Steps.push_back(UntilStep([&game] { return game.IsPaused(); }));
  Wait(looks.m_Steps, 5);
  looks.Click("PauseMenu", "root/buttons/Help");
  Wait(looks.m_Steps, 5);
  ScrolledListStops(looks, kHelpList, "50-pause-help");
  looks.Click("Help", "root/Buttons/ok");
  Wait(looks.m_Steps, 5);
}

// A cook part-way through the second kitchen: day 8 reached, most days before it won, some
// with a star, some achievements earned and others under way; beside it two more cooks, one
// with a name of nine of the widest letters of each alphabet.
inline void WriteCooksUnderWaySave() {
  WriteFirstDayWonSave();
  Kestrom::CDataSaver& saver = *Kestrom::g_pSaveModule->GetDataSaver();
  auto& save = *static_cast<Pannato::SSaveData*>(saver.GetRecord());
  Pannato::SProfile& cook = save.m_aProfiles[0];
  const int32_t reached = Pannato::kLevelsPerEnvironment + 7;
  cook.m_nReachedLevel = reached;
  for (int32_t level = 0; level < reached; ++level) cook.m_afLevelProgress[level] = level % 3 == 0 ? 1.6f : 1.2f;
  cook.m_afEnvironmentMoney[0] = 312.0f;
  cook.m_afEnvironmentMoney[1] = 48.0f;
  // Each achievement's progress, awarded where it reaches the goal (Achievements.xml).
  static const int32_t kProgress[Pannato::kAchievementCount] = {34, 4, 1250, 3, 2, 3, 1, 12, 3, 17,
                                                                30, 9, 15,   0, 0, 0, 1, 1,  0};
  static const int32_t kGoals[Pannato::kAchievementCount] = {30, 4,  300, 3,  5, 3, 2, 10, 3, 20,
                                                             30, 15, 15,  10, 5, 5, 1, 3,  2};
  for (int32_t i = 0; i < Pannato::kAchievementCount; ++i) {
    Pannato::SAchievementRecord& achievement = cook.m_aAchievements[i];
    achievement.m_bAwarded = kProgress[i] >= kGoals[i];
    achievement.m_nBestCount = kProgress[i];
    achievement.m_fBestValue = float(kProgress[i]);
  }
  const std::vector<std::string> kNames = WidestNames();
  for (int32_t i = 1; i < Pannato::kProfileCount; ++i) {
    Pannato::SProfile& other = save.m_aProfiles[i];
    Pannato::CDataIniter::InitProfile(other);
    std::strncpy(other.m_szName, kNames[size_t(i - 1) % kNames.size()].c_str(), sizeof(other.m_szName) - 1);
    other.m_bInUse = 1;
    other.m_nAvatar = i + 1;
    other.m_nCreationNumber = i;
    std::memset(other.m_abTutorialSeen, 1, sizeof(other.m_abTutorialSeen));
  }
  save.m_nProfileCounter = Pannato::kProfileCount;
  ASSERT_TRUE(saver.Save());
}

// The profiles of three cooks, the question before one is deleted, and the new profile's
// hints once one is: choose a cook, enter a name, a name taken.
inline void ProfileStops(CTourSteps& looks) {
  looks.Click("MainMenu", "root/profile/card");
  looks.Screen(CMenu::SCREEN_PROFILES);
  looks.Look("14-profiles-three-cooks", {"ProfileMenu"});
  ClickThenLook(looks, "ProfileMenu", "root/Profiles/delete3", "15-profiles-delete", {"ProfileMenu", "DialogBoxYesNo"});
  looks.Click("DialogBoxYesNo", "root/yes");
  Wait(looks.m_Steps, 5);
  ClickThenLook(looks, "ProfileMenu", "root/Profiles/slot3", "16-new-profile-choose-cook", {"ProfileMenu"});
  ClickThenLook(looks, "ProfileMenu", "root/CreateProfile/characters/avatar2", "17-new-profile-enter-name",
                {"ProfileMenu"});
  for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_A})
    TypeLetter(looks.m_Steps, key, key == SDL_SCANCODE_A ? "A" : "D");
  Wait(looks.m_Steps, 5);
  looks.Look("18-new-profile-name-taken", {"ProfileMenu"});
  looks.Click("ProfileMenu", "root/CreateProfile/back");
  Wait(looks.m_Steps, 5);
  looks.Click("ProfileMenu", "root/Profiles/slot1");
  looks.Screen(CMenu::SCREEN_MAIN);
}

// The achievements with some earned, at both ends of the list, and the days of the kitchen
// the cook has come to.
inline void ProgressStops(CTourSteps& looks) {
  ScrolledScreenStops(looks, kAchievementsScreen, "19-achievements-some-earned");
  looks.Click("MainMenu", "root/buttons/play");
  looks.Screen(CMenu::SCREEN_LEVELS);
  looks.Look("20-levels-part-way", {"LevelSelection"});
  Type(looks.m_Steps, SDL_SCANCODE_ESCAPE);
  looks.Screen(CMenu::SCREEN_MAIN);
}

// The tutorial's lessons after the first, each as its rule starts it while a day of the first
// kitchen that offers every food serves: the only lesson not seen yet, looked at, then marked
// seen and left.
struct STutorialLesson {
  int32_t firstStep;
  int32_t seenStep;
  const char* name;
};
inline const STutorialLesson kLaterLessons[] = {
    {Pannato::CTutorial::STEP_HOTDOG_BREAD, Pannato::CTutorial::STEP_HOTDOG_BREAD, "08-tutorial-hotdog-bread"},
    {Pannato::CTutorial::STEP_POTATOES, Pannato::CTutorial::STEP_FRIES_TO_CUSTOMER, "08-tutorial-fries"},
    {Pannato::CTutorial::STEP_SALAD, Pannato::CTutorial::STEP_SALAD, "08-tutorial-salad"},
    {Pannato::CTutorial::STEP_KETCHUP, Pannato::CTutorial::STEP_KETCHUP, "08-tutorial-ketchup"}};

inline Pannato::CTutorial& GameTutorial(const CGame& game) {
  return dynamic_cast<Pannato::CTutorial&>(*game.GetTutorial());
}

inline void TutorialLessonStops(CTourSteps& looks) {
  CGame& game = looks.m_Game;
  for (const STutorialLesson& lesson : kLaterLessons) {
    looks.m_Steps.push_back(CheckStep([&game, lesson] { game.GetProfile()->m_abTutorialSeen[lesson.seenStep] = 0; }));
    looks.m_Steps.push_back(UntilStep([&game, lesson] {
      return game.GetTutorial()->IsRunning() && GameTutorial(game).GetState() == lesson.firstStep;
    }));
    Wait(looks.m_Steps, 20);
    looks.Look(lesson.name, {"HUD"}, [&game] { return BubbleTexts("tutorial", game.GetTextBubble()); });
    looks.m_Steps.push_back(CheckStep([&game, lesson] {
      game.GetProfile()->m_abTutorialSeen[lesson.seenStep] = 1;
      game.GetTutorial()->Stop();
    }));
    Wait(looks.m_Steps, 3);
  }
}

}  // namespace
