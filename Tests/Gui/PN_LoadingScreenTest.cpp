#include <gtest/gtest.h>

#include <string>

#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Gui/PN_MainMenu.h"

using Pannato::CLoadingScreen;

TEST(LoadingScreen, TickCountsStepsWithinATenthOfASecond) {
  const struct {
    float step;
    float counted;
  } cases[] = {{0.05f, 0.05f}, {2.0f, 0.1f}, {-1.0f, 0.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    CLoadingScreen screen;
    screen.Tick(100.0f);
    const float elapsed = screen.GetElapsed();
    screen.Tick(100.0f + c.step);
    EXPECT_NEAR(screen.GetElapsed() - elapsed, c.counted, 1e-4f) << c.step;
  }
}

TEST(LoadingScreen, PhaseRunsOneCycleInTwoSecondsAndWraps) {
  CLoadingScreen screen;
  float now = 10.0f;
  screen.Tick(now);
  const float start = screen.GetPhase();
  for (int i = 0; i < 10; ++i) screen.Tick(now += 0.05f);
  EXPECT_NEAR(screen.GetPhase() - start, 0.25f, 1e-4f);
  for (int i = 0; i < 40; ++i) screen.Tick(now += 0.05f);
  EXPECT_NEAR(screen.GetPhase(), start + 0.25f, 1e-3f) << "a whole cycle more comes back to the same phase";
  EXPECT_LT(screen.GetPhase(), 1.0f);
}

TEST(LoadingScreen, TitlePictureAndMainMenuTitleByLanguage) {
  // en, uk, de, fr, ca, es, la, it, nl, ru, jp, and one past them.
  const char* const pictures[] = {"en.mpt", "en.mpt", "de.mpt", "fr.mpt", "fr.mpt", "es.mpt",
                                  "es.mpt", "it.mpt", "nl.mpt", "ru.mpt", "en.mpt", "en.mpt"};
  const char* const titles[] = {"EN", "EN", "DE", "FR", "EN", "ES", "ES", "IT", "NL", "RU", "EN", "EN"};
  for (int32_t language = 0; language < 12; ++language) {
    EXPECT_STREQ(CLoadingScreen::TitleFile(language).GetText(), pictures[language]) << language;
    EXPECT_EQ(std::string(Pannato::CMainMenu::TitleObjectName(language).text),
              std::string("root/background/") + titles[language] + "title")
        << language;
  }
}
