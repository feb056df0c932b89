/*
 * Draws anti-aliased pictures from signed distance functions. The VectorShapes builders return
 * lambdas that capture their parameters, and Union and Inside combine them by min and max.
 * CVectorCanvas evaluates a shape at each texel centre after undoing the current placement,
 * converts the distance into texels, and blends its colour over the texel by the fraction it
 * covers. Calls paint over one another in the order they are made, and Place changes the frame for
 * every later call until the next Place.
 */
#include "Tools/ContentBuilder/Writers/VectorCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

double CircleDistance(SPoint p, SPoint centre, double radius) {
  return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

double EllipseDistance(SPoint p, SPoint centre, SPoint radii) {
  // The point is scaled onto a unit circle; scaling the result by the smaller radius gives a
  // distance that is exact for a circle and approximate for other ellipses.
  const double u = (p.x - centre.x) / radii.x, v = (p.y - centre.y) / radii.y;
  return (std::hypot(u, v) - 1.0) * std::min(radii.x, radii.y);
}

double BoxDistance(SPoint p, SPoint centre, SPoint half, double corner) {
  // The box is shrunk by the corner radius and the distance to that shrunk box is taken, minus the
  // radius. Outside it, hypot of the positive parts; inside, the larger of the two negative parts.
  const double qx = std::abs(p.x - centre.x) - (half.x - corner), qy = std::abs(p.y - centre.y) - (half.y - corner);
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - corner;
}

double CapsuleDistance(SPoint p, SPoint from, SPoint to, double radius) {
  const double dx = to.x - from.x, dy = to.y - from.y, length2 = dx * dx + dy * dy;
  // t is the projection of the point onto the segment, clamped to its ends; a zero-length segment
  // uses the from point. For a segment from (0,0) to (2,0) and p = (3,1), t = 6/4 = 1.5 is clamped
  // to 1, so the distance is √2 - radius.
  const double t = length2 > 0 ? std::clamp(((p.x - from.x) * dx + (p.y - from.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - from.x - t * dx, p.y - from.y - t * dy) - radius;
}

SPoint Turned(SPoint p, SPoint centre, double radians) {
  const double c = std::cos(radians), s = std::sin(radians), x = p.x - centre.x, y = p.y - centre.y;
  return {centre.x + x * c - y * s, centre.y + x * s + y * c};
}

// A linear ramp one texel wide: an edge 0.5 texel outside the centre gives 0, an edge through the
// centre gives 0.5, and an edge 0.5 inside gives 1.
double Coverage(double texels) { return std::clamp(0.5 - texels, 0.0, 1.0); }

void BlendOver(uint8_t* texel, const uint8_t (&rgb)[3], double cover) {
  if (cover <= 0.0) return;
  // Straight-alpha "over". The early return keeps cover positive, so alpha is positive too. For
  // example, cover 0.5 on a clear texel gives alpha 0.5, and the colour comes out exactly rgb.
  const double below = texel[3] / 255.0, alpha = cover + below * (1.0 - cover);
  for (int i = 0; i < 3; ++i) {
    const double mixed = (rgb[i] * cover + texel[i] * below * (1.0 - cover)) / alpha;
    texel[i] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0, 255.0)));
  }
  texel[3] = static_cast<uint8_t>(std::lround(alpha * 255.0));
}

void Shaded(const uint8_t (&rgb)[3], double factor, uint8_t (&out)[3]) {
  for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(std::clamp(std::lround(rgb[i] * factor), 0L, 255L));
}

CVectorCanvas::CVectorCanvas(int size) : m_Image(size, size) {}

template <typename Paint>
void CVectorCanvas::ForEachTexel(const Shape& shape, Paint paint) {
  const int size = m_Image.nWidth;
  // The picture spans 2 units across size texels, and local units are scaled by m_fScale; for size
  // 64 and scale 0.5 that is 16 texels per local unit.
  const double texelsPerUnit = size / 2.0 * m_fScale;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const SPoint picture = {(x + 0.5) / size * 2.0 - 1.0, 1.0 - (y + 0.5) / size * 2.0};
      // This undoes Place, mapping the texel back into the frame the shape was written in.
      const SPoint local = {(picture.x - m_Centre.x) / m_fScale, (picture.y - m_Centre.y) / m_fScale};
      const double distance = shape(local);
      // Texels whose edge lies at least half a texel outside would get zero coverage, so they are
      // skipped.
      if (distance * texelsPerUnit < 0.5) paint(m_Image.At(x, y), local, distance * texelsPerUnit, texelsPerUnit);
    }
  }
}

void CVectorCanvas::Part(const Shape& shape, const uint8_t (&fill)[3], bool rim) {
  uint8_t edge[3];
  Shaded(fill, 0.55, edge);
  const double rimWidth = rim ? m_fRim : 0.0;
  ForEachTexel(shape, [&](uint8_t* texel, SPoint p, double texels, double texelsPerUnit) {
    uint8_t lit[3];
    // The factor 1 + 0.03(y - x) runs from 0.94 at the lower right to 1.06 at the upper left.
    Shaded(fill, 1.0 + 0.06 * (p.y - p.x) / 2.0, lit);
    if (rim) BlendOver(texel, edge, Coverage(texels));
    // The whole shape is first laid in the edge colour. The fill then goes over the shape shrunk
    // by the rim width, which leaves a band of edge colour showing at the border.
    BlendOver(texel, lit, Coverage(texels + rimWidth * texelsPerUnit));
  });
}

void CVectorCanvas::Mark(const Shape& shape, const uint8_t (&colour)[3], double opacity) {
  ForEachTexel(shape, [&](uint8_t* texel, SPoint, double texels, double) {
    // Opacity scales the coverage, so the edge stays smooth at any opacity.
    BlendOver(texel, colour, opacity * Coverage(texels));
  });
}

void CVectorCanvas::Place(SPoint centre, double scale) {
  m_Centre = centre;
  m_fScale = scale;
}

namespace VectorShapes {

Shape Circle(SPoint centre, double radius) {
  return [=](SPoint p) { return CircleDistance(p, centre, radius); };
}
Shape Ellipse(SPoint centre, SPoint radii) {
  return [=](SPoint p) { return EllipseDistance(p, centre, radii); };
}
Shape Box(SPoint centre, SPoint half, double corner) {
  return [=](SPoint p) { return BoxDistance(p, centre, half, corner); };
}
Shape Capsule(SPoint from, SPoint to, double radius) {
  return [=](SPoint p) { return CapsuleDistance(p, from, to, radius); };
}
Shape Polygon(std::vector<SPoint> corners) {
  return [corners](SPoint p) {
    double nearest = 1e9;
    bool inside = false;
    // j trails i, so each (i, j) is one side of the polygon, including the closing side from the
    // last corner to the first.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      nearest = std::min(nearest, CapsuleDistance(p, corners[i], corners[j], 0.0));
      const SPoint a = corners[i], b = corners[j];
      // An even-odd crossing count along a ray toward +x decides inside; the distance is to the
      // nearest side.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
  };
}
Shape Union(Shape a, Shape b) {
  // The minimum of two distances keeps the union's sign right, though inside it is only
  // approximately the true distance.
  return [=](SPoint p) { return std::min(a(p), b(p)); };
}
Shape Inside(Shape a, Shape b) {
  return [=](SPoint p) { return std::max(a(p), b(p)); };
}
Shape Below(double y) {
  return [=](SPoint p) { return p.y - y; };
}
Shape Above(double y) {
  return [=](SPoint p) { return y - p.y; };
}
Shape Stripe(SPoint through, double radians, double halfWidth) {
  return [=](SPoint p) {
    // The point's coordinate across the line, found by rotating it by the angle, measures its
    // distance from the line.
    return std::abs(-(p.x - through.x) * std::sin(radians) + (p.y - through.y) * std::cos(radians)) - halfWidth;
  };
}
Shape Turn(Shape shape, SPoint centre, double radians) {
  // The point is turned by the opposite angle, so the shape appears turned by the given one.
  return [=](SPoint p) { return shape(Turned(p, centre, -radians)); };
}

Shape Curve(SPoint middle, double bend, double halfLength, double halfWidth) {
  return [=](SPoint p) {
    // The parabola is approximated by 12 straight capsules; with halfLength 1, each capsule spans
    // 1/6 in x.
    const int kSegments = 12;
    double nearest = 1e9;
    for (int i = 0; i < kSegments; ++i) {
      const double x0 = -halfLength + 2 * halfLength * i / kSegments,
                   x1 = -halfLength + 2 * halfLength * (i + 1) / kSegments;
      nearest = std::min(nearest, CapsuleDistance(p, {middle.x + x0, middle.y + bend * x0 * x0},
                                                  {middle.x + x1, middle.y + bend * x1 * x1}, halfWidth));
    }
    return nearest;
  };
}

}  // namespace VectorShapes
