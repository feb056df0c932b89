/*
 * Draws the demo's faces, cooks and customer parts as vector shapes on a CVectorCanvas. The
 * painters in FacePainters build shapes from VectorShapes (circles, ellipses, boxes, polygons,
 * unions and clipped regions) around the origin and pass each with a colour to the canvas's Part
 * or Mark. Eyes and hats sit at positive y and the mouth at negative y. Each public function
 * creates a canvas of the requested size, may call Place before painting, and returns the picture
 * through Take.
 */
#include "Tools/ContentBuilder/Writers/FacePictures.h"

#include <algorithm>

#include "Tools/ContentBuilder/Writers/VectorCanvas.h"

// A namespace of its own, so that the shapes' short names stay among the painters.
namespace FacePainters {

using namespace VectorShapes;

const uint8_t kEye[3] = {50, 34, 26}, kCheek[3] = {240, 130, 120}, kHatWhite[3] = {252, 252, 250};
const uint8_t kHatFold[3] = {200, 200, 206}, kPartWhite[3] = {255, 255, 255}, kHair[3] = {170, 120, 72},
              kCrossRed[3] = {220, 40, 40}, kFrame[3] = {40, 40, 48};

// Eyes, cheeks, brows and mouth of a face of that radius about the centre.
void Features(CVectorCanvas& c, SPoint at, double r, int mood) {
  // Side -1 paints the left eye, highlight, cheek and brow, and side +1 the right ones.
  for (const double side : {-1.0, 1.0}) {
    const SPoint eye = {at.x + side * 0.36 * r, at.y + 0.14 * r};
    c.Mark(Ellipse(eye, {0.1 * r, 0.14 * r}), kEye);
    c.Mark(Circle({eye.x + 0.03 * r, eye.y + 0.05 * r}, 0.035 * r), kPartWhite);
    c.Mark(Circle({at.x + side * 0.56 * r, at.y - 0.2 * r}, 0.13 * r), kCheek, 0.35);
    // Angry brows come down towards the nose.
    if (mood == 3)
      c.Mark(Capsule({eye.x - side * 0.14 * r, eye.y + 0.2 * r}, {eye.x + side * 0.12 * r, eye.y + 0.3 * r}, 0.04 * r),
             kEye);
  }
  // Smile and frown bend by the same amount in opposite directions, and a straight mouth has no
  // bend. The bend is passed divided by r, so it scales with the face: on the 0.9 face a smile
  // passes about 1.78. The smile also sits lowest, at 0.5r below the centre.
  const double bend = mood == 1 ? 1.6 : mood == 3 ? -1.6 : 0.0;
  const double middle = mood == 1 ? -0.5 : mood == 3 ? -0.36 : -0.42;
  c.Mark(Curve({at.x, at.y + middle * r}, bend / r, 0.42 * r, 0.055 * r), SFaceLooks::kMouth);
}

void Head(CVectorCanvas& c, SPoint at, double r, const uint8_t (&skin)[3], int mood) {
  c.Part(Circle(at, r), skin);
  Features(c, at, r, mood);
}

void CookHat(CVectorCanvas& c) {
  // The crown is three overlapping circles above the band's box.
  const Shape puff = Union(Union(Circle({-0.32, 0.6}, 0.26), Circle({0.32, 0.6}, 0.26)), Circle({0, 0.7}, 0.3));
  c.Part(Union(puff, Box({0, 0.34}, {0.44, 0.16}, 0.04)), kHatWhite);
  // The clip box is 0.4 wide against the band's 0.44, so the fold line stops short of the band's
  // rounded ends.
  c.Mark(Inside(Stripe({0, 0.42}, 0, 0.025), Box({0, 0.34}, {0.4, 0.16}, 0.0)), kHatFold);
}

void Part(CVectorCanvas& c, ECustomerPart part) {
  switch (part) {
    case ECustomerPart::kShortHair:
      // The ellipse, centred below the origin and taller than wide, is clipped by Above(-0.6), so
      // only its upper cap shows.
      c.Part(Inside(Ellipse({0, -0.5}, {0.92, 1.3}), Above(-0.6)), kHair);
      return;
    case ECustomerPart::kLongHair: {
      // Open where the face and the neck are, below a fringe over the forehead.
      const Shape hair = Union(Circle({0, 0.16}, 0.8), Box({0, -0.3}, {0.96, 0.64}, 0.3));
      const Shape open = Union(Circle({0, 0.12}, 0.8), Box({0, -0.6}, {0.62, 0.6}, 0.0));
      // Shapes are signed distances, negative inside, as the glasses' rims rely on. The min is
      // therefore negative outside the opening or above y = 0.5, so the opening cuts the hair only
      // below 0.5, and the hair above it is left whole as the fringe.
      c.Part(Inside(hair, [open](SPoint p) { return std::min(-open(p), 0.5 - p.y); }), kHair);
      return;
    }
    case ECustomerPart::kBunHair:
      c.Part(Circle({0, 0.55}, 0.36), kHair);
      c.Part(Inside(Ellipse({0, -0.8}, {0.92, 1.2}), Above(-0.8)), kHair);
      return;
    case ECustomerPart::kMoustache:
      c.Part(Union(Ellipse({-0.42, 0}, {0.46, 0.3}), Ellipse({0.42, 0}, {0.46, 0.3})), kHair);
      return;
    case ECustomerPart::kPeakedCap:
      c.Part(Ellipse({0.3, -0.55}, {0.62, 0.18}), kPartWhite);
      c.Part(Union(Inside(Ellipse({0, -0.3}, {0.86, 0.9}), Above(-0.45)), Box({0, -0.42}, {0.8, 0.16}, 0.06)),
             kPartWhite);
      c.Mark(Circle({0, -0.12}, 0.14), {230, 190, 60});
      return;
    case ECustomerPart::kHardHat:
      c.Part(Box({0, -0.55}, {0.9, 0.1}, 0.08), kPartWhite);
      c.Part(Inside(Ellipse({0, -0.5}, {0.7, 1.1}), Above(-0.5)), kPartWhite);
      c.Mark(Box({0, 0.05}, {0.07, 0.45}, 0.04), kHatFold);
      return;
    case ECustomerPart::kTopHat:
      c.Part(Box({0, -0.72}, {0.9, 0.1}, 0.08), kPartWhite);
      c.Part(Box({0, 0.05}, {0.55, 0.75}, 0.06), kPartWhite);
      // A grey hatband across the crown, just above the brim at -0.72.
      c.Part(Box({0, -0.42}, {0.55, 0.1}, 0.0), {150, 150, 150}, false);
      return;
    case ECustomerPart::kBow:
      c.Part(Polygon({{0, 0}, {-0.85, 0.5}, {-0.85, -0.5}}), kPartWhite);
      c.Part(Polygon({{0, 0}, {0.85, 0.5}, {0.85, -0.5}}), kPartWhite);
      c.Part(Circle({0, 0}, 0.22), kPartWhite);
      return;
    case ECustomerPart::kNurseCap:
      c.Part(Polygon({{-0.85, -0.6}, {0.85, -0.6}, {0.6, 0.5}, {-0.6, 0.5}}), kHatWhite);
      c.Mark(Union(Box({0, -0.05}, {0.08, 0.3}, 0.0), Box({0, -0.05}, {0.3, 0.08}, 0.0)), kCrossRed);
      return;
    case ECustomerPart::kGlasses:
      for (const double x : {-0.5, 0.5})
        c.Mark([x](SPoint p) { return std::abs(CircleDistance(p, {x, 0}, 0.36)) - 0.07; }, kFrame);
      c.Mark(Capsule({-0.14, 0.05}, {0.14, 0.05}, 0.06), kFrame);
      return;
  }
}

}  // namespace FacePainters

// Uses SFaceLooks::kSkin as the skin.
SRgbaImage PaintFace(int size, int mood) { return PaintFace(size, mood, SFaceLooks::kSkin); }

SRgbaImage PaintFace(int size, int mood, const uint8_t (&skin)[3]) {
  CVectorCanvas canvas(size);
  FacePainters::Head(canvas, {0, 0}, 0.9, skin, mood);
  return canvas.Take();
}

SRgbaImage PaintCook(int size, const uint8_t (&skin)[3], bool lit, const uint8_t (&ring)[3]) {
  CVectorCanvas canvas(size);
  // The ring (radius 0.9, 0.12 thick) is marked before Place is called.
  if (lit) canvas.Mark([](SPoint p) { return std::abs(CircleDistance(p, {0, 0}, 0.9)) - 0.06; }, ring);
  uint8_t face[3];
  // The skin factor is 1.1 when lit and 1.0 otherwise.
  Shaded(skin, lit ? 1.1 : 1.0, face);
  canvas.Place({0, -0.06}, 0.86);
  // Mood 1 smiles. The head is lowered to -0.34 with radius 0.64, leaving room for the hat, which
  // reaches about y = 0.96.
  FacePainters::Head(canvas, {0, -0.34}, 0.64, face, 1);
  FacePainters::CookHat(canvas);
  return canvas.Take();
}

SRgbaImage PaintCustomerPart(int size, ECustomerPart part) {
  CVectorCanvas canvas(size);
  canvas.Place({0, 0}, 0.94);
  FacePainters::Part(canvas, part);
  return canvas.Take();
}
