// Each lesson of the tutorial in the real program: the first day of the first kitchen that
// brings what it teaches, played through the window by a new cook who follows the arrow.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_Tutorial.h"
#include "Support/Game/KitchenPlayer.h"
#include "Tests/Game/GameKit.h"

using Pannato::CGame;
using Pannato::CTutorial;

namespace {

const uint32_t kSeed = 23;
// The day closes once its lesson is over; a lesson still running after 100 s is stuck.
const int kPlayerFrameLimit = PlayedFrames(100);

// The game's screens as the recording fakes, with the program's own tutorial.
class CTutorialScreens : public CRecordingScreens {
 public:
  std::unique_ptr<Pannato::ITutorial> CreateTutorial() override {
    return Pannato::GetProgramScreens().CreateTutorial();
  }
};

struct SLesson {
  const char* hint;
  int32_t level;
  // The steps of the sequence, the first first.
  std::vector<int32_t> steps;
  SKitchenLapses lapses;
};

std::ostream& operator<<(std::ostream& out, const SLesson& lesson) { return out << lesson.hint; }

// What a played day showed of its lesson.
struct SLessonDay {
  bool LessonOver(const SLesson& lesson, const CTutorial& tutorial) const {
    if (tutorial.IsRunning()) return false;
    for (int32_t step : lesson.steps) {
      if (!stepsShown.count(step)) return false;
    }
    return true;
  }

  std::set<int32_t> stepsShown;
  bool ended = false;
  bool runningAtEnd = true;
  std::vector<uint8_t> seen;
};

SLessonDay PlayLesson(const SLesson& lesson, std::string& log) {
  SGameFolders folders;
  CTutorialScreens screens;
  CKitchenPlayer player(kSeed, kPlayerFrameLimit, lesson.lapses);
  SLessonDay day;
  CGameRun run(screens, [&](CGameRun& game) {
    CGame& state = game.Game();
    const auto* tutorial = dynamic_cast<const CTutorial*>(state.GetTutorial());
    if (tutorial && tutorial->IsRunning()) day.stepsShown.insert(tutorial->GetState());
    switch (state.GetGameState()) {
      case CGame::GS_SERVING:
        // Once the lesson is over, closing time comes early: the rest of a long day teaches
        // nothing more.
        if (tutorial && day.LessonOver(lesson, *tutorial)) {
          Kestrom::SEvent closing;
          closing.m_nType = CGame::EVENT_DAY_OVER;
          state.HandleEvent(closing);
          break;
        }
        player.Watch(state.GetCookingManager(), tutorial);
        player.Pump();
        break;
      case CGame::GS_DAY_STATISTICS: {
        day.ended = true;
        day.runningAtEnd = tutorial && tutorial->IsRunning();
        const uint8_t* seen = game.Profile().m_abTutorialSeen;
        day.seen.assign(seen, seen + Pannato::kTutorialStepCount);
        return false;
      }
      default:
        break;
    }
    return true;
  });
  run.m_Config = Pannato::CGameStateConfig(lesson.level, 0);
  run.m_fClockPass = kPlayedPass;
  EXPECT_TRUE(run.Run());
  log = player.GetLog();
  return day;
}

class TutorialLessons : public testing::TestWithParam<SLesson> {};

}  // namespace

TEST_P(TutorialLessons, TheSequenceRunsToItsEndAndTheDayEnds) {
  const SLesson& lesson = GetParam();
  std::string log;
  const SLessonDay day = PlayLesson(lesson, log);
  ASSERT_TRUE(day.ended) << log;
  EXPECT_FALSE(day.runningAtEnd) << log;
  ASSERT_EQ(day.seen.size(), size_t(Pannato::kTutorialStepCount));
  for (int32_t step : lesson.steps) {
    EXPECT_TRUE(day.stepsShown.count(step)) << "step " << step << " never ran\n" << log;
    EXPECT_EQ(day.seen[step], 1) << "step " << step << "\n" << log;
  }
}

// Day 1 brings hamburgers and a cola, day 2 hot dogs, day 3 fries, day 4 the salad, day 5
// ketchup, day 6 nuts.
INSTANTIATE_TEST_SUITE_P(
    FirstKitchen, TutorialLessons,
    testing::Values(
        SLesson{"TheFirstHamburger",
                0,
                {Pannato::CTutorial::STEP_BREAD, Pannato::CTutorial::STEP_MEAT, Pannato::CTutorial::STEP_MEAT_COOKING,
                 Pannato::CTutorial::STEP_MEAT_ON_BREAD, Pannato::CTutorial::STEP_HAMBURGER_TO_CUSTOMER,
                 Pannato::CTutorial::STEP_CUSTOMER_SERVED},
                {}},
        SLesson{"TheCola", 0, {Pannato::CTutorial::STEP_COLA}, {}},
        SLesson{"MoneyLeftOnAPlace", 0, {Pannato::CTutorial::STEP_MONEY}, {.m_bLeavesMoney = true}},
        SLesson{"TheHotDogBread", 1, {Pannato::CTutorial::STEP_HOTDOG_BREAD}, {}},
        SLesson{"ABurntSausage", 1, {Pannato::CTutorial::STEP_MEAT_BURNED}, {.m_bLetsFoodBurn = true}},
        SLesson{"TheFries",
                2,
                {Pannato::CTutorial::STEP_POTATOES, Pannato::CTutorial::STEP_POTATOES_COOKING,
                 Pannato::CTutorial::STEP_FRIES_TO_CUSTOMER},
                {}},
        SLesson{"TheSalad", 3, {Pannato::CTutorial::STEP_SALAD}, {}},
        SLesson{"TheKetchup", 4, {Pannato::CTutorial::STEP_KETCHUP}, {}},
        SLesson{"FreeNutsForAnAngryCustomer", 5, {Pannato::CTutorial::STEP_FREE_FOOD}, {.m_bWaitsUntilAngry = true}}),
    [](const testing::TestParamInfo<SLesson>& info) { return std::string(info.param.hint); });
