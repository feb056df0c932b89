#pragma once

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// Pictures drawn from formulas, for the demo content, tests and benchmarks.
SRgbaImage PaintChecker(int width, int height, int square);  // two warm tiles, opaque
SRgbaImage PaintSky(int width, int height);                  // deep blue at the top to pale at the bottom
SRgbaImage PaintRings(int width, int height);                // coloured rings fading out to transparent edges
SRgbaImage PaintBars(int width, int height);                 // eight vertical colour bars
SRgbaImage PaintGlow(int width, int height);                 // white centre, alpha falling off with distance
SRgbaImage PaintLandscape(int width, int height);            // smooth hills, sky and detail: a photo-like load
SRgbaImage PaintStar(int size);                              // a white five-pointed star on transparent
// A rating's star, earned or still to earn, on transparent, clear on light and dark grounds
// alike: earned, filled with the colour inside a dark rim; to earn, only an outline, light
// between two dark edges, the ground showing through.
SRgbaImage PaintRatingStar(int size, bool earned, const uint8_t (&rgb)[3]);
// columns x rows cells of size texels, each a white four-rayed spark on transparent, its
// rays longer and turned further from cell to cell.
SRgbaImage PaintSparkAtlas(int size, int columns, int rows);
// A firework's burst, white on transparent: rays from a small core, brighter outwards, each
// ending in a round head short of the edge, over a faint glow that fades to the edge.
SRgbaImage PaintBurst(int size, int rays);
// The landscape with the glow's alpha: opaque in the middle, transparent at the edges.
SRgbaImage PaintFadedLandscape(int width, int height);
// A pointer's arrow of that colour with a dark rim, on transparent: its tip on the top row
// at the column, its left side straight down, its right side at 45 degrees, then back.
SRgbaImage PaintArrow(int size, const uint8_t (&rgb)[3], int tipColumn);
// columns x rows cells of a frame sheet, each in a colour of its own with a light square
// that moves from cell to cell.
SRgbaImage PaintSheet(int width, int height, int columns, int rows);
// Frame `frame` of `frames` of a figure bobbing up and down, on a transparent ground.
SRgbaImage PaintWalker(int size, int frame, int frames);

// The picture laid over the image, its top-left texel at (left, top), blended by its alpha;
// what falls outside the image is left out. The image keeps its own alpha.
void PaintOver(SRgbaImage& image, const SRgbaImage& picture, int left, int top);

// One colour, opaque.
SRgbaImage PaintFlat(int width, int height, const uint8_t (&rgb)[3]);
// The left end of a three-segment button in that colour: darker towards the outer (left) side,
// its outer corners rounded with a soft alpha; mirrored, it is the right end.
SRgbaImage PaintButtonEdge(int width, int height, const uint8_t (&rgb)[3]);

// Shapes for layouts to tint: white inside a light grey rim, transparent around them.
enum class EShape {
  kRound,  // a disc
  kLong,   // a wide oval
  kCup,    // wider at the rim than at the foot
  kGown,   // narrow at the top, wide at the hem
};
SRgbaImage PaintShape(int size, EShape shape);
// An opaque white tile with a light grey rim, for layouts to tint into counters and walls.
SRgbaImage PaintPanel(int size);
// One spoke of the busy indicator: a white capsule on transparent, right of the centre, so
// that spokes turned about the centre make a wheel.
SRgbaImage PaintSpoke(int size);

// The input warning panel: a dark band with a light rim along its top and bottom; with the
// cap, its left end is rounded off (the right end is the same picture mirrored).
SRgbaImage PaintPanel(int width, int height, bool cap);
// The warning icons of the panel, light on transparent: kind 0 a battery nearly empty,
// 1 a plug, 2 a ring struck through.
SRgbaImage PaintWarningIcon(int size, int kind);
// A yellow triangle with a dark exclamation mark on transparent.
SRgbaImage PaintExclamationSign(int size);
// A red arrow pointing to the top of the picture, on transparent.
SRgbaImage PaintArrow(int size);
