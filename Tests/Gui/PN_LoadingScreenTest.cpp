#include <gtest/gtest.h>

#include <string>

#include "Framework/Resources/ksLanguages.h"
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
  const struct {
    int32_t language;
    const char* picture;
    const char* title;
  } kCases[] = {{0, "en.mpt", "EN"},
                {1, "en.mpt", "EN"},
                {2, "de.mpt", "DE"},
                {3, "fr.mpt", "FR"},
                {4, "fr.mpt", "EN"},
                {5, "es.mpt", "ES"},
                {6, "es.mpt", "ES"},
                {7, "it.mpt", "IT"},
                {8, "nl.mpt", "NL"},
                {9, "ru.mpt", "RU"},
                {10, "en.mpt", "EN"},
                {-1, "en.mpt", "EN"},
                {Kestrom::kLanguageCount, "en.mpt", "EN"}};
  for (const auto& c : kCases) {
    EXPECT_STREQ(CLoadingScreen::TitleFile(c.language).GetText(), c.picture) << c.language;
    EXPECT_EQ(std::string(Pannato::CMainMenu::TitleObjectName(c.language).text),
              std::string("root/background/") + c.title + "title")
        << c.language;
  }
}
