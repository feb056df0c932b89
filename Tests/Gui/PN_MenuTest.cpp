/*
 * Checks that CMenu::StartGame reports its state changes to the application as events. A recording
 * handler turns each CApplicationEvent into a comparable SEventSeen, reading level and profile
 * from the attached CGameStateConfig. With both state ids set, the game state is added with the
 * chosen level and profile, then the menu state, and then the menu finishes. Without a menu id,
 * only the game addition and the finish are sent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Framework/App/ksApplicationEvent.h"
#include "Src/Game/PN_GameStateConfig.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_Screens.h"

namespace {

struct SEventSeen {
  int32_t kind;
  int32_t target;
  int32_t level;  // of the configuration; -2 without one
  int32_t profile;
  float duration;
  bool operator==(const SEventSeen&) const = default;
};

// Keeps every event it is handed, in order. The static_cast takes any attached config to be a
// CGameStateConfig.
class CRecordingApplication : public Kestrom::CAppEventHandler<Kestrom::CApplicationEvent> {
 public:
  void OnEvent(const Kestrom::CApplicationEvent& event) override {
    const auto* config = static_cast<const Pannato::CGameStateConfig*>(event.m_pConfig);
    // Profile also falls back to -2 with no config, so config-less events match on kind, target
    // and duration alone.
    m_aSeen.push_back({event.m_nKind, event.m_nTargetState, config ? config->m_nLevel : -2,
                       config ? config->m_nProfile : -2, event.m_fDuration});
  }
  std::vector<SEventSeen> m_aSeen;
};

}  // namespace

TEST(MenuStartGame, QueuesTheGameThenTheMenuAndFinishes) {
  CRecordingApplication application;
  Pannato::CMenu menu(application, nullptr, Pannato::GetProgramScreens());
  menu.SetGameStateId(5);
  menu.SetMenuStateId(7);
  menu.StartGame(19, 1);
  // The additions carry duration -1 and the finish 0; only the game's addition has a config, and
  // the finish targets -1.
  const std::vector<SEventSeen> expected = {{Kestrom::AE_ADD_STATE, 5, 19, 1, -1.0f},
                                            {Kestrom::AE_ADD_STATE, 7, -2, -2, -1.0f},
                                            {Kestrom::AE_STATE_FINISHED, -1, -2, -2, 0.0f}};
  EXPECT_EQ(application.m_aSeen, expected);
  // The level and profile passed to StartGame are also kept as the menu's start config.
  EXPECT_EQ(menu.GetStartConfig().m_nLevel, 19);
  EXPECT_EQ(menu.GetStartConfig().m_nProfile, 1);
}

TEST(MenuStartGame, WithoutItsOwnIdTheMenuIsNotQueued) {
  CRecordingApplication application;
  Pannato::CMenu menu(application, nullptr, Pannato::GetProgramScreens());
  menu.SetGameStateId(5);
  menu.StartGame(3, 0);
  // ASSERT, not EXPECT, so the two index reads below stay in range.
  ASSERT_EQ(application.m_aSeen.size(), 2u);
  EXPECT_EQ(application.m_aSeen[0].target, 5);
  EXPECT_EQ(application.m_aSeen[1].kind, Kestrom::AE_STATE_FINISHED);
}
