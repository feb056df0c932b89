#pragma once

// What the screen tour checks as a day's statistics and its shop open: the kitchen behind
// them, its frozen picture, stands where the frame before drew it, as far as the room reached
// past the frame; a retried day's statistics open at the start of their count-up, nothing of
// the attempt before on their first frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Src/Gui/PN_LevelStatistics.h"
#include "Tests/Gui/ScreenLooks.h"
#include "Tests/Gui/ScreenTourSteps.h"

namespace {

// The kitchen's world, seen by a camera that takes the display's shape, and its frozen
// picture behind the day's screens: the only groups that may reach past the frame. Named here
// rather than read from the groups' own flags, so that an interface group drawn beyond the
// frame by mistake is still looked at.
const char* const kWorldGroups[] = {"Environment", "Customers", "CustomerGlow",       "Table", "TableProps", "Game",
                                    "Ingredients", "Effects",   "RenderTargetCapture"};

// The frame as the program draws it without the kitchen's world.
inline CBackBufferPixels InterfaceFrame() {
  Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();
  std::vector<Kestrom::SSceneGroup*> hidden;
  for (const char* name : kWorldGroups) {
    Kestrom::SSceneGroup* group = scene.FindGroup(name);
    if (!group || !group->m_bEnabled) continue;
    group->m_bEnabled = 0;
    hidden.push_back(group);
  }
  const CBackBufferPixels frame = DrawProgramFrame();
  for (Kestrom::SSceneGroup* group : hidden) group->m_bEnabled = 1;
  return frame;
}

// A frame and where its interface draws.
struct SKitchenFrame {
  CBackBufferPixels whole;
  CBackBufferPixels interface;
};

inline SKitchenFrame DrawKitchenFrame() { return {DrawProgramFrame(), InterfaceFrame()}; }

// Squares of the frames compared by their mean colour, which a copy's filtering keeps.
const int kKitchenBlock = 8;
const int kKitchenBlockLevels = 12;
// A customer leaving moves a little from one frame to the next.
const float kKitchenMovedShare = 0.03f;

// Whether the interface draws anything in the square at (x, y).
inline bool InterfaceIn(const CBackBufferPixels& interface, int x, int y) {
  for (int dy = 0; dy < kKitchenBlock; ++dy) {
    for (int dx = 0; dx < kKitchenBlock; ++dx) {
      if ((interface.At(x + dx, y + dy) & 0xFFFFFF) != 0) return true;
    }
  }
  return false;
}

inline bool SameSquare(const CBackBufferPixels& a, const CBackBufferPixels& b, int x, int y) {
  for (int shift : {0, 8, 16}) {
    int sumA = 0, sumB = 0;
    for (int dy = 0; dy < kKitchenBlock; ++dy) {
      for (int dx = 0; dx < kKitchenBlock; ++dx) {
        sumA += int(a.At(x + dx, y + dy) >> shift & 0xFF);
        sumB += int(b.At(x + dx, y + dy) >> shift & 0xFF);
      }
    }
    if (std::abs(sumA - sumB) > kKitchenBlockLevels * kKitchenBlock * kKitchenBlock) return false;
  }
  return true;
}

// The kitchen shows in the later frame as in the earlier one wherever neither frame's
// interface draws: in the frame and, apart, in the bars beside or above and below it, where
// the room reaches past the frame.
inline void ExpectKitchenStayed(const SKitchenFrame& before, const SKitchenFrame& after, const std::string& screen) {
  const int width = after.whole.GetWidth(), height = after.whole.GetHeight();
  ASSERT_EQ(before.whole.GetWidth(), width) << screen;
  const SScreenFrame frame = ScreenFrameOf(width, height);
  struct SPart {
    const char* name;
    int compared = 0, moved = 0, firstX = 0, firstY = 0;
  } parts[2] = {{"in the frame"}, {"past the frame"}};
  for (int y = 0; y + kKitchenBlock <= height; y += kKitchenBlock) {
    for (int x = 0; x + kKitchenBlock <= width; x += kKitchenBlock) {
      if (InterfaceIn(before.interface, x, y) || InterfaceIn(after.interface, x, y)) continue;
      const bool inFrame = x >= frame.m_nX && x + kKitchenBlock <= frame.m_nX + frame.m_nWidth && y >= frame.m_nY &&
                           y + kKitchenBlock <= frame.m_nY + frame.m_nHeight;
      const bool pastFrame = x + kKitchenBlock <= frame.m_nX || x >= frame.m_nX + frame.m_nWidth ||
                             y + kKitchenBlock <= frame.m_nY || y >= frame.m_nY + frame.m_nHeight;
      if (!inFrame && !pastFrame) continue;
      SPart& part = parts[inFrame ? 0 : 1];
      ++part.compared;
      if (SameSquare(before.whole, after.whole, x, y)) continue;
      if (part.moved++ == 0) part.firstX = x, part.firstY = y;
    }
  }
  for (const SPart& part : parts) {
    EXPECT_LE(part.moved, kKitchenMovedShare * float(part.compared))
        << screen << ": " << part.moved << " of " << part.compared << " squares of the kitchen " << part.name
        << " changed, first at pixel (" << part.firstX << ", " << part.firstY << ")";
  }
  EXPECT_GT(parts[0].compared, 0) << screen << ": nothing of the kitchen left to compare in the frame";
}

// The kitchen on a screen's first frame checked against a frame kept from before the screen
// opened; the first frame written as the picture named.
inline void ExpectOpenedOverKitchen(const std::optional<SKitchenFrame>& before, const std::string& name) {
  const SKitchenFrame first = DrawKitchenFrame();
  WriteScreenPicture(first.whole, name);
  if (before) {
    ExpectKitchenStayed(*before, first, name);
  } else {
    ADD_FAILURE() << name << ": no frame kept from before it opened";
  }
}

// The day closing until its statistics show, its last frames kept (the sign's swing follows
// the closing's fade, which ends it at 1); at their first frame the kitchen checked and
// `atFirstFrame` run.
inline void StatisticsOpeningStop(CTourSteps& looks, const std::string& name,
                                  const std::function<void()>& atFirstFrame = {}) {
  const CGame& game = looks.m_Game;
  auto before = std::make_shared<std::optional<SKitchenFrame>>();
  looks.m_Steps.push_back(UntilStep([&game, before, name, atFirstFrame] {
    const int32_t state = game.GetGameState();
    if (state != CGame::GS_DAY_STATISTICS) {
      const bool closing = state == CGame::GS_DAY_WON || state == CGame::GS_DAY_LOST;
      if (closing && game.GetOpeningSign()->GetProgress() >= 0.97f) *before = DrawKitchenFrame();
      return false;
    }
    ExpectOpenedOverKitchen(*before, name);
    if (atFirstFrame) atFirstFrame();
    return true;
  }));
}

// The statistics' OK pressed: the shop opens over the kitchen as the statistics showed it.
inline void ShopOpeningStops(CTourSteps& looks, const std::string& name) {
  const CGame& game = looks.m_Game;
  auto before = std::make_shared<std::optional<SKitchenFrame>>();
  looks.m_Steps.push_back(CheckStep([before] { *before = DrawKitchenFrame(); }));
  looks.Click("statistics", "root/buttons/ok");
  looks.m_Steps.push_back(UntilStep([&game, before, name] {
    if (game.GetGameState() != CGame::GS_UPGRADE_SHOP) return false;
    ExpectOpenedOverKitchen(*before, name);
    return true;
  }));
  looks.GameState(CGame::GS_UPGRADE_SHOP);
}

inline const Pannato::CLevelStatistics& DayStatistics(const CGame& game) {
  return dynamic_cast<const Pannato::CLevelStatistics&>(*game.GetLevelStatistics());
}

// The digits a figure of the statistics shows.
inline std::string FigureDigits(const CGame& game, int32_t figure) {
  std::string digits;
  for (const char* c = DayStatistics(game).GetFigureText(figure); *c; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  return digits;
}

// The day's statistics counted up and retried: the day opens again, is won again, and its
// statistics open with every figure at 0, the kitchen behind them where the day left it.
inline void RetriedStatisticsStops(CTourSteps& looks, const std::string& name) {
  CGame& game = looks.m_Game;
  looks.m_Steps.push_back(CheckStep([&game] {
    bool counted = false;
    for (int32_t figure = 0; figure < Pannato::CLevelStatistics::kFigureCount; ++figure)
      counted = counted || FigureDigits(game, figure) != "0";
    EXPECT_TRUE(counted) << "the day before the retry showed figures of its own";
  }));
  looks.ClickToOpenDay("statistics", "root/buttons/retry", name + "-day-opening");
  looks.GameState(CGame::GS_SERVING);
  looks.EndDayWon();
  StatisticsOpeningStop(looks, name, [&game, name] {
    for (int32_t figure = 0; figure < Pannato::CLevelStatistics::kFigureCount; ++figure) {
      EXPECT_EQ(FigureDigits(game, figure), "0")
          << name << ": " << Pannato::CLevelStatistics::kFigureLabels[figure] << " shows "
          << DayStatistics(game).GetFigureText(figure) << " on the statistics' first frame";
    }
  });
}

}  // namespace
