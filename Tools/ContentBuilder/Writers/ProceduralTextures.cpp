/*
 * Paints small RGBA textures procedurally. Most painters go through Draw, which visits every texel
 * and hands a lambda the image, the texel's coordinates and its four bytes. Each lambda maps the
 * texel centre to normalised coordinates, mostly -1..1 with row 0 at the top, and writes the texel
 * through Set, which rounds and clamps each channel. Soft outlines come from signed distances,
 * negative inside, that SoftEdge or EdgeAlpha turn into alpha. The rating star and the coloured
 * arrow fill polygons on a CVectorCanvas instead; PaintOver and PaintFadedLandscape combine
 * finished images.
 */
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Tools/ContentBuilder/Writers/VectorCanvas.h"

namespace {

// Rounds to the nearest integer and clamps to 0..255.
uint8_t ToByte(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

void Set(uint8_t* texel, double r, double g, double b, double a) {
  texel[0] = ToByte(r);
  texel[1] = ToByte(g);
  texel[2] = ToByte(b);
  texel[3] = ToByte(a);
}

// Distance from the centre: 0 there, 1 at the middle of an edge.
double Radius(const SRgbaImage& image, int x, int y) {
  // Texel centres map to -1..1 on each axis, so the corners lie near 1.41. A non-square image
  // stretches the circles into ellipses.
  const double dx = (x + 0.5) / image.nWidth * 2 - 1, dy = (y + 0.5) / image.nHeight * 2 - 1;
  return std::sqrt(dx * dx + dy * dy);
}

template <typename Paint>
SRgbaImage Draw(int width, int height, Paint paint) {
  SRgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    // Rows form the outer loop and columns the inner one; each lambda call writes only its own
    // texel.
    for (int x = 0; x < width; ++x) paint(image, x, y, image.At(x, y));
  }
  return image;
}

// Alpha of a soft-edged shape: 1 well inside (distance below 0), 0 outside, a short ramp
// across the edge.
double SoftEdge(double distance, double width) { return std::clamp(0.5 - distance / width, 0.0, 1.0); }

const double kPi = 3.14159265358979;

}  // namespace

SRgbaImage PaintChecker(int width, int height, int square) {
  return Draw(width, height, [square](const SRgbaImage&, int x, int y, uint8_t* t) {
    // The parity of the column's square plus the row's square picks the colour; the square at the
    // origin is the dark one.
    if ((x / square + y / square) % 2) {
      Set(t, 236, 196, 120, 255);
    } else {
      Set(t, 150, 70, 40, 255);
    }
  });
}

SRgbaImage PaintSky(int width, int height) {
  return Draw(width, height, [](const SRgbaImage& image, int, int y, uint8_t* t) {
    // f runs from 0 on the top row to 1 on the bottom row; the max keeps a one-row image from
    // dividing by zero.
    const double f = double(y) / std::max(1, image.nHeight - 1);
    Set(t, 30 + 200 * f, 70 + 170 * f, 160 + 90 * f, 255);
  });
}

SRgbaImage PaintRings(int width, int height) {
  return Draw(width, height, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double r = Radius(image, x, y);
    // cos(18 r) repeats every 2π/18 ≈ 0.35 of radius, about three rings from the centre to an
    // edge's middle. Red follows the wave and blue its opposite.
    const double wave = 0.5 + 0.5 * std::cos(r * 18.0);
    // Alpha is full up to radius 0.2 and falls to zero at 1.2, so the far corners near 1.41 are
    // clear.
    Set(t, 255 * wave, 120 + 100 * r, 255 * (1 - wave), 255 * std::clamp(1.2 - r, 0.0, 1.0));
  });
}

SRgbaImage PaintBars(int width, int height) {
  static const uint8_t kBars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                      {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
  return Draw(width, height, [](const SRgbaImage& image, int x, int, uint8_t* t) {
    // x · 8 / width picks one of eight equal bars; x stays below width, so the index never passes
    // 7.
    const uint8_t* bar = kBars[x * 8 / image.nWidth];
    Set(t, bar[0], bar[1], bar[2], 255);
  });
}

SRgbaImage PaintGlow(int width, int height) {
  return Draw(width, height, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double r = Radius(image, x, y);
    // Alpha is 1 - r²: opaque at the centre and zero from radius 1 outward, which leaves the
    // corners transparent.
    Set(t, 255, 255, 255, 255 * std::clamp(1 - r * r, 0.0, 1.0));
  });
}

SRgbaImage PaintLandscape(int width, int height) {
  return Draw(width, height, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double u = double(x) / image.nWidth, v = double(y) / image.nHeight;
    // The horizon lies near v 0.55 plus two sine ripples; rows above it, with smaller v, are sky.
    const double hill = 0.55 + 0.08 * std::sin(u * 9.0) + 0.04 * std::sin(u * 31.0 + 1.0);
    if (v < hill) {
      Set(t, 90 + 120 * v, 150 + 90 * v, 235, 255);
    } else {
      // The grass pattern comes from sines of texel indices, so its grain stays the same size
      // whatever the image size.
      const double grass = 0.5 + 0.5 * std::sin(x * 0.9) * std::sin(y * 1.3);
      Set(t, 40 + 50 * grass, 110 + 80 * grass * (1 - v), 30 + 20 * v, 255);
    }
  });
}

SRgbaImage PaintStar(int size) {
  return Draw(size, size, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    // dy is flipped to grow upwards, so atan2(dx, dy) is zero straight up and one of the five
    // points faces the top.
    const double dx = (x + 0.5) / image.nWidth * 2 - 1, dy = 1 - (y + 0.5) / image.nHeight * 2;
    // The outline's radius swings between the points (0.95) and the notches (0.4).
    const double angle = std::atan2(dx, dy), wave = 0.5 + 0.5 * std::cos(5 * angle);
    // Squaring the wave sharpens the points: the outline is 0.95 where cos(5 · angle) is 1 and 0.4
    // where it is -1.
    const double outline = 0.4 + 0.55 * wave * wave;
    Set(t, 255, 255, 255, 255 * SoftEdge(std::sqrt(dx * dx + dy * dy) - outline, 0.08));
  });
}

SRgbaImage PaintRatingStar(int size, bool earned, const uint8_t (&rgb)[3]) {
  std::vector<SPoint> corners;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting at the top and alternating an outer radius of 0.92
    // with an inner one of 0.42. The whole star is lowered by 0.04.
    const double angle = kPi / 2 + i * kPi / 5, radius = i % 2 ? 0.42 : 0.92;
    corners.push_back({radius * std::cos(angle), radius * std::sin(angle) - 0.04});
  }
  const CVectorCanvas::Shape star = VectorShapes::Polygon(corners);
  const uint8_t dark[3] = {60, 44, 24}, light[3] = {236, 232, 222};
  CVectorCanvas canvas(size);
  if (earned) {
    canvas.Mark(star, dark);
    // Earned: the dark star, then the star shrunk by 0.12 in rgb, which leaves a dark rim 0.12
    // wide.
    canvas.Mark([&star](SPoint p) { return star(p) + 0.12; }, rgb);
  } else {
    // Not earned: a light fill, then a dark band where star(p) lies between -0.24 and 0, then a
    // light band from -0.17 to -0.07. What remains is two thin dark lines, the outline and an
    // inner line.
    canvas.Mark(star, light, 0.2);
    canvas.Mark([&star](SPoint p) { return std::abs(star(p) + 0.12) - 0.12; }, dark);
    canvas.Mark([&star](SPoint p) { return std::abs(star(p) + 0.12) - 0.05; }, light);
  }
  return canvas.Take();
}

SRgbaImage PaintSparkAtlas(int size, int columns, int rows) {
  return Draw(size * columns, size * rows, [size, columns, rows](const SRgbaImage&, int x, int y, uint8_t* t) {
    // Cells are counted row by row, and phase runs from 0 in the first cell to 1 in the last.
    const int cell = y / size * columns + x / size;
    const double phase = double(cell) / (columns * rows - 1);
    const double dx = (x % size + 0.5) / size * 2 - 1, dy = (y % size + 0.5) / size * 2 - 1;
    // From cell to cell the cross turns further, up to 45 degrees in the last cell. Its rays also
    // grow from 0.4 to 0.95 long and thin from a half-thickness of 0.12 to 0.06.
    const double turn = phase * kPi / 4;
    const double u = dx * std::cos(turn) + dy * std::sin(turn), v = dy * std::cos(turn) - dx * std::sin(turn);
    const double length = 0.4 + 0.55 * phase, thickness = 0.12 * (1 - 0.5 * phase);
    const double ray =
        std::max(SoftEdge(std::abs(v) - thickness * (1 - std::abs(u) / length), 0.1) * (std::abs(u) < length),
                 SoftEdge(std::abs(u) - thickness * (1 - std::abs(v) / length), 0.1) * (std::abs(v) < length));
    // A round core of radius 0.15 keeps the centre lit.
    const double core = SoftEdge(std::sqrt(dx * dx + dy * dy) - 0.15, 0.1);
    Set(t, 255, 255, 255, 255 * std::max(ray, core));
  });
}

SRgbaImage PaintBurst(int size, int rays) {
  return Draw(size, size, [rays](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double dx = (x + 0.5) / image.nWidth * 2 - 1, dy = (y + 0.5) / image.nHeight * 2 - 1;
    const double r = std::sqrt(dx * dx + dy * dy);
    // How far round from the nearest ray, in texels at this radius.
    const double sector = 2 * kPi / rays, angle = std::atan2(dy, dx) + kPi;
    // Subtracting the nearest multiple of sector gives the angle to the nearest ray; multiplying
    // by r · width / 2 turns that into texels at this radius.
    const double across = std::abs(angle - sector * std::round(angle / sector)) * r * image.nWidth / 2;
    // A ray is about 1.2 · (1 - r) texels across, so it thins outward. It stops near r 0.8 and
    // brightens toward its outer end.
    const double ray = SoftEdge(across - 1.2 * (1 - r), 1.0) * SoftEdge(r - 0.8, 0.1) * (0.3 + 0.7 * r);
    // A round head at r 0.82 on each ray; across is turned back into -1..1 units so the head stays
    // round.
    const double head = SoftEdge(std::hypot(across * 2 / image.nWidth, r - 0.82) - 0.06, 0.06);
    // The core has radius 0.12, and a faint glow fades to zero at r 1.
    const double core = SoftEdge(r - 0.12, 0.12), glow = 0.3 * std::max(0.0, 1 - r * r);
    Set(t, 255, 255, 255, 255 * std::max({ray, head, core, glow}));
  });
}

SRgbaImage PaintFadedLandscape(int width, int height) {
  SRgbaImage picture = PaintLandscape(width, height);
  const SRgbaImage glow = PaintGlow(width, height);
  // Copies only the alpha byte of every texel from the same-sized glow, so the landscape fades out
  // radially.
  for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = glow.rgba[i];
  return picture;
}

SRgbaImage PaintArrow(int size, const uint8_t (&rgb)[3], int tipColumn) {
  // The classic pointer, as fractions of its height from its tip (x right, y down): the left
  // side straight down, the right side at 45 degrees, a notch and the tail between them.
  const double kOutline[][2] = {{0, 0}, {0, 0.8}, {0.19, 0.63}, {0.32, 0.94}, {0.45, 0.88}, {0.32, 0.58}, {0.56, 0.58}};
  // height is the arrow's full size in the canvas's -1..1 units, one texel short of 2; tipX maps
  // tipColumn to those units.
  const double height = 2.0 * (size - 1) / size, tipX = 2.0 * tipColumn / size - 1.0;
  std::vector<SPoint> corners;
  // The outline fractions count downward from the tip, so y is 1 minus them, which puts the tip at
  // the top edge.
  for (const auto& corner : kOutline) corners.push_back({tipX + corner[0] * height, 1.0 - corner[1] * height});
  const CVectorCanvas::Shape arrow = VectorShapes::Polygon(corners);
  const double rim = 3.0 / size;  // a dark rim of a texel and a half inside the outline
  // The rim colour is rgb times 30/250, about 12 %, so 200 becomes 24.
  const uint8_t dark[3] = {uint8_t(rgb[0] * 30 / 250), uint8_t(rgb[1] * 30 / 250), uint8_t(rgb[2] * 30 / 250)};
  CVectorCanvas canvas(size);
  canvas.Mark(arrow, dark);
  // The fill is the outline shrunk by rim, so the dark first mark shows only as the border.
  canvas.Mark([&arrow, rim](SPoint p) { return arrow(p) + rim; }, rgb);
  return canvas.Take();
}

void PaintOver(SRgbaImage& image, const SRgbaImage& picture, int left, int top) {
  // The loop bounds cover only where the picture overlaps the image, so negative offsets and
  // offsets past the image are clipped.
  for (int y = std::max(0, -top); y < picture.nHeight && y + top < image.nHeight; ++y) {
    for (int x = std::max(0, -left); x < picture.nWidth && x + left < image.nWidth; ++x) {
      const uint8_t* over = picture.At(x, y);
      uint8_t* texel = image.At(x + left, y + top);
      // Blends colour by the picture's alpha in integers and leaves the image's alpha unchanged.
      // Colour 0 at alpha 128 over 200 gives (0 + 200 · 127) / 255 = 99.
      for (int c = 0; c < 3; ++c) texel[c] = uint8_t((over[c] * over[3] + texel[c] * (255 - over[3])) / 255);
    }
  }
}

SRgbaImage PaintFlat(int width, int height, const uint8_t (&rgb)[3]) {
  return Draw(width, height, [&rgb](const SRgbaImage&, int, int, uint8_t* t) { Set(t, rgb[0], rgb[1], rgb[2], 255); });
}

SRgbaImage PaintButtonEdge(int width, int height, const uint8_t (&rgb)[3]) {
  return Draw(width, height, [&rgb](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double w = image.nWidth, px = x + 0.5, py = y + 0.5;
    // The outer side is a half-rounded end: a circle of the edge's width at each corner.
    const double cy = std::clamp(py, w, image.nHeight - w);
    const double outside = std::hypot(std::max(w - px, 0.0), py - cy) - w;  // > 0 beyond the rounding
    // Shade ramps from 45 % at the left edge to full brightness at column w.
    const double shade = 0.45 + 0.55 * std::min(px / w, 1.0);
    // The distance is halved, so the edge fades over about two texels.
    Set(t, rgb[0] * shade, rgb[1] * shade, rgb[2] * shade, 255 * std::clamp(0.5 - outside / 2, 0.0, 1.0));
  });
}

SRgbaImage PaintSheet(int width, int height, int columns, int rows) {
  return Draw(width, height, [columns, rows](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const int cellWidth = image.nWidth / columns, cellHeight = image.nHeight / rows;
    const int cell = (y / cellHeight) * columns + x / cellWidth, cells = columns * rows;
    const double hue = double(cell) / cells;
    const double u = double(x % cellWidth) / cellWidth, v = double(y % cellHeight) / cellHeight;
    // The white square shows each cell's index by where it stands. On a 4x2 sheet, cell 0's square
    // sits at u 0.0625 and cell 7's at 0.9375.
    const double spot = (cell + 0.5) / cells;  // where this cell's square stands, left to right
    const bool square = std::abs(u - spot) < 0.1 && std::abs(v - 0.5) < 0.1;
    if (square) {
      Set(t, 250, 250, 230, 255);
    } else {
      // Three cosines a third of a turn apart give a hue wheel.
      Set(t, 128 + 127 * std::cos(6.283 * hue), 128 + 127 * std::cos(6.283 * (hue - 0.33)),
          128 + 127 * std::cos(6.283 * (hue - 0.67)), 255);
    }
  });
}

SRgbaImage PaintWalker(int size, int frame, int frames) {
  // lift moves the oval up and down by 0.15 of the picture over one cycle of frames; frame
  // frames/4 lifts it highest.
  const double lift = 0.15 * std::sin(6.283 * frame / frames);
  return Draw(size, size, [lift](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double dx = (x + 0.5) / image.nWidth - 0.5, dy = (y + 0.5) / image.nHeight - 0.55 + lift;
    // dx counts double, so the oval's half-sizes are 0.15 wide by 0.3 tall.
    const double body = std::sqrt(dx * dx * 4 + dy * dy) / 0.3;  // an upright oval
    // Alpha ramps over the outer eighth of the body's normalised radius.
    Set(t, 230, 140 + 60 * dy, 60, 255 * std::clamp((1 - body) * 8, 0.0, 1.0));
  });
}

namespace {

// Where a point (u, v in -1..1, v down) lies in the shape: below 1 inside, 1 on the edge.
double ShapeDistance(EShape shape, double u, double v) {
  const double r = std::sqrt(u * u + v * v);
  // Dividing by a radius or half-size puts 1 on the outline. kCup's half-width is 0.5 - 0.15 v, so
  // it narrows toward the bottom; kGown's is 0.55 + 0.35 v, so it widens there.
  switch (shape) {
    case EShape::kRound:
      return r / 0.95;
    case EShape::kLong:
      return std::sqrt(u * u / (0.95 * 0.95) + v * v / (0.45 * 0.45));
    case EShape::kCup:
      return std::max(std::abs(u) / (0.5 - 0.15 * v), std::abs(v) / 0.9);
    case EShape::kGown:
      return std::max(std::abs(u) / (0.55 + 0.35 * v), std::abs(v) / 0.95);
  }
  // A value outside the four shapes gets 2, which makes every texel transparent.
  return 2.0;
}

// The edge fades out over about two texels of a 64-texel picture.
double EdgeAlpha(double distance) { return 255 * std::clamp((1 - distance) * 16, 0.0, 1.0); }

}  // namespace

SRgbaImage PaintShape(int size, EShape shape) {
  return Draw(size, size, [shape](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double u = (x + 0.5) / image.nWidth * 2 - 1, v = (y + 0.5) / image.nHeight * 2 - 1;
    const double distance = ShapeDistance(shape, u, v);
    // Shade darkens from 255 to 185 over the outer band, where distance goes from 0.85 to 1.
    const double shade = 255 - 70 * std::clamp((distance - 0.85) / 0.15, 0.0, 1.0);
    Set(t, shade, shade, shade, EdgeAlpha(distance));
  });
}

SRgbaImage PaintPanel(int size) {
  return Draw(size, size, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    // The rim is a sixteenth of the width plus one, so a 64-texel panel gets a 5-texel grey
    // border.
    const int rim = image.nWidth / 16 + 1;
    const bool edge = x < rim || y < rim || x >= image.nWidth - rim || y >= image.nHeight - rim;
    const double shade = edge ? 200 : 255;
    Set(t, shade, shade, shade, 255);
  });
}

SRgbaImage PaintSpoke(int size) {
  return Draw(size, size, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    // A capsule from 0.6 to 0.9 of the width along the horizontal centre line.
    const double u = (x + 0.5) / image.nWidth, v = (y + 0.5) / image.nHeight - 0.5;
    // Clamping u into 0.6..0.9 gives the nearest point on the axis, so distance is measured to a
    // capsule of radius 0.07.
    const double along = std::clamp(u, 0.6, 0.9);
    const double distance = std::sqrt((u - along) * (u - along) + v * v) - 0.07;
    Set(t, 255, 255, 255, 255 * SoftEdge(distance, 0.03));
  });
}

namespace {

// Signed distance to a box of half sizes (hx, hy) round the origin with rounded corners.
double RoundedBoxDistance(double x, double y, double hx, double hy, double radius) {
  const double qx = std::abs(x) - hx + radius, qy = std::abs(y) - hy + radius;
  // Negative inside. Outside the box it is the distance to the rounded corner; inside, the larger
  // axis gap makes the value negative.
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

}  // namespace

SRgbaImage PaintPanel(int width, int height, bool cap) {
  return Draw(width, height, [cap](const SRgbaImage& image, int x, int y, uint8_t* t) {
    // In texels; the band leaves 4 texels above and below, a cap 2 texels on the left.
    const double band = image.nHeight / 2.0 - 4, left = cap ? 2.0 : -2.0 * image.nHeight;
    const double right = 2.0 * image.nHeight, radius = cap ? std::min(band, image.nWidth - 2.0) : 0.0;
    const double cx = (left + right) / 2, px = x + 0.5 - cx, py = y + 0.5 - image.nHeight / 2.0;
    const double distance = RoundedBoxDistance(px, py, (right - left) / 2, band, radius);
    // The outer 3 texels form the light rim and the rest is the dark body; alpha reaches at most
    // 230.
    const bool rim = distance > -3;
    Set(t, rim ? 210 : 35, rim ? 210 : 40, rim ? 220 : 55, 230 * SoftEdge(distance, 1.5));
  });
}

SRgbaImage PaintWarningIcon(int size, int kind) {
  return Draw(size, size, [kind](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double u = (x + 0.5) / image.nWidth * 2 - 1, v = (y + 0.5) / image.nHeight * 2 - 1;
    double distance = 0;
    bool red = false;
    // Kind 0: a hollow rounded box with a tab on its right and a filled red bar at its left. Kind
    // 1: a rounded block with two pins and a bar below it. Any other kind: a ring crossed by a red
    // slash.
    if (kind == 0) {
      const double body = std::abs(RoundedBoxDistance(u + 0.05, v, 0.7, 0.4, 0.1)) - 0.06;
      const double tip = RoundedBoxDistance(u - 0.8, v, 0.08, 0.15, 0.02);
      const double charge = RoundedBoxDistance(u + 0.55, v, 0.1, 0.25, 0.02);
      red = charge < 0;
      distance = std::min({body, tip, charge});
    } else if (kind == 1) {
      const double plug = RoundedBoxDistance(u, v + 0.15, 0.45, 0.35, 0.15);
      const double pins = std::min(RoundedBoxDistance(u - 0.2, v + 0.7, 0.06, 0.2, 0.0),
                                   RoundedBoxDistance(u + 0.2, v + 0.7, 0.06, 0.2, 0.0));
      const double cable = RoundedBoxDistance(u, v - 0.55, 0.08, 0.35, 0.0);
      distance = std::min({plug, pins, cable});
    } else {
      const double ring = std::abs(std::hypot(u, v) - 0.7) - 0.1;
      const double slash = std::abs(u - v) / std::sqrt(2.0) - 0.09;
      // The slash counts, and is red, only within radius 0.85, the ring's outer edge.
      red = slash < 0 && std::hypot(u, v) < 0.85;
      distance = std::min(ring, std::max(slash, std::hypot(u, v) - 0.85));
    }
    Set(t, 240, red ? 60 : 240, red ? 50 : 240, 255 * SoftEdge(distance, 0.06));
  });
}

SRgbaImage PaintExclamationSign(int size) {
  return Draw(size, size, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double u = (x + 0.5) / image.nWidth * 2 - 1, v = (y + 0.5) / image.nHeight * 2 - 1;
    // Apex at the top: inside while below the two slanted sides and above the base.
    const double triangle = std::max({(std::abs(u) * 1.8 - (v + 0.9)) / 2.06, v - 0.85});
    const bool mark = RoundedBoxDistance(u, v + 0.05, 0.08, 0.35, 0.06) < 0 || std::hypot(u, v - 0.55) < 0.1;
    // The mark is dark only well inside the triangle. Everywhere else the texel is yellow with
    // soft-edged alpha, so mark texels near the edge stay yellow.
    if (mark && triangle < -0.05) {
      Set(t, 40, 30, 20, 255);
    } else {
      Set(t, 250, 200, 40, 255 * SoftEdge(triangle, 0.05));
    }
  });
}

SRgbaImage PaintArrow(int size) {
  return Draw(size, size, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double u = (x + 0.5) / image.nWidth * 2 - 1, v = (y + 0.5) / image.nHeight * 2 - 1;
    // Row 0 is the top: the head's tip at the top, the shaft below it.
    const double head = std::max(std::abs(u) * 1.2 - (v + 0.9), v - 0.1);
    const double shaft = std::max(std::abs(u) - 0.3, std::abs(v - 0.45) - 0.45);
    // min joins head and shaft into one shape before the soft edge.
    Set(t, 220, 40, 30, 255 * SoftEdge(std::min(head, shaft), 0.05));
  });
}
