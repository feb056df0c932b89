/*
 * Tests CLoadingScreen's timing and its choice of title by language, with no rendering. Tick
 * measures the time since its previous call and counts at most 0.1 s of it, and a negative step
 * counts nothing. The phase advances by a quarter every half second, so it makes one cycle in two
 * seconds and stays below 1. An index in range gets its spelled picture code plus ".mpt"; an index
 * outside gets "en.mpt" and "EN".
 */
#include <gtest/gtest.h>

#include <string>

#include "Framework/Resources/ksLanguages.h"
#include "Src/Gui/PN_Languages.h"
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
    // The first Tick sets the base time, and the test compares elapsed time before and after the
    // second Tick.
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
  // Ten steps of 0.05 s are half a second, a quarter cycle. Forty more steps are two seconds, one
  // whole cycle.
  for (int i = 0; i < 10; ++i) screen.Tick(now += 0.05f);
  EXPECT_NEAR(screen.GetPhase() - start, 0.25f, 1e-4f);
  for (int i = 0; i < 40; ++i) screen.Tick(now += 0.05f);
  EXPECT_NEAR(screen.GetPhase(), start + 0.25f, 1e-3f) << "a whole cycle more comes back to the same phase";
  EXPECT_LT(screen.GetPhase(), 1.0f);
}

// Each language's loading picture and main menu title are those its rows name; an index
// outside the rows shows the English ones.
TEST(LoadingScreen, TitlePictureAndMainMenuTitleByLanguage) {
  auto expect = [](int32_t language, const std::string& picture, const std::string& title) {
    EXPECT_STREQ(CLoadingScreen::TitleFile(language).GetText(), picture.c_str()) << language;
    EXPECT_EQ(std::string(Pannato::CMainMenu::TitleObjectName(language).text), "root/background/" + title + "title")
        << language;
  };
  for (int32_t language = 0; language < Kestrom::kLanguageCount; ++language) {
    expect(language,
           Kestrom::SpellPictureCode(Kestrom::kLanguages[language].m_szPictures, Kestrom::ESpelling::kSmall) + ".mpt",
           Pannato::kGameLanguages[language].m_szTitle);
  }
  for (int32_t outside : {-1, Kestrom::kLanguageCount}) expect(outside, "en.mpt", "EN");
}
