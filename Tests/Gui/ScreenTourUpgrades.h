#pragma once

// The screen tour's stops over a kitchen whose every upgrade is bought: its foods' boards and
// the room's upgrades at their top levels, in full swing. Checked from the pixels: every food of
// the day hangs its board on the wall, whatever makes the food (a crate, a button, a device),
// and a customer walking past the boards is drawn over them, as over the room's pieces.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Tests/Gui/ScreenTourDay.h"

namespace {

// The top level of every food place and of every place of the room.
const int32_t kTopFoodLevel = 3;

// Every place of the kitchen bought up to its top level, then the looks chosen again as a
// day's start chooses them.
inline void BuyEveryUpgrade(CGame& game) {
  Pannato::CLevelData& level = *game.GetLevelData();
  int32_t* row = game.GetProfile()->m_aUpgrades[game.GetEnvironment()];
  const auto& foods = level.GetIngredientUpgrades();
  for (size_t place = 0; place < std::min(foods.size(), size_t(Pannato::kUpgradePlaceCount)); ++place) {
    row[Pannato::kUpgradeFoodWord + place] = foods[place].m_nFoodId;
    row[Pannato::kUpgradeIngredientLevelWord + place] = kTopFoodLevel;
  }
  const auto& room = level.GetEnvironmentProps();
  for (size_t place = 0; place < std::min(room.size(), size_t(Pannato::kUpgradePlaceCount)); ++place)
    row[Pannato::kUpgradeEnvironmentLevelWord + place] = int32_t(room[place].m_aUpgrades.size()) - 1;
  level.ApplyUpgrades();
}

// The foods of the day: those its spawners give and those its customers ask for.
inline std::set<int32_t> DayFoods(const Pannato::CLevelData& level) {
  std::set<int32_t> foods;
  for (const Pannato::CIngredientSlot* spawner : level.GetLevelSpawners()) foods.insert(spawner->GetFoodId());
  for (const Pannato::CCustomer* customer : level.GetCustomers()) {
    for (const auto& request : customer->GetRequests()) {
      if (request->m_nKind == Pannato::CRequest::kFood) foods.insert(request->m_nItemId);
    }
  }
  return foods;
}

inline std::string BoardName(const Pannato::CSpriteLayoutObj& board) {
  const Kestrom::SLayoutObject* object = board.GetSpriteObject();
  return object ? object->m_szName.GetText() : "a board";
}

// Each food of the day, bought to the top, hangs the board of the top level on the wall.
inline void ExpectBoardsOfTheDaysFoods(const std::string& screen, const CGame& game) {
  const Pannato::CLevelData& level = *game.GetLevelData();
  const std::set<int32_t> foods = DayFoods(level);
  const std::vector<Pannato::SIngredientUpgrade>& upgrades = level.GetIngredientUpgrades();
  const CBackBufferPixels frame = DrawProgramFrame();
  const std::vector<uint8_t> unsteady = UnsteadyPixels(frame);
  for (size_t place = 0; place < std::min(upgrades.size(), size_t(Pannato::kUpgradePlaceCount)); ++place) {
    if (!foods.count(upgrades[place].m_nFoodId)) continue;
    for (const Pannato::SUpgradedProp& prop : upgrades[place].m_aProps) {
      if (prop.m_nLevel != kTopFoodLevel) continue;
      const std::string board = BoardName(*prop.m_pNode);
      EXPECT_TRUE(IsNodeShown(prop.m_pNode) && !DrawnPixels(frame, unsteady, NodeSwitch(board, prop.m_pNode)).empty())
          << screen << ": the board " << board << " is not on the wall";
    }
  }
}

// The boards on the wall.
inline std::vector<Pannato::CSpriteLayoutObj*> ShownBoards(const Pannato::CLevelData& level) {
  std::vector<Pannato::CSpriteLayoutObj*> boards;
  for (const Pannato::SIngredientUpgrade& upgrade : level.GetIngredientUpgrades()) {
    for (const Pannato::SUpgradedProp& prop : upgrade.m_aProps) {
      if (IsNodeShown(prop.m_pNode)) boards.push_back(prop.m_pNode);
    }
  }
  return boards;
}

// Of a customer's pixels within its soft rim, at most this share changes with the boards behind
// it (where its parts meet softly).
const double kMostCustomerOverBoards = 0.01;

// A customer walking past the boards, stopped in front of each in turn: the pixels it draws
// (found with the boards out of the frame), its soft rim aside, stay as they are with the
// boards in; and at least one board stands behind it. The first customer in front of a board is
// pictured.
inline void ExpectBoardsBehindWalkingCustomer(const std::string& screen, const CGame& game) {
  const std::vector<Pannato::CSpriteLayoutObj*> boards = ShownBoards(*game.GetLevelData());
  const std::vector<Pannato::CCustomer*>& present = game.GetCustomerManager()->GetPresentCustomers();
  ASSERT_FALSE(boards.empty() || present.empty()) << screen << ": no board or no customer";
  Pannato::CLayout3DNode& walker = *present.front()->GetModelNode();
  const float x = walker.m_fX;
  auto showBoards = [&boards](bool shown) {
    for (Pannato::CSpriteLayoutObj* board : boards) Pannato::SetNodeShown(*board, shown);
  };
  int behind = 0;
  for (Pannato::CSpriteLayoutObj* board : boards) {
    walker.m_fX = board->GetPosition().x;
    const CBackBufferPixels frame = DrawProgramFrame();
    showBoards(false);
    const CBackBufferPixels bare = DrawProgramFrame();
    Pannato::SetNodeShown(walker, false);
    const CBackBufferPixels empty = DrawProgramFrame();
    Pannato::SetNodeShown(walker, true);
    showBoards(true);
    const size_t count = frame.GetPixels().size();
    std::vector<uint8_t> onBoard(count), drawnByCustomer(count);
    for (size_t pixel : SlotBoxPixels(*board, frame.GetWidth(), frame.GetHeight())) onBoard[pixel] = 1;
    const uint32_t *drawn = frame.GetPixels().data(), *withoutBoards = bare.GetPixels().data(),
                   *withoutCustomer = empty.GetPixels().data();
    for (size_t i = 0; i < count; ++i)
      drawnByCustomer[i] = ChannelChange(withoutBoards[i], withoutCustomer[i]) > kGlyphChange;
    const std::vector<uint8_t> customer = WithoutRim(drawnByCustomer, frame.GetWidth());
    size_t pixels = 0, overBoard = 0, covered = 0;
    for (size_t i = 0; i < count; ++i) {
      if (!customer[i]) continue;
      ++pixels;
      overBoard += onBoard[i];
      covered += ChannelChange(drawn[i], withoutBoards[i]) > kGlyphChange;
    }
    EXPECT_LE(double(covered), kMostCustomerOverBoards * double(pixels))
        << screen << ": the board " << BoardName(*board) << " draws over " << covered << " of the " << pixels
        << " pixels of a customer walking past it";
    if (overBoard > 0 && behind++ == 0) WriteScreenPicture(frame, screen + "-customer-past-board");
  }
  walker.m_fX = x;
  EXPECT_GT(behind, 0) << screen << ": no board stands behind a customer walking past";
}

// The kitchen's last day with every upgrade bought, in full swing.
inline void UpgradedKitchenStops(CTourSteps& looks, int kitchen) {
  const std::string name = "4" + std::to_string(kitchen) + "-kitchen" + std::to_string(kitchen) + "-upgraded";
  CGame& game = looks.m_Game;
  const CFullSwing swing(game);
  looks.ServeDay(kitchen, kLastDay);
  looks.m_Steps.push_back(CheckStep([&game] { BuyEveryUpgrade(game); }));
  looks.m_Steps.push_back(CheckStep([swing] { swing.CallCustomers(); }));
  looks.m_Steps.push_back(UntilStep([swing] { return swing.CustomersWaiting(); }));
  looks.m_Steps.push_back(CheckStep([swing] { swing.SetMoodsAndFood(); }));
  Wait(looks.m_Steps, 3);
  looks.Look(name, {"HUD"}, [&game] { return OrderBubbles(game); });
  looks.m_Steps.push_back(CheckStep([&game, name] {
    ExpectBoardsOfTheDaysFoods(name, game);
    ExpectBoardsBehindWalkingCustomer(name, game);
  }));
}

}  // namespace
