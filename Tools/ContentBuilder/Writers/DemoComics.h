#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The scenes behind comics 0..5, by their paths below the content folder, for each n:
// - "Models/ComicsModel_n.bmo": nodes "Backdrop" (a wall of the comic's own colour, 8 units
//   behind the origin), "Counter" (2 units before it) and "Cook" (a quad at the origin whose
//   material "ComicsCook_n" shows the texture "ComicsCharReplaceable_n.mpt", the record the
//   comic redirects to the played cook's picture);
// - "Animations/ComicsAnim_n.ban": the cook bobbing up and down once a second;
// - "Cameras/ComicsCam_n.cam": a slow glide 18 units before the scene, 20 keys at one a second;
// - "Textures/ComicsCharReplaceable_n.mpt" (grey) and "Textures/Comics_n_Char_1..4.jpt": the
//   four cooks in the colours of the profile screen's faces;
// - the materials "Materials/ComicsBackdrop_n.mat", "ComicsCook_n.mat" and "ComicsCounter.mat"
//   over "Textures/ComicsBackdrop_n.mpt" and "ComicsCounter.mpt".
std::vector<SArchiveFile> MakeDemoComics();

struct SComicsColours {
  static const int kComicCount = 6;
  static constexpr uint8_t kBackdrops[kComicCount][3] = {{90, 150, 210},  {210, 150, 90},  {120, 190, 110},
                                                         {190, 110, 170}, {200, 200, 100}, {100, 190, 190}};
  static constexpr uint8_t kCounter[3] = {140, 90, 50};
  static constexpr uint8_t kReplaceable[3] = {128, 128, 128};
};
