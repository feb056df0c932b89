#include "Src/Gui/PN_LevelStatistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Src/Game/PN_Context.h"

using Pannato::CContext;
using Pannato::CLevelStatistics;

// Outside a day (no game context, or one without statistics and player) the screen reads no
// record and no bank: its figures are the day money alone.
TEST(LevelStatistics, WithoutAContextOrItsServicesTheFiguresAreTheDayMoneyAlone) {
  ASSERT_EQ(CContext::Get(), nullptr);
  for (bool withContext : {false, true}) {
    if (withContext) CContext::Create();
    CLevelStatistics screen;
    screen.SetDayMoney(12.0f);
    float figures[CLevelStatistics::kFigureCount];
    screen.ReadFigures(figures);
    EXPECT_THAT(figures, testing::ElementsAre(0.0f, 0.0f, 0.0f, 0.0f, 12.0f, 0.0f)) << withContext;
  }
  CContext::Delete();
}
