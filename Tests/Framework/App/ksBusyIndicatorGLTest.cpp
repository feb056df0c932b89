/*
 * Checks that the busy indicator keeps only the fractional turn of a phase, wrapping negatives
 * into 0 to 1, and that its drawing depends only on that wrapped phase, by comparing pixels
 * sampled through the spinner's centre.
 */
#include "Framework/App/ksBusyIndicator.h"

#include <gtest/gtest.h>

#include <vector>

#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/RenderEngine.h"

using Kestrom::CBusyIndicator;

namespace {

// The spinner's column of pixels through its centre, drawn alone at that phase.
std::vector<uint32_t> Picture(CBusyIndicator& indicator, float phase) {
  indicator.SetPhase(phase);
  EXPECT_TRUE(RenderBegin());
  indicator.Render();
  const CBackBufferPixels pixels;
  RenderEnd();
  std::vector<uint32_t> column;
  // Each line runs from 1960 to 2136 in steps of 4, giving 45 samples through 2048; the mask drops
  // each pixel's top byte.
  for (float y = 1960; y <= 2136; y += 4) column.push_back(pixels.At2D(2048, y) & 0xFFFFFF);
  for (float x = 1960; x <= 2136; x += 4) column.push_back(pixels.At2D(x, 2048) & 0xFFFFFF);
  return column;
}

}  // namespace

TEST(BusyIndicator, PhaseKeepsOnlyThePartAfterWholeTurns) {
  CBusyIndicator indicator(nullptr);
  // A negative phase is moved up by whole turns: -0.75 becomes 0.25 and -2.0 becomes 0.
  const float kCases[][2] = {{1.25f, 0.25f}, {-0.75f, 0.25f}, {0.5f, 0.5f}, {-2.0f, 0.0f}, {3.0f, 0.0f}};
  for (const auto& c : kCases) {
    indicator.SetPhase(c[0]);
    EXPECT_FLOAT_EQ(indicator.GetPhase(), c[1]) << c[0];
  }
  indicator.Reset();
  EXPECT_EQ(indicator.GetPhase(), 0.0f);
  EXPECT_FLOAT_EQ(indicator.GetSize().x, 50.0f);
}

TEST(BusyIndicator, PhasesOneTurnApartDrawTheSameSpinnerAndLaterPhasesAnother) {
  RunRenderEngine([] {
    CViewCamera camera(1.0f, 100.0f);
    SetCurrentCamera(&camera);
    CBusyIndicator indicator(nullptr);  // no texture: plain spokes
    indicator.SetSize({80.0f, 20.0f});
    const std::vector<uint32_t> quarter = Picture(indicator, 1.25f);
    EXPECT_EQ(Picture(indicator, -0.75f), quarter);
    EXPECT_NE(Picture(indicator, 0.5f), quarter);
    // The samples are not all black, so the spinner drew something and the comparisons above are
    // meaningful.
    EXPECT_NE(quarter, std::vector<uint32_t>(quarter.size(), 0u));
  });
}
