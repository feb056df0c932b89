#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace {

uint8_t Byte(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

void Set(uint8_t* texel, double r, double g, double b, double a) {
  texel[0] = Byte(r);
  texel[1] = Byte(g);
  texel[2] = Byte(b);
  texel[3] = Byte(a);
}

// Distance from the centre: 0 there, 1 at the middle of an edge.
double Radius(const SRgbaImage& image, int x, int y) {
  const double dx = (x + 0.5) / image.nWidth * 2 - 1, dy = (y + 0.5) / image.nHeight * 2 - 1;
  return std::sqrt(dx * dx + dy * dy);
}

template <typename Paint>
SRgbaImage Draw(int width, int height, Paint paint) {
  SRgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) paint(image, x, y, image.At(x, y));
  }
  return image;
}

}  // namespace

SRgbaImage PaintChecker(int width, int height, int square) {
  return Draw(width, height, [square](const SRgbaImage&, int x, int y, uint8_t* t) {
    if ((x / square + y / square) % 2) {
      Set(t, 236, 196, 120, 255);
    } else {
      Set(t, 150, 70, 40, 255);
    }
  });
}

SRgbaImage PaintSky(int width, int height) {
  return Draw(width, height, [](const SRgbaImage& image, int, int y, uint8_t* t) {
    const double f = double(y) / std::max(1, image.nHeight - 1);
    Set(t, 30 + 200 * f, 70 + 170 * f, 160 + 90 * f, 255);
  });
}

SRgbaImage PaintRings(int width, int height) {
  return Draw(width, height, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double r = Radius(image, x, y);
    const double wave = 0.5 + 0.5 * std::cos(r * 18.0);
    Set(t, 255 * wave, 120 + 100 * r, 255 * (1 - wave), 255 * std::clamp(1.2 - r, 0.0, 1.0));
  });
}

SRgbaImage PaintBars(int width, int height) {
  static const uint8_t kBars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                      {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
  return Draw(width, height, [](const SRgbaImage& image, int x, int, uint8_t* t) {
    const uint8_t* bar = kBars[x * 8 / image.nWidth];
    Set(t, bar[0], bar[1], bar[2], 255);
  });
}

SRgbaImage PaintGlow(int width, int height) {
  return Draw(width, height, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double r = Radius(image, x, y);
    Set(t, 255, 255, 255, 255 * std::clamp(1 - r * r, 0.0, 1.0));
  });
}

SRgbaImage PaintLandscape(int width, int height) {
  return Draw(width, height, [](const SRgbaImage& image, int x, int y, uint8_t* t) {
    const double u = double(x) / image.nWidth, v = double(y) / image.nHeight;
    const double hill = 0.55 + 0.08 * std::sin(u * 9.0) + 0.04 * std::sin(u * 31.0 + 1.0);
    if (v < hill) {
      Set(t, 90 + 120 * v, 150 + 90 * v, 235, 255);
    } else {
      const double grass = 0.5 + 0.5 * std::sin(x * 0.9) * std::sin(y * 1.3);
      Set(t, 40 + 50 * grass, 110 + 80 * grass * (1 - v), 30 + 20 * v, 255);
    }
  });
}
