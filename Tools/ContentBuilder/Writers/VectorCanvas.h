#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// Pictures drawn from shapes given by their signed distance (negative inside), with smooth
// edges: each texel takes as much of a shape's colour as the shape covers of it.
struct SPoint {
  double x, y;
};

double CircleDistance(SPoint p, SPoint centre, double radius);
// Close to the true distance near the edge, which is all the smooth edge needs.
double EllipseDistance(SPoint p, SPoint centre, SPoint radii);
double BoxDistance(SPoint p, SPoint centre, SPoint half, double corner);
double CapsuleDistance(SPoint p, SPoint from, SPoint to, double radius);
// The point turned about the centre by the angle (radians, counter-clockwise with y up).
SPoint Turned(SPoint p, SPoint centre, double radians);

// How much of a texel a shape covers whose edge lies that many texels away (negative inside).
double Coverage(double texels);
// Lays the colour over the texel with that coverage; the texel's alpha grows with it.
void BlendOver(uint8_t* texel, const uint8_t (&rgb)[3], double cover);
// The colour with each channel times the factor, kept in 0..255.
void Shaded(const uint8_t (&rgb)[3], double factor, uint8_t (&out)[3]);

// A square picture on a clear ground, drawn in a unit space: x right and y up, both -1..1.
class CVectorCanvas {
 public:
  using Shape = std::function<double(SPoint)>;

  explicit CVectorCanvas(int size);

  // The shape in the colour, lit a little from the upper left, inside a darker rim of about a
  // texel and a half of a 64-texel picture (none when rim is false).
  void Part(const Shape& shape, const uint8_t (&fill)[3], bool rim = true);
  // The shape in the colour, flat and without a rim: marks, seeds, eyes.
  void Mark(const Shape& shape, const uint8_t (&colour)[3], double opacity = 1.0);
  // Later parts are drawn scaled by the factor about the point (in the picture's units), so
  // that a whole drawing can stand small inside another.
  void Place(SPoint centre, double scale);

  SRgbaImage Take() { return std::move(m_Image); }

 private:
  template <typename Paint>
  void ForEachTexel(const Shape& shape, Paint paint);

  SRgbaImage m_Image;
  SPoint m_Centre = {0, 0};
  double m_fScale = 1.0;
  double m_fRim = 0.045;
};

// Shapes to draw with, as distance functions.
namespace VectorShapes {
using Shape = CVectorCanvas::Shape;
Shape Circle(SPoint centre, double radius);
Shape Ellipse(SPoint centre, SPoint radii);
Shape Box(SPoint centre, SPoint half, double corner);
Shape Capsule(SPoint from, SPoint to, double radius);
Shape Polygon(std::vector<SPoint> corners);  // any simple polygon, its corners in order either way round
Shape Union(Shape a, Shape b);
Shape Inside(Shape a, Shape b);  // where both are
Shape Below(double y);           // the half plane below the height
Shape Above(double y);
// A band of that half width along a line through the point at the angle.
Shape Stripe(SPoint through, double radians, double halfWidth);
Shape Turn(Shape shape, SPoint centre, double radians);
// A line of that half width along the parabola y = bend x x through middle (x and y measured from
// it), for x from -halfLength to halfLength.
Shape Curve(SPoint middle, double bend, double halfLength, double halfWidth);
}  // namespace VectorShapes
