#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The scenes behind comics 0..5, by their paths below the content folder, for each n:
// - "Models/ComicsModel_n.bmo": nodes "Backdrop" (the comic's place, 8 units behind the
//   origin) and "Cook" (a quad at the origin whose material "ComicsCook_n" shows the texture
//   "ComicsCharReplaceable_n.mpt", the record the comic redirects to the played cook's picture);
// - "Animations/ComicsAnim_n.ban": the cook bobbing up and down once a second;
// - "Cameras/ComicsCam_n.cam": a slight sway 18 units before the scene, 20 keys at one a second;
// - "Textures/ComicsCharReplaceable_n.mpt" (the first cook, for a profile without one) and
//   "Textures/Comics_n_Char_1..4.jpt": the four cooks as the menus draw them, in white jackets
//   (ComicPictures.h);
// - the materials "Materials/ComicsBackdrop_n.mat" and "ComicsCook_n.mat" over
//   "Textures/ComicsBackdrop_n.mpt" (the place, PlacePictures.h);
// - "Textures/Menu/comic_n_1..3.jpt": each panel's own picture, laid over the scene in the
//   comic's layout.
std::vector<SArchiveFile> MakeDemoComics();

struct SComicsColours {
  static const int kComicCount = 6;
  // The kitchen whose place each comic happens in (PaintPlace).
  static constexpr int kPlaces[] = {0, 0, 1, 2, 3, 4};
};
static_assert(std::size(SComicsColours::kPlaces) == SComicsColours::kComicCount);
