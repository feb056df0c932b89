#pragma once

#include <cstdint>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The loading screen's pictures. Its panel picture is laid on a quad that starts left of the
// screen's middle and reaches past the 4:3 screen's right edge down to its foot: the panel
// fills only the part the screen shows, with a steaming pot above the place where the word
// "loading" stands and foods waiting left of it (the foods of the kitchen that loads), and the
// picture is transparent around it. A kitchen's place (PlacePictures.h) fills the screen behind.
struct SLoadingLooks {
  // The tile's ground and the soft spots on it.
  static constexpr uint8_t kGround[3] = {240, 226, 196};
  static constexpr uint8_t kSpot[3] = {232, 212, 176};
  // The panel's body and its rim.
  static constexpr uint8_t kPanel[3] = {20, 60, 90};
  static constexpr uint8_t kRim[3] = {110, 160, 200};
  // The panel's edges in the picture, in fractions of its width and height. The screen
  // shows the picture's left 78 %.
  static constexpr float kPanelLeft = 0.03f, kPanelTop = 0.04f, kPanelRight = 0.74f, kPanelBottom = 0.97f;
  // A place of the panel's body clear of the pot and the word, in the same fractions.
  static constexpr float kBodyU = 0.12f, kBodyV = 0.5f;
};

// A square, seamless tile: the ground with two soft round spots, one at a quarter of the
// way along both sides and one at three quarters.
SRgbaImage PaintLoadingTile(int size);
// The four foods waiting on the loading picture of kitchen 0..4; any other number: foods of
// several kitchens, for the loads that are no kitchen's.
const char* const* WaitingFoods(int kitchen);
// The panel picture described above, with those foods.
SRgbaImage PaintLoadingPanel(int width, int height, int kitchen);
