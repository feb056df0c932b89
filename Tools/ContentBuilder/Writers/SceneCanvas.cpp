/*
 * Builds a square image of width texels a side by layering vector shapes and scaled pictures over
 * it, then cuts out the centred band that the aspect keeps. Shapes renders a vector canvas of the
 * same width and lays it over the whole square. Picture maps unit coordinates to texels, with x
 * and y running from -1 to 1 and y pointing up.
 */
#include "Tools/ContentBuilder/Writers/SceneCanvas.h"

#include <algorithm>
#include <cmath>

CSceneCanvas::CSceneCanvas(int width, double aspect) : m_Image(width, width), m_fAspect(aspect) {}

void CSceneCanvas::Shapes(const std::function<void(CVectorCanvas&)>& draw) {
  CVectorCanvas canvas(m_Image.nWidth);
  draw(canvas);
  Picture(canvas.Take(), {0, 0}, 2.0);
}

void CSceneCanvas::Picture(const SRgbaImage& picture, SPoint centre, double width, double height) {
  const double texelsPerUnit = m_Image.nWidth / 2.0;
  // At 100 texels a unit (width 200), a picture 0.5 units wide is 50 texels across; centred at x
  // 0, its left edge falls at 100 - 25 = 75.
  const int across = int(std::lround(width * texelsPerUnit)), down = int(std::lround(height * texelsPerUnit));
  const int left = int(std::lround((centre.x + 1.0) * texelsPerUnit - across / 2.0));
  const int top = int(std::lround((1.0 - centre.y) * texelsPerUnit - down / 2.0));
  // The start values skip rows and columns above or left of the image, and the conditions stop at
  // its far edges, so the picture is clipped.
  for (int y = std::max(0, -top); y < down && y + top < m_Image.nHeight; ++y) {
    for (int x = std::max(0, -left); x < across && x + left < m_Image.nWidth; ++x) {
      // Nearest-texel sampling scales any picture size to across x down; the min keeps the index
      // inside the picture.
      const uint8_t* over = picture.At(std::min(picture.nWidth - 1, x * picture.nWidth / across),
                                       std::min(picture.nHeight - 1, y * picture.nHeight / down));
      const uint8_t rgb[3] = {over[0], over[1], over[2]};
      BlendOver(m_Image.At(x + left, y + top), rgb, over[3] / 255.0);
    }
  }
}

SRgbaImage CSceneCanvas::Take() const {
  // Width 200 and aspect 2 give a band 100 texels high, starting at row 50 of the square.
  const int height = int(std::lround(m_Image.nWidth / m_fAspect)), top = (m_Image.nHeight - height) / 2;
  SRgbaImage band(m_Image.nWidth, height);
  for (int y = 0; y < height; ++y) {
    std::copy(m_Image.At(0, y + top), m_Image.At(0, y + top) + m_Image.nWidth * 4, band.At(0, y));
  }
  return band;
}
