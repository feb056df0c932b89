#pragma once

#include <functional>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"
#include "Tools/ContentBuilder/Writers/VectorCanvas.h"

// A wide picture built in layers: shapes drawn on a vector canvas, pictures (faces, foods)
// laid over them, then more shapes in front. The unit space is the vector canvas's, x -1..1
// across the width; the picture keeps the band |y| <= 1 / aspect of it.
class CSceneCanvas {
 public:
  CSceneCanvas(int width, double aspect);

  // Shapes drawn over everything so far.
  void Shapes(const std::function<void(CVectorCanvas&)>& draw);
  // The picture laid over everything so far, centred on the point, side units wide; or
  // stretched to width x height units.
  void Picture(const SRgbaImage& picture, SPoint centre, double side) { Picture(picture, centre, side, side); }
  void Picture(const SRgbaImage& picture, SPoint centre, double width, double height);

  // Texels across that many units: the size to paint a laid picture at.
  int Texels(double side) const { return int(side * m_Image.nWidth / 2.0 + 0.5); }

  SRgbaImage Take() const;

 private:
  SRgbaImage m_Image;
  double m_fAspect;
};
