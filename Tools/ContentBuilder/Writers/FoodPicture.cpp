/*
 * Paints each food look as a picture on a vector canvas. PaintFood and PaintDrinkButton make a
 * canvas of the given size, set where the drawing goes with Place, hand it to Draw, and then take
 * the image. Draw picks one painter per EFoodLook. Each painter builds shapes from the
 * VectorShapes helpers, with coordinates within about ±1 and y growing upwards, and lays them down
 * with Part and Mark in the food's main and detail colours plus a few fixed ones. The code treats
 * a shape's value at a point as negative inside, so max intersects, adding a constant shrinks a
 * shape and subtracting one grows it. Calls run in painting order, so each later part lies over
 * the earlier ones.
 */
#include "Tools/ContentBuilder/Writers/FoodPicture.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "Tools/ContentBuilder/Writers/VectorCanvas.h"

// A namespace of its own, so that the shapes' short names stay among the painters.
namespace FoodPainters {

using namespace VectorShapes;
using Colour = uint8_t[3];

// Fixed colours that every food uses whatever its own colours: white for labels and steam, grey
// for glass, a dark ink for eyes and sticks, pure white for shine, green for herbs and straws, red
// for tomatoes and straws.
const uint8_t kFoodWhite[3] = {250, 250, 246}, kGlassGrey[3] = {214, 226, 236}, kFoodInk[3] = {40, 30, 24};
const uint8_t kShine[3] = {255, 255, 255}, kHerbGreen[3] = {80, 160, 60}, kTomatoRed[3] = {210, 40, 40};

void Shade(const Colour& colour, double factor, Colour& out) { Shaded(colour, factor, out); }

void Bun(CVectorCanvas& c, const SFoodColours& k) {
  // The base is a flat rounded slab, and the dome is the part of a tall ellipse above y = -0.3, so
  // the dome's lower edge meets the slab.
  c.Part(Box({0, -0.5}, {0.84, 0.16}, 0.14), k.m_aMain);
  c.Part(Inside(Ellipse({0, -0.28}, {0.86, 0.92}), Above(-0.3)), k.m_aMain);
  for (const SPoint seed : {SPoint{-0.4, 0.2},
                            {-0.05, 0.45},
                            {0.3, 0.28},
                            {0.0, 0.05},
                            {0.5, -0.02},
                            {-0.5, -0.1},
                            {0.3, -0.2},
                            {-0.25, -0.15}}) {
    // Each seed is turned about its own centre by an angle equal to its x, so the seeds at x =
    // -0.4 and x = 0.5 tilt opposite ways.
    c.Mark(Turn(Ellipse(seed, {0.08, 0.045}), seed, seed.x), k.m_aDetail);
  }
}

void HotDogBun(CVectorCanvas& c, const SFoodColours& k) {
  c.Part(Capsule({-0.56, -0.05}, {0.56, -0.05}, 0.38), k.m_aMain);
  c.Mark(Capsule({-0.5, 0.1}, {0.5, 0.1}, 0.08), k.m_aDetail);
  // The roll's main colour shaded by 1.2 gives the thin streak along its front.
  Colour light;
  Shade(k.m_aMain, 1.2, light);
  c.Mark(Capsule({-0.45, -0.2}, {0.35, -0.2}, 0.04), light, 0.6);
}

void Patty(CVectorCanvas& c, const SFoodColours& k) {
  Colour side;
  // The side is the main colour shaded to 0.75, in an ellipse the same size as the top but 0.16
  // lower, so only a lower rim of it shows under the top.
  Shade(k.m_aMain, 0.75, side);
  c.Part(Ellipse({0, -0.12}, {0.86, 0.56}), side);
  const Shape top = Ellipse({0, 0.04}, {0.86, 0.56});
  c.Part(top, k.m_aMain);
  // There are three grill stripes at x = -0.4, 0 and 0.4, each cut to an ellipse smaller than the
  // top so they stop short of the patty's edge.
  for (const double x : {-0.4, 0.0, 0.4})
    c.Mark(Inside(Stripe({x, 0.04}, 0.9, 0.05), Ellipse({0, 0.04}, {0.72, 0.44})), k.m_aDetail);
}

void Sausage(CVectorCanvas& c, const SFoodColours& k) {
  const SPoint from = {-0.62, -0.42}, to = {0.62, 0.42};
  c.Part(Capsule(from, to, 0.27), k.m_aMain);
  // The tied ends are small circles just past each end of the capsule, pushed outwards along its
  // slant.
  c.Mark(Circle({from.x - 0.16, from.y - 0.1}, 0.08), k.m_aDetail);
  c.Mark(Circle({to.x + 0.16, to.y + 0.1}, 0.08), k.m_aDetail);
  c.Mark(Capsule({-0.45, -0.16}, {0.3, 0.36}, 0.05), kShine, 0.55);
}

void Fries(CVectorCanvas& c, const SFoodColours& k) {
  const double sticks[][2] = {{-0.4, 0.15}, {-0.2, 0.1},   {0.0, 0.2},   {0.2, 0.05},
                              {0.38, 0.14}, {-0.1, -0.05}, {0.12, -0.02}};
  // Each stick is a box raised by 0.28 plus its own offset and turned about the point below it on
  // y = 0 by -0.35 times its x. The stick at x = -0.4 turns by 0.14 and the one at x = 0.38 by
  // -0.133, so the sticks fan out. The carton comes after them and hides their lower ends.
  for (const auto& stick : sticks)
    c.Part(Turn(Box({stick[0], 0.28 + stick[1]}, {0.1, 0.5}, 0.04), {stick[0], 0}, -stick[0] * 0.35), k.m_aMain);
  c.Part(Polygon({{-0.6, 0.05}, {0.6, 0.05}, {0.44, -0.86}, {-0.44, -0.86}}), k.m_aDetail);
  // The band is cut to the same carton polygon, so it stays on the carton.
  c.Mark(Inside(Stripe({0, -0.3}, 0, 0.07), Polygon({{-0.6, 0.05}, {0.6, 0.05}, {0.44, -0.86}, {-0.44, -0.86}})),
         kFoodWhite, 0.8);
}

void Potato(CVectorCanvas& c, const SFoodColours& k) {
  // Two overlapping ellipses of different sizes give the potato its uneven outline.
  c.Part(Union(Ellipse({-0.2, 0.0}, {0.62, 0.5}), Ellipse({0.3, -0.05}, {0.52, 0.44})), k.m_aMain);
  for (const SPoint eye : {SPoint{-0.45, 0.15}, {0.05, -0.2}, {0.45, 0.12}, {-0.15, 0.28}})
    c.Mark(Ellipse(eye, {0.06, 0.04}), k.m_aDetail);
}

// The leaf's value is the ellipse's value minus 0.07·cos(9·angle about the origin). Its edge
// therefore swells out by up to 0.07 at nine points and sinks in between them.
Shape Leaf() {
  return [](SPoint p) {
    const double angle = std::atan2(p.y, p.x);
    return EllipseDistance(p, {0, 0}, {0.82, 0.7}) - 0.07 * std::cos(9 * angle);
  };
}

void Lettuce(CVectorCanvas& c, const SFoodColours& k) {
  c.Part(Leaf(), k.m_aMain);
  c.Mark(Capsule({-0.6, -0.35}, {0.55, 0.3}, 0.04), k.m_aDetail);
  for (const double t : {-0.3, 0.0, 0.3}) {
    // The vein roots lie on the midrib, which runs from (-0.6, -0.35) with a slope of 0.65/1.15 ≈
    // 0.565. The values t = -0.3, 0 and 0.3 give roots at y ≈ -0.18, -0.01 and 0.16. From each
    // root, one vein goes up and left and one goes down and right.
    const SPoint root = {t, -0.35 + (t + 0.6) * 0.565};
    c.Mark(Capsule(root, {root.x - 0.22, root.y + 0.34}, 0.025), k.m_aDetail);
    c.Mark(Capsule(root, {root.x + 0.26, root.y - 0.28}, 0.025), k.m_aDetail);
  }
}

void KetchupBottle(CVectorCanvas& c, const SFoodColours& k) {
  // The nozzle, cap, body, label and the main-coloured circle on the label are laid in that order,
  // each over the ones before.
  c.Part(Polygon({{-0.1, 0.9}, {0.1, 0.9}, {0.2, 0.55}, {-0.2, 0.55}}), k.m_aDetail);
  c.Part(Box({0, 0.5}, {0.3, 0.1}, 0.05), k.m_aDetail);
  c.Part(Box({0, -0.2}, {0.42, 0.66}, 0.2), k.m_aMain);
  c.Part(Box({0, -0.22}, {0.3, 0.22}, 0.05), kFoodWhite);
  c.Mark(Circle({0, -0.22}, 0.12), k.m_aMain);
}

void SodaCup(CVectorCanvas& c, const SFoodColours& k) {
  // The straw comes first, so the cup and lid laid after it cover its lower end.
  c.Part(Capsule({0.05, 0.5}, {0.3, 0.92}, 0.06), kTomatoRed);
  c.Part(Polygon({{-0.5, 0.4}, {0.5, 0.4}, {0.36, -0.88}, {-0.36, -0.88}}), k.m_aMain);
  c.Mark(Inside(Stripe({0, -0.2}, 0, 0.12), Polygon({{-0.5, 0.4}, {0.5, 0.4}, {0.36, -0.88}, {-0.36, -0.88}})),
         kFoodWhite);
  c.Part(Box({0, 0.46}, {0.58, 0.1}, 0.06), k.m_aDetail);
}

void NutDish(CVectorCanvas& c, const SFoodColours& k) {
  for (const SPoint nut : {SPoint{-0.4, -0.05}, {0.0, 0.0}, {0.4, -0.05}, {-0.2, 0.28}, {0.2, 0.3}, {0.0, 0.52}}) {
    // Each nut is turned about its centre by its x plus 0.3. The dish is the part of an ellipse
    // below y = -0.15; it is laid after the nuts and covers their bottoms.
    c.Part(Turn(Ellipse(nut, {0.22, 0.15}), nut, nut.x + 0.3), k.m_aMain);
  }
  c.Part(Inside(Ellipse({0, -0.2}, {0.85, 0.6}), Below(-0.15)), k.m_aDetail);
}

void SoupPot(CVectorCanvas& c, const SFoodColours& k) {
  // The handles come first, then the bowl (a tall ellipse cut below y = 0.25), its rim, and the
  // smaller inner ellipse of soup in the main colour. Three steam strokes rise above the rim.
  c.Part(Capsule({-0.86, 0.1}, {-0.6, 0.1}, 0.09), k.m_aDetail);
  c.Part(Capsule({0.6, 0.1}, {0.86, 0.1}, 0.09), k.m_aDetail);
  c.Part(Inside(Ellipse({0, 0.2}, {0.72, 1.0}), Below(0.25)), k.m_aDetail);
  c.Part(Ellipse({0, 0.25}, {0.72, 0.28}), k.m_aDetail);
  c.Part(Ellipse({0, 0.25}, {0.62, 0.21}), k.m_aMain, false);
  for (const double x : {-0.22, 0.0, 0.22}) c.Mark(Capsule({x, 0.5}, {x + 0.06, 0.82}, 0.035), kFoodWhite, 0.7);
}

void SoupPlate(CVectorCanvas& c, const SFoodColours& k) {
  // The plate's deep part below y = -0.05 goes under its wide rim, the soup fills a smaller
  // ellipse, and two herb leaves are turned opposite ways.
  c.Part(Inside(Ellipse({0, -0.05}, {0.6, 0.6}), Below(-0.05)), k.m_aDetail);
  c.Part(Ellipse({0, 0.0}, {0.92, 0.42}), k.m_aDetail);
  c.Part(Ellipse({0, 0.02}, {0.62, 0.26}), k.m_aMain);
  c.Mark(Turn(Ellipse({0.15, 0.05}, {0.14, 0.06}), {0.15, 0.05}, 0.5), kHerbGreen);
  c.Mark(Turn(Ellipse({0.0, 0.1}, {0.12, 0.05}), {0.0, 0.1}, -0.4), kHerbGreen);
}

void FriedEgg(CVectorCanvas& c, const SFoodColours& k) {
  c.Part(
      [](SPoint p) {
        // The white's edge is an ellipse with five waves of 0.08 around the origin, so it bulges
        // and dips along its outline.
        return EllipseDistance(p, {0, 0}, {0.86, 0.66}) - 0.08 * std::sin(5 * std::atan2(p.y, p.x));
      },
      k.m_aMain);
  c.Part(Circle({0.1, 0.05}, 0.28), k.m_aDetail);
  c.Mark(Circle({0.02, 0.14}, 0.07), kShine, 0.6);
}

void Egg(CVectorCanvas& c, const SFoodColours& k) {
  // The x radius shrinks as y grows (0.58 - 0.12·y): about 0.49 at the top (y = 0.75) and 0.68 at
  // the bottom (y = -0.85), so the egg is narrower above.
  c.Part([](SPoint p) { return EllipseDistance(p, {0, -0.05}, {0.58 - 0.12 * p.y, 0.8}); }, k.m_aMain);
  c.Mark(Turn(Ellipse({-0.22, 0.25}, {0.08, 0.18}), {-0.22, 0.25}, -0.4), k.m_aDetail, 0.8);
}

void Toast(CVectorCanvas& c, const SFoodColours& k) {
  // A rounded box joined with two circles at y = 0.32 gives the slice its two bulges at the top.
  const Shape slice =
      Union(Box({0, -0.2}, {0.72, 0.62}, 0.12), Union(Circle({-0.38, 0.32}, 0.42), Circle({0.38, 0.32}, 0.42)));
  c.Part(slice, k.m_aDetail);
  // The same shape moved in by 0.14 is laid over it in the main colour, leaving a 0.14 band of the
  // detail colour as the crust.
  c.Part([slice](SPoint p) { return slice(p) + 0.14; }, k.m_aMain, false);
}

void Mash(CVectorCanvas& c, const SFoodColours& k) {
  // Three blobs stacked and narrowing upwards form the heap. The fold line uses the main colour
  // shaded to 0.85 and is cut to an ellipse, and the butter is a turned box on top.
  c.Part(Union(Ellipse({0, -0.45}, {0.86, 0.3}), Union(Ellipse({0, -0.1}, {0.62, 0.4}), Circle({0, 0.3}, 0.3))),
         k.m_aMain);
  Colour fold;
  Shade(k.m_aMain, 0.85, fold);
  c.Mark(Inside(Stripe({0, -0.3}, 0.2, 0.03), Ellipse({0, -0.3}, {0.6, 0.3})), fold);
  c.Part(Turn(Box({0.02, 0.45}, {0.2, 0.14}, 0.04), {0.02, 0.45}, 0.2), k.m_aDetail);
}

void JuiceGlass(CVectorCanvas& c, const SFoodColours& k) {
  const Shape glass = Polygon({{-0.5, 0.6}, {0.5, 0.6}, {0.4, -0.86}, {-0.4, -0.86}});
  c.Part(glass, kGlassGrey);
  c.Part(Inside(glass, Below(0.38)), k.m_aMain, false);
  c.Part(Inside(Circle({0.5, 0.62}, 0.3), Above(0.5)), k.m_aDetail);
  for (const double a : {0.5, 1.2, 1.9, 2.6})
    c.Mark(Capsule({0.5, 0.62}, {0.5 + 0.22 * std::cos(a), 0.62 + 0.22 * std::sin(a)}, 0.018), kFoodWhite);
  c.Mark(Capsule({-0.3, 0.2}, {-0.24, -0.6}, 0.04), kShine, 0.5);
}

void WaterBottle(CVectorCanvas& c, const SFoodColours& k) {
  c.Part(Box({0, 0.78}, {0.14, 0.1}, 0.03), k.m_aDetail);
  c.Part(Union(Box({0, -0.22}, {0.38, 0.66}, 0.16), Polygon({{-0.14, 0.7}, {0.14, 0.7}, {0.36, 0.3}, {-0.36, 0.3}})),
         k.m_aMain);
  c.Part(Box({0, -0.2}, {0.38, 0.18}, 0.0), k.m_aDetail, false);
  c.Mark(Capsule({-0.2, 0.3}, {-0.2, -0.6}, 0.04), kShine, 0.6);
}

void PancakeWedge(CVectorCanvas& c, const SFoodColours& k) {
  // A quarter of a round crepe, its point to the lower left and its round edge up and right.
  const SPoint apex = {-0.78, -0.62};
  // The quarter is the max of three values: the distance outside the disc of radius 1.5 about the
  // apex, the distance left of the apex, and the distance below it. Only points inside all three
  // remain, which is the quarter up and right of the apex, reaching x = 0.72 and y = 0.88.
  const Shape quarter = [apex](SPoint p) {
    const double x = p.x - apex.x, y = p.y - apex.y;
    return std::max({std::hypot(x, y) - 1.5, -x, -y});
  };
  // Growing the quarter by 0.04 rounds its corners.
  const Shape rounded = [quarter](SPoint p) { return quarter(p) - 0.04; };
  c.Part(rounded, k.m_aMain);
  for (const double r : {0.75, 1.15}) {
    // Each fold is a band 0.06 wide along the arc of radius 0.75 or 1.15 about the apex. It is
    // kept inside the quarter shrunk by 0.1, so it ends short of the wedge's edges.
    c.Mark(Inside([apex, r](SPoint p) { return std::abs(std::hypot(p.x - apex.x, p.y - apex.y) - r) - 0.03; },
                  [quarter](SPoint p) { return quarter(p) + 0.1; }),
           k.m_aDetail);
  }
}

void PancakeStack(CVectorCanvas& c, const SFoodColours& k) {
  // The three pancakes go from bottom to top, so each higher one overlaps the one below, and the
  // butter sits on the top one.
  for (const double y : {-0.5, -0.22, 0.06}) c.Part(Ellipse({0, y}, {0.86, 0.26}), k.m_aMain);
  c.Part(Box({0, 0.2}, {0.2, 0.12}, 0.04), k.m_aDetail);
}

void JamJar(CVectorCanvas& c, const SFoodColours& k) {
  c.Part(Box({0, -0.15}, {0.56, 0.66}, 0.16), k.m_aMain);
  // The lid is a box wider than the jar's body, laid over the body's top.
  c.Part(Box({0, 0.6}, {0.62, 0.14}, 0.06), k.m_aDetail);
  // A label with a berry and its leaf.
  c.Part(Ellipse({0, -0.2}, {0.36, 0.24}), kFoodWhite);
  c.Mark(Circle({0.02, -0.26}, 0.1), k.m_aDetail);
  c.Mark(Turn(Ellipse({-0.1, -0.1}, {0.1, 0.05}), {-0.1, -0.1}, 0.6), kHerbGreen);
  c.Mark(Capsule({-0.4, 0.25}, {-0.4, -0.6}, 0.05), kShine, 0.45);
}

void CreamSwirl(CVectorCanvas& c, const SFoodColours& k) {
  // Three ellipses narrowing upwards and a triangle reaching y = 0.85 give the swirl. Two slanted
  // stripes cut to ellipses mark its folds.
  c.Part(Ellipse({0, -0.55}, {0.8, 0.26}), k.m_aMain);
  c.Part(Ellipse({0, -0.22}, {0.6, 0.24}), k.m_aMain);
  c.Part(Ellipse({0, 0.08}, {0.42, 0.22}), k.m_aMain);
  c.Part(Polygon({{-0.24, 0.2}, {0.24, 0.2}, {0.04, 0.85}}), k.m_aMain);
  for (const double y : {-0.5, -0.18})
    c.Mark(Inside(Stripe({0, y}, -0.35, 0.025), Ellipse({0, y}, {0.5, 0.2})), k.m_aDetail);
}

void CoffeeCup(CVectorCanvas& c, const SFoodColours& k) {
  c.Part(Ellipse({0, -0.66}, {0.9, 0.2}), k.m_aDetail);
  // The handle is a ring 0.14 wide around a small ellipse at x = 0.56. The cup body laid after it
  // reaches about x = 0.59 at y = 0, so only the ring's outer loop shows.
  c.Part([](SPoint p) { return std::abs(EllipseDistance(p, {0.56, 0.0}, {0.24, 0.22})) - 0.07; }, k.m_aDetail);
  c.Part(Inside(Ellipse({0, 0.3}, {0.62, 0.95}), Below(0.3)), k.m_aDetail);
  c.Part(Ellipse({0, 0.3}, {0.62, 0.16}), k.m_aDetail);
  c.Part(Ellipse({0, 0.3}, {0.52, 0.11}), k.m_aMain, false);
  // Two grey steam strokes rise above the cup.
  for (const double x : {-0.15, 0.15}) c.Mark(Capsule({x, 0.55}, {x + 0.06, 0.9}, 0.035), kGlassGrey, 0.8);
}

void LatteGlass(CVectorCanvas& c, const SFoodColours& k) {
  const Shape glass = Box({0, -0.08}, {0.36, 0.84}, 0.08);
  c.Part(glass, kGlassGrey);
  // The coffee is the glass below y = 0.55, and the foam band between 0.25 and 0.55 is laid over
  // it. A grey slanted stroke comes last, across the glass's top.
  c.Part(Inside(glass, Below(0.55)), k.m_aMain, false);
  c.Part(Inside(glass, Inside(Below(0.55), Above(0.25))), k.m_aDetail, false);
  c.Part(Capsule({0.2, 0.4}, {0.62, 0.9}, 0.05), kGlassGrey);
}

void IceTeaGlass(CVectorCanvas& c, const SFoodColours& k) {
  // The straw is laid first, so the glass covers its lower end. The tea fills the glass below y =
  // 0.46, two ice cubes are turned opposite ways, and the lemon on the rim is the part of a circle
  // above y = 0.52.
  c.Part(Capsule({0.0, 0.2}, {0.38, 0.94}, 0.05), kHerbGreen);
  const Shape glass = Polygon({{-0.34, 0.64}, {0.34, 0.64}, {0.28, -0.9}, {-0.28, -0.9}});
  c.Part(glass, kGlassGrey);
  c.Part(Inside(glass, Below(0.46)), k.m_aMain, false);
  c.Mark(Turn(Box({-0.1, 0.2}, {0.12, 0.12}, 0.03), {-0.1, 0.2}, 0.3), kFoodWhite, 0.7);
  c.Mark(Turn(Box({0.08, -0.2}, {0.11, 0.11}, 0.03), {0.08, -0.2}, -0.3), kFoodWhite, 0.7);
  c.Part(Inside(Circle({-0.4, 0.64}, 0.28), Above(0.52)), k.m_aDetail);
}

void Steak(CVectorCanvas& c, const SFoodColours& k) {
  c.Part(
      [](SPoint p) {
        // The outline is an ellipse with three waves of 0.05. The bone is a T of two capsules, and
        // the fat is a ring 0.06 wide along a smaller ellipse in the main colour shaded by 1.35.
        return EllipseDistance(p, {0.02, 0}, {0.86, 0.6}) - 0.05 * std::sin(3 * std::atan2(p.y, p.x));
      },
      k.m_aMain);
  // The T of its bone.
  c.Part(Union(Capsule({-0.1, -0.4}, {-0.1, 0.3}, 0.08), Capsule({-0.42, 0.3}, {0.22, 0.3}, 0.08)), k.m_aDetail);
  Colour fat;
  Shade(k.m_aMain, 1.35, fat);
  c.Mark([](SPoint p) { return std::abs(EllipseDistance(p, {0.02, 0}, {0.74, 0.5})) - 0.03; }, fat, 0.7);
}

void Fish(CVectorCanvas& c, const SFoodColours& k) {
  // The tail comes first so the body covers its base. The eye's white is followed by a pupil half
  // its radius, and the gill ring is 0.05 wide at radius 0.3.
  c.Part(Polygon({{0.35, 0.0}, {0.92, 0.42}, {0.82, 0.0}, {0.92, -0.42}}), k.m_aMain);
  c.Part(Polygon({{-0.3, 0.3}, {0.2, 0.3}, {0.05, 0.58}}), k.m_aDetail);
  c.Part(Ellipse({-0.12, 0.0}, {0.62, 0.36}), k.m_aMain);
  c.Part(Circle({-0.48, 0.08}, 0.09), kFoodWhite);
  c.Mark(Circle({-0.48, 0.08}, 0.045), kFoodInk);
  c.Mark([](SPoint p) { return std::abs(CircleDistance(p, {-0.05, 0.0}, 0.3)) - 0.025; }, k.m_aDetail, 0.8);
}

void Sturgeon(CVectorCanvas& c, const SFoodColours& k) {
  c.Part(Polygon({{0.5, 0.0}, {0.95, 0.42}, {0.86, -0.3}}), k.m_aMain);
  // The body is a pentagon whose snout reaches x = -0.95. The plates are three triangles at x =
  // -0.3, -0.02 and 0.26 along its back.
  c.Part(Polygon({{-0.95, 0.05}, {-0.45, 0.3}, {0.6, 0.14}, {0.6, -0.12}, {-0.45, -0.3}}), k.m_aMain);
  for (const double x : {-0.3, -0.02, 0.26})
    c.Mark(Polygon({{x - 0.08, 0.16}, {x + 0.08, 0.16}, {x, 0.32}}), k.m_aDetail);
  c.Mark(Circle({-0.6, 0.08}, 0.05), kFoodInk);
}

void Octopus(CVectorCanvas& c, const SFoodColours& k) {
  for (int arm = 0; arm < 5; ++arm) {
    // The arms sit at x = -0.6, -0.3, 0, 0.3 and 0.6, and their tips bend alternately by -0.12 and
    // +0.12. For example, arm 0 runs from (-0.36, -0.1) to (-0.6, -0.55) and then to (-0.72,
    // -0.8). The head is laid after the arms and covers their roots.
    const double x = -0.6 + 0.3 * arm, bend = (arm % 2 ? 1 : -1) * 0.12;
    c.Part(Union(Capsule({x * 0.6, -0.1}, {x, -0.55}, 0.1), Capsule({x, -0.55}, {x + bend, -0.8}, 0.07)), k.m_aMain);
  }
  c.Part(Ellipse({0, 0.28}, {0.55, 0.52}), k.m_aMain);
  for (const double x : {-0.2, 0.2}) {
    c.Part(Circle({x, 0.18}, 0.1), kFoodWhite);
    c.Mark(Circle({x, 0.16}, 0.05), kFoodInk);
  }
  // The suckers at x = -0.6, 0 and 0.6 sit near the knees of arms 0, 2 and 4, where each first
  // segment ends at y = -0.55.
  for (const double x : {-0.6, 0.0, 0.6}) c.Mark(Circle({x, -0.5}, 0.035), k.m_aDetail);
}

void BakedPotato(CVectorCanvas& c, const SFoodColours& k) {
  // Over the skin go a white cut area, a turned butter box in the detail colour and a cut stripe
  // in the main colour.
  c.Part(Ellipse({0, -0.05}, {0.86, 0.6}), k.m_aMain);
  Colour flesh;
  Shade(k.m_aDetail, 1.0, flesh);
  c.Mark(Ellipse({0, 0.02}, {0.56, 0.3}), kFoodWhite, 0.9);
  c.Part(Turn(Box({0, 0.05}, {0.18, 0.14}, 0.04), {0, 0.05}, 0.3), flesh);
  c.Mark(Inside(Stripe({0, 0.02}, 0.6, 0.03), Ellipse({0, 0.02}, {0.5, 0.26})), k.m_aMain, 0.7);
}

void SaladBowl(CVectorCanvas& c, const SFoodColours& k) {
  for (const SPoint leaf : {SPoint{-0.42, 0.08}, {0.0, 0.22}, {0.42, 0.08}}) {
    c.Part(
        [leaf](SPoint p) {
          // Each leaf's eight waves are measured around the leaf's own centre, not the origin. The
          // bowl, the part of an ellipse below y = -0.05, is laid last over the leaves and
          // tomatoes.
          return EllipseDistance(p, leaf, {0.36, 0.28}) - 0.04 * std::cos(8 * std::atan2(p.y - leaf.y, p.x - leaf.x));
        },
        k.m_aMain);
  }
  c.Part(Circle({-0.15, 0.05}, 0.13), kTomatoRed);
  c.Part(Circle({0.28, 0.1}, 0.11), kTomatoRed);
  c.Part(Inside(Ellipse({0, -0.08}, {0.9, 0.78}), Below(-0.05)), k.m_aDetail);
}

void WineGlass(CVectorCanvas& c, const SFoodColours& k) {
  // The foot and an unrounded stem come first. Then comes the bowl, an ellipse cut below y = 0.82,
  // and then the wine, the bowl's part below y = 0.3.
  c.Part(Ellipse({0, -0.84}, {0.42, 0.08}), kGlassGrey);
  c.Part(Box({0, -0.5}, {0.05, 0.34}, 0.0), kGlassGrey);
  const Shape bowl = Inside(Ellipse({0, 0.35}, {0.5, 0.55}), Below(0.82));
  c.Part(bowl, k.m_aDetail);
  c.Part(Inside(bowl, Below(0.3)), k.m_aMain, false);
  c.Mark(Capsule({-0.3, 0.6}, {-0.34, 0.3}, 0.04), kShine, 0.6);
}

void FluteGlass(CVectorCanvas& c, const SFoodColours& k) {
  c.Part(Ellipse({0, -0.84}, {0.36, 0.08}), k.m_aDetail);
  c.Part(Box({0, -0.6}, {0.05, 0.26}, 0.0), k.m_aDetail);
  const Shape bowl = Polygon({{-0.3, 0.88}, {0.3, 0.88}, {0.22, -0.2}, {0.0, -0.36}, {-0.22, -0.2}});
  c.Part(bowl, k.m_aDetail);
  c.Part(Inside(bowl, Below(0.55)), k.m_aMain, false);
  // The bubbles alternate sides: y = -0.05 gives x = -0.06, and y = 0.2 and 0.42 give x = 0.06.
  for (const double y : {-0.05, 0.2, 0.42}) c.Mark(Circle({0.06 * (y > 0.1 ? 1 : -1), y}, 0.035), kShine, 0.8);
}

void Cocktail(CVectorCanvas& c, const SFoodColours& k) {
  c.Part(Ellipse({0, -0.84}, {0.42, 0.08}), kGlassGrey);
  c.Part(Box({0, -0.5}, {0.05, 0.34}, 0.0), kGlassGrey);
  // The cone's tip at (0, -0.2) meets the stem, and the drink fills it below y = 0.48. The stick
  // is laid before the cherry, so the cherry covers it.
  const Shape cone = Polygon({{-0.8, 0.62}, {0.8, 0.62}, {0.0, -0.2}});
  c.Part(cone, kGlassGrey);
  c.Part(Inside(cone, Below(0.48)), k.m_aMain, false);
  c.Part(Capsule({0.2, 0.2}, {0.55, 0.9}, 0.025), kFoodInk);
  c.Part(Circle({0.3, 0.42}, 0.14), k.m_aDetail);
}

void Lemon(CVectorCanvas& c, const SFoodColours& k) {
  const Shape half = Inside(Circle({0, -0.3}, 0.88), Above(-0.3));
  c.Part(half, k.m_aDetail);
  c.Part([half](SPoint p) { return half(p) + 0.12; }, k.m_aMain, false);
  for (const double a : {0.45, 1.0, 1.57, 2.14, 2.7})
    c.Mark(Capsule({0, -0.3}, {0.7 * std::cos(a), -0.3 + 0.7 * std::sin(a)}, 0.025), kFoodWhite, 0.9);
}

void SauceLine(CVectorCanvas& c, const SFoodColours& k) {
  const SPoint points[] = {{-0.8, -0.05}, {-0.5, 0.15}, {-0.2, -0.1}, {0.1, 0.15}, {0.4, -0.1}, {0.75, 0.1}};
  // Six points give five capsules. The test i + 1 < size lets i run from 0 to 4, so points[i + 1]
  // never passes the end.
  for (size_t i = 0; i + 1 < std::size(points); ++i) c.Part(Capsule(points[i], points[i + 1], 0.15), k.m_aMain);
  c.Mark(Capsule({-0.55, 0.2}, {-0.35, 0.05}, 0.03), kShine, 0.6);
}

void JamDollop(CVectorCanvas& c, const SFoodColours& k) {
  // An ellipse joined with a circle gives the dollop, with a shine and a berry on it.
  c.Part(Union(Ellipse({0, -0.2}, {0.7, 0.4}), Circle({0.05, 0.15}, 0.4)), k.m_aMain);
  c.Mark(Circle({-0.15, 0.25}, 0.1), kShine, 0.6);
  c.Mark(Circle({0.3, -0.25}, 0.12), k.m_aDetail);
}

// Each enumerator of EFoodLook has its own case, and there is no default, so a value outside the
// enum paints nothing.
void Draw(CVectorCanvas& c, EFoodLook look, const SFoodColours& k) {
  switch (look) {
    case EFoodLook::kBun:
      return Bun(c, k);
    case EFoodLook::kHotDogBun:
      return HotDogBun(c, k);
    case EFoodLook::kPatty:
      return Patty(c, k);
    case EFoodLook::kSausage:
      return Sausage(c, k);
    case EFoodLook::kFries:
      return Fries(c, k);
    case EFoodLook::kPotato:
      return Potato(c, k);
    case EFoodLook::kLettuce:
      return Lettuce(c, k);
    case EFoodLook::kKetchupBottle:
      return KetchupBottle(c, k);
    case EFoodLook::kSodaCup:
      return SodaCup(c, k);
    case EFoodLook::kNutDish:
      return NutDish(c, k);
    case EFoodLook::kSoupPot:
      return SoupPot(c, k);
    case EFoodLook::kSoupPlate:
      return SoupPlate(c, k);
    case EFoodLook::kFriedEgg:
      return FriedEgg(c, k);
    case EFoodLook::kEgg:
      return Egg(c, k);
    case EFoodLook::kToast:
      return Toast(c, k);
    case EFoodLook::kMash:
      return Mash(c, k);
    case EFoodLook::kJuiceGlass:
      return JuiceGlass(c, k);
    case EFoodLook::kWaterBottle:
      return WaterBottle(c, k);
    case EFoodLook::kPancakeWedge:
      return PancakeWedge(c, k);
    case EFoodLook::kPancakeStack:
      return PancakeStack(c, k);
    case EFoodLook::kJamJar:
      return JamJar(c, k);
    case EFoodLook::kCreamSwirl:
      return CreamSwirl(c, k);
    case EFoodLook::kCoffeeCup:
      return CoffeeCup(c, k);
    case EFoodLook::kLatteGlass:
      return LatteGlass(c, k);
    case EFoodLook::kIceTeaGlass:
      return IceTeaGlass(c, k);
    case EFoodLook::kSteak:
      return Steak(c, k);
    case EFoodLook::kFish:
      return Fish(c, k);
    case EFoodLook::kSturgeon:
      return Sturgeon(c, k);
    case EFoodLook::kOctopus:
      return Octopus(c, k);
    case EFoodLook::kBakedPotato:
      return BakedPotato(c, k);
    case EFoodLook::kSaladBowl:
      return SaladBowl(c, k);
    case EFoodLook::kWineGlass:
      return WineGlass(c, k);
    case EFoodLook::kFluteGlass:
      return FluteGlass(c, k);
    case EFoodLook::kCocktail:
      return Cocktail(c, k);
    case EFoodLook::kLemon:
      return Lemon(c, k);
    case EFoodLook::kSauceLine:
      return SauceLine(c, k);
    case EFoodLook::kJamDollop:
      return JamDollop(c, k);
  }
}

}  // namespace FoodPainters

SRgbaImage PaintFood(int size, EFoodLook look, const SFoodColours& colours) {
  CVectorCanvas canvas(size);
  // Room around the drawing, so that no edge of it is cut by the picture's border.
  canvas.Place({0, 0}, 0.92);
  FoodPainters::Draw(canvas, look, colours);
  return canvas.Take();
}

// The metal disc and the face (the main colour shaded to 0.6) are painted before Place. The food
// comes after, placed at 0.72 and shifted 0.02 down.
SRgbaImage PaintDrinkButton(int size, EFoodLook drink, const SFoodColours& colours) {
  CVectorCanvas canvas(size);
  const uint8_t metal[3] = {176, 180, 190};
  uint8_t face[3];
  Shaded(colours.m_aMain, 0.6, face);
  canvas.Part(VectorShapes::Circle({0, 0}, 0.94), metal);
  canvas.Part(VectorShapes::Circle({0, 0}, 0.84), face);
  canvas.Place({0, -0.02}, 0.72);
  FoodPainters::Draw(canvas, drink, colours);
  return canvas.Take();
}
