/*
 * Paints the pictures of the comics. Each panel is a scene painted onto a CSceneCanvas by one
 * painter function. A painter lays down vector shapes through Shapes, which hands a CVectorCanvas
 * to a lambda. It also places pictures painted elsewhere (faces, customer parts, foods, stars, the
 * cook) through Picture, each painted at the size Texels gives for its side. Shared helpers build
 * people, crowds, props and confetti from the colour tables at the top. kPanels maps a comic and a
 * panel to its painter and is checked at compile time. PaintComicPanel and PaintComicCook create
 * the canvas, run the painting and return the image from Take.
 */
#include "Tools/ContentBuilder/Writers/ComicPictures.h"

#include <cmath>
#include <iterator>
#include <optional>

#include "Tools/ContentBuilder/Writers/DemoComics.h"
#include "Tools/ContentBuilder/Writers/DemoFoods.h"
#include "Tools/ContentBuilder/Writers/FacePictures.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"
#include "Tools/ContentBuilder/Writers/SceneCanvas.h"

// A namespace of its own, so that the shapes' short names stay among the painters.
namespace ComicPainters {

using namespace VectorShapes;
using Rgb = uint8_t[3];

const Rgb kWhite = {250, 250, 246}, kDark = {50, 40, 36}, kGold = {236, 190, 50}, kRed = {210, 50, 46};
const Rgb kPink = {240, 110, 160}, kBrown = {140, 90, 50}, kPaper = {246, 240, 220}, kFlame = {250, 140, 30},
          kFlameCore = {255, 226, 90};
// Person cycles through these by look number: six shirts and five skins, so the same pair comes
// back only every 30 looks.
const Rgb kShirts[] = {{70, 120, 200}, {200, 80, 90}, {90, 160, 90}, {230, 170, 60}, {150, 90, 170}, {60, 160, 170}};
const Rgb kSkins[] = {{245, 205, 170}, {200, 150, 110}, {140, 96, 66}, {236, 190, 150}, {170, 120, 86}};
// Confetti colours, cycled by each piece's index.
const Rgb kConfetti[] = {{230, 60, 60}, {60, 160, 230}, {250, 210, 40}, {90, 190, 90}, {220, 100, 200}};

// One of the people of a scene: who they are and how they stand.
struct SPerson {
  SPoint head;
  double r;  // the head's radius
  int look;  // picks shirt and skin
  // When empty, nothing is worn over the face.
  std::optional<ECustomerPart> part = std::nullopt;
  // Passed to PaintFace unchanged.
  int mood = 1;
  // Raises the hands above the head instead of letting them hang down.
  bool armsUp = false;
};

// A customer's part where the customers' layouts put it on a face of that side: its centre's
// height above the face's centre and its size, in sides.
void Wear(CSceneCanvas& scene, ECustomerPart part, SPoint face, double side) {
  struct SPlace {
    double rise, width, height;
  };
  // Hats use this default and the other parts override it. For a top hat on a face of side 0.3,
  // the picture is centred 0.195 above the face centre and is 0.324 wide and 0.204 high.
  SPlace place = {0.43, 1.08, 0.68};  // hats
  if (part == ECustomerPart::kShortHair) place = {0.375, 1.09, 0.66};
  if (part == ECustomerPart::kBunHair) place = {0.34, 0.98, 0.78};
  if (part == ECustomerPart::kLongHair) place = {-0.13, 1.02, 1.02};
  if (part == ECustomerPart::kTopHat) place = {0.65, 1.08, 0.68};
  if (part == ECustomerPart::kGlasses) place = {-0.01, 0.62, 0.62};
  if (part == ECustomerPart::kMoustache) place = {-0.14, 0.45, 0.45};
  // The part is painted at the texel size for its own width, then placed at that width and height.
  const SRgbaImage picture = PaintCustomerPart(scene.Texels(place.width * side), part);
  scene.Picture(picture, {face.x, face.y + place.rise * side}, place.width * side, place.height * side);
}

void Person(CSceneCanvas& scene, const SPerson& p) {
  // Look 7, for example, gives shirt 1 and skin 2.
  const Rgb& shirt = kShirts[p.look % 6];
  const Rgb& skin = kSkins[p.look % 5];
  scene.Shapes([&](CVectorCanvas& c) {
    const double x = p.head.x, y = p.head.y, r = p.r;
    // Each side draws an arm from the shoulder, 0.75 r out and 1.25 r below the head's centre.
    // With the arms up the hand is 1.5 r out and 0.7 r above the head's centre; otherwise it is
    // 1.15 r out and 2.6 r below it.
    for (const double side : {-1.0, 1.0}) {
      const SPoint shoulder = {x + side * 0.75 * r, y - 1.25 * r};
      const SPoint hand = p.armsUp ? SPoint{x + side * 1.5 * r, y + 0.7 * r} : SPoint{x + side * 1.15 * r, y - 2.6 * r};
      c.Part(Capsule(shoulder, hand, 0.24 * r), shirt);
      c.Part(Circle(hand, 0.25 * r), skin);
    }
    // The body is centred under the head, 2.2 r below its centre.
    c.Part(Box({x, y - 2.2 * r}, {0.9 * r, 1.2 * r}, 0.45 * r), shirt);
  });
  // The face picture is sized so the head's diameter fills 0.9 of it: r = 0.1 gives a side of
  // about 0.222. Wear is given the same side.
  const double side = 2.0 * p.r / 0.9;
  scene.Picture(PaintFace(scene.Texels(side), p.mood, skin), p.head, side);
  if (p.part) Wear(scene, *p.part, p.head, side);
}

void Food(CSceneCanvas& scene, const char* name, SPoint at, double side) {
  scene.Picture(PaintNamedFood(name, scene.Texels(side)), at, side);
}

void Stars(CSceneCanvas& scene, SPoint centre, int count, double side) {
  for (int i = 0; i < count; ++i) {
    // Places the stars in a row centred on centre.x, 1.05 sides apart: three stars of side 0.12
    // sit at -0.126, 0 and +0.126 from it.
    const SPoint at = {centre.x + (i - (count - 1) / 2.0) * side * 1.05, centre.y};
    scene.Picture(PaintRatingStar(scene.Texels(side), true, kGold), at, side);
  }
}

// Small bits of paper scattered over the scene, away from the cook's middle.
void Confetti(CVectorCanvas& c, int seed) {
  for (int i = 0; i < 40; ++i) {
    // A hash of the index and the seed. fmod keeps the sign of the product, so x and y lie in (-1,
    // 1), and the same seed always scatters the same pieces.
    const double x = std::fmod(std::sin(i * 12.9898 + seed) * 43758.5453, 1.0);
    const double y = std::fmod(std::sin(i * 78.233 + seed) * 12543.1234, 1.0);
    // y is folded into the range 0.15 up to 0.65.
    const SPoint at = {x, 0.15 + 0.5 * std::abs(y)};
    // Pieces within 0.32 of the middle are dropped, so fewer than 40 may appear.
    if (std::abs(at.x) < 0.32) continue;
    // Each piece is turned 0.7 radians more than the one before.
    c.Mark(Turn(Box(at, {0.018, 0.008}, 0.0), at, i * 0.7), kConfetti[i % 5]);
  }
}

void Suitcase(CVectorCanvas& c, SPoint at, double s) {
  // The handle sits 0.3 s above the case's centre, and the two straps sit 0.2 s either side of
  // that centre.
  c.Part(Capsule({at.x - 0.12 * s, at.y + 0.3 * s}, {at.x + 0.12 * s, at.y + 0.3 * s}, 0.04 * s), kDark);
  c.Part(Box(at, {0.36 * s, 0.26 * s}, 0.05 * s), kBrown);
  for (const double dx : {-0.2, 0.2}) c.Mark(Box({at.x + dx * s, at.y}, {0.03 * s, 0.26 * s}, 0.0), {110, 66, 36});
  c.Mark(Box({at.x + 0.08 * s, at.y + 0.08 * s}, {0.08 * s, 0.06 * s}, 0.01), kPaper);  // a label
}

void Counter(CVectorCanvas& c, const Rgb& front) {
  // Reading the second size as half extents, the front spans y from -0.78 to -0.46, which is where
  // the top strip is centred.
  c.Part(Box({0, -0.62}, {1.1, 0.16}, 0.0), front);
  c.Part(Box({0, -0.46}, {1.1, 0.03}, 0.01), {200, 200, 206});
}

void House(CVectorCanvas& c, double x, double width, double top, const Rgb& wall) {
  // The wall is centred halfway between y -0.75 and top, with half that span as its second size.
  // It therefore reaches from -0.75 up to the roof's base at top.
  c.Part(Box({x, (top - 0.75) / 2}, {width, (top + 0.75) / 2}, 0.0), wall);
  // The roof overhangs the wall by 0.03 on each side and peaks 0.2 above it.
  c.Part(Polygon({{x - width - 0.03, top}, {x + width + 0.03, top}, {x, top + 0.2}}), {160, 70, 56});
  // Three rows of two windows, placed at 0.45 of the half width either side of the middle. The
  // rows are 0.22 apart, starting 0.15 under the roof.
  for (int row = 0; row < 3; ++row) {
    for (const double dx : {-0.45, 0.45}) {
      c.Part(Box({x + dx * width, top - 0.15 - row * 0.22}, {0.05, 0.06}, 0.01), {170, 215, 240});
    }
  }
}

void Trophy(CVectorCanvas& c, SPoint at, double s) {
  for (const double side : {-1.0, 1.0}) {
    c.Part(
        [=](SPoint p) {
          // A band 0.03 s either side of a circle of radius 0.14 s, which forms each of the cup's
          // two handles.
          return std::abs(CircleDistance(p, {at.x + side * 0.3 * s, at.y + 0.3 * s}, 0.14 * s)) - 0.03 * s;
        },
        kGold);
  }
  // The cup narrows from 0.34 s either side at its rim to 0.1 s at the stem.
  c.Part(Polygon({{at.x - 0.34 * s, at.y + 0.5 * s},
                  {at.x + 0.34 * s, at.y + 0.5 * s},
                  {at.x + 0.1 * s, at.y - 0.02 * s},
                  {at.x - 0.1 * s, at.y - 0.02 * s}}),
         kGold);
  c.Part(Box({at.x, at.y - 0.15 * s}, {0.05 * s, 0.15 * s}, 0.0), kGold);
  c.Part(Box({at.x, at.y - 0.36 * s}, {0.24 * s, 0.07 * s}, 0.02 * s), kBrown);
  c.Mark(Circle({at.x, at.y + 0.3 * s}, 0.08 * s), kWhite, 0.5);
}

void Heart(CVectorCanvas& c, SPoint at, double s, const Rgb& colour) {
  // Two round lobes joined to a downward triangle whose tip is 1.0 s below at.
  const Shape lobes =
      Union(Circle({at.x - 0.5 * s, at.y + 0.2 * s}, 0.55 * s), Circle({at.x + 0.5 * s, at.y + 0.2 * s}, 0.55 * s));
  c.Part(
      Union(lobes,
            Polygon({{at.x - 1.02 * s, at.y + 0.05 * s}, {at.x + 1.02 * s, at.y + 0.05 * s}, {at.x, at.y - 1.0 * s}})),
      colour);
}

void Grill(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    for (int i = 0; i < 7; ++i) {  // the flames under the grate
      // Seven flames spaced evenly from -0.42 to 0.42, with their tips moved sideways by sin(i)
      // and varied in height by i % 3.
      const double x = -0.42 + i * 0.14;
      c.Part(Polygon({{x - 0.07, -0.4}, {x + 0.07, -0.4}, {x + 0.02 * std::sin(i), -0.18 - 0.05 * (i % 3)}}), kFlame);
      c.Mark(Polygon({{x - 0.035, -0.4}, {x + 0.035, -0.4}, {x, -0.28}}), kFlameCore);
    }
    c.Part(Box({0, -0.58}, {0.56, 0.18}, 0.04), {60, 60, 66});
    // Eleven bars 0.1 apart and one crossbar, all along y -0.4, which is the flames' base.
    for (int i = -5; i <= 5; ++i) c.Mark(Box({i * 0.1, -0.4}, {0.012, 0.02}, 0.0), {30, 30, 30});
    c.Mark(Box({0, -0.4}, {0.56, 0.012}, 0.0), {30, 30, 30});
  });
  // The foods are placed after the grill's shapes, at the grate's height.
  scene.Picture(PaintNamedFood("Ham", scene.Texels(0.22)), {-0.25, -0.36}, 0.22);
  scene.Picture(PaintNamedFood("Sausage", scene.Texels(0.24)), {0.22, -0.36}, 0.24);
  scene.Shapes([](CVectorCanvas& c) {  // smoke rising at the sides
    for (const double x : {-0.5, 0.5}) c.Mark(Curve({x, -0.05}, 3.0, 0.06, 0.03), {230, 230, 235}, 0.7);
  });
}

// A crowd along both sides, some close, some further back.
void Crowd(CSceneCanvas& scene, int first, bool armsUp, double size) {
  // Four places higher up with smaller heads and two lower down with larger ones; their x
  // positions mirror about the middle.
  const struct {
    double x, y, r;
  } kPlaces[] = {{-0.85, 0.12, 0.1}, {-0.55, 0.06, 0.11},  {0.55, 0.08, 0.11},
                 {0.85, 0.14, 0.1},  {-0.72, -0.12, 0.12}, {0.72, -0.1, 0.12}};
  const ECustomerPart parts[] = {ECustomerPart::kShortHair, ECustomerPart::kLongHair, ECustomerPart::kPeakedCap,
                                 ECustomerPart::kBunHair,   ECustomerPart::kHardHat,  ECustomerPart::kGlasses};
  int i = first;
  for (const auto& place : kPlaces) {
    // Person i takes look i and part i % 6, so a different first shifts both; size scales every
    // radius.
    Person(scene, {{place.x, place.y}, place.r * size, i, parts[i % 6], 1, armsUp});
    ++i;
  }
}

// ---- comic 0: the start ----
void ArrivesInTown(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    House(c, -0.8, 0.2, 0.35, {230, 190, 160});
    House(c, -0.5, 0.12, 0.15, {200, 210, 230});
    House(c, 0.55, 0.14, 0.25, {220, 220, 170});
    House(c, 0.85, 0.18, 0.42, {230, 170, 150});
    Suitcase(c, {0.38, -0.5}, 0.5);
    // A bus stop's sign at the kerb.
    c.Part(Capsule({-0.38, -0.7}, {-0.38, 0.1}, 0.015), {120, 120, 130});
    c.Part(Circle({-0.38, 0.14}, 0.08), {40, 110, 200});
    c.Mark(Box({-0.38, 0.14}, {0.045, 0.012}, 0.0), kWhite);
  });
}

void EmptySnackBar(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    Counter(c, kBrown);
    for (const double x : {-0.8, -0.5, 0.5, 0.8}) {  // empty stools
      c.Part(Capsule({x, -0.72}, {x, -0.5}, 0.02), {120, 120, 130});
      c.Part(Ellipse({x, -0.48}, {0.1, 0.035}), kRed);
    }
    for (const double side : {-1.0, 1.0}) {  // cobwebs in the upper corners
      const SPoint corner = {side * 1.0, 0.73};
      for (const double a : {0.0, 0.5, 1.0}) {
        // Three strands from each top corner fan over about 81 degrees into the picture, starting
        // 0.1 radian in from the edge. The right corner's angles start near pi and the left
        // corner's near 0.
        const double angle = side > 0 ? 3.14159 + a * 1.5708 * 0.9 + 0.1 : -a * 1.5708 * 0.9 - 0.1;
        const SPoint end = {corner.x + 0.35 * std::cos(angle), corner.y + 0.35 * std::sin(angle)};
        c.Mark(Capsule(corner, end, 0.006), kWhite, 0.8);
      }
      // Rings around the corner: the absolute distance to a circle, less 0.005, gives a thin band
      // along that circle.
      for (const double radius : {0.12, 0.22, 0.32})
        c.Mark([=](SPoint p) { return std::abs(CircleDistance(p, corner, radius)) - 0.005; }, kWhite, 0.6);
    }
    for (const double x : {-0.6, 0.6}) c.Part(Ellipse({x, -0.44}, {0.12, 0.03}), kWhite);  // bare plates
  });
}

void LightTheGrill(CSceneCanvas& scene) { Grill(scene); }

// ---- comic 1: the snack bar's success ----
void FullSnackBar(CSceneCanvas& scene) {
  Crowd(scene, 0, false, 1.0);
  scene.Shapes([](CVectorCanvas& c) { Counter(c, kBrown); });
  const char* const foods[] = {"BreadHamburger", "Fries", "Cola", "Sausage"};
  for (int i = 0; i < 4; ++i) Food(scene, foods[i], {-0.75 + i * 0.5, -0.38}, 0.2);
}

void LetterFromTheDiner(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    const SPoint e = {-0.65, 0.05};
    c.Part(Turn(Box(e, {0.3, 0.2}, 0.02), e, 0.15), kPaper);
    c.Mark(Turn(Polygon({{e.x - 0.28, e.y + 0.18}, {e.x + 0.28, e.y + 0.18}, {e.x, e.y - 0.04}}), e, 0.15),
           {220, 210, 180});
    c.Part(Circle({e.x + 0.03, e.y - 0.02}, 0.05), kRed);
    const SPoint l = {0.65, 0.1};  // the letter, its lines of writing
    c.Part(Turn(Box(l, {0.24, 0.32}, 0.01), l, -0.1), kWhite);
    for (int i = 0; i < 5; ++i) {
      const SPoint line = {l.x + 0.01 * i, l.y + 0.05 - i * 0.07};
      c.Mark(Turn(Box(line, {0.15, 0.01}, 0.0), l, -0.1), {90, 90, 120});
    }
  });
  Food(scene, "CanteenSoup", {0.62, 0.3}, 0.14);
}

void BiggerKitchen(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    for (int i = 0; i < 7; ++i) {  // light from the open doorway
      // Seven rays fan out from (0, 0.6) at angles 1.1 to 2.0, each 0.08 radian wide and 2 long.
      // They point downward because y uses minus the sine.
      const double a = 1.1 + i * 0.15;
      const Shape ray = Polygon({{0, 0.6},
                                 {2.0 * std::cos(a - 0.04), 0.6 - 2.0 * std::sin(a - 0.04)},
                                 {2.0 * std::cos(a + 0.04), 0.6 - 2.0 * std::sin(a + 0.04)}});
      // The second function, 0.3 - |x|, is negative only beyond |x| = 0.3. With shapes negative
      // inside, intersecting with it cuts the middle out of each ray.
      c.Mark(Inside(ray, [](SPoint p) { return 0.3 - std::abs(p.x); }), {255, 240, 170}, 0.35);  // clear of the cook
    }
    for (const double side : {-1.0, 1.0}) {  // the two door leaves, swung wide open
      c.Part(Polygon({{side * 0.42, -0.6}, {side * 0.42, 0.62}, {side * 0.95, 0.72}, {side * 0.95, -0.72}}), kBrown);
      c.Mark(Circle({side * 0.5, 0.0}, 0.03), kGold);
      c.Mark(Polygon({{side * 0.5, -0.45}, {side * 0.5, 0.45}, {side * 0.85, 0.52}, {side * 0.85, -0.52}}),
             {120, 76, 40});
    }
  });
  Food(scene, "Egg", {-0.68, -0.62}, 0.18);
  Food(scene, "Toast", {0.68, -0.62}, 0.18);
}

// ---- comic 2: the diner ----
void RegularsCheer(CSceneCanvas& scene) {
  Crowd(scene, 2, true, 1.0);
  scene.Shapes([](CVectorCanvas& c) { Confetti(c, 2); });
}

void FoodCritic(CSceneCanvas& scene) {
  Person(scene, {{0.7, 0.05}, 0.13, 4, ECustomerPart::kTopHat, 2, false});
  // Adds glasses over the top-hatted face, using the side Person works out for a head of radius
  // 0.13.
  Wear(scene, ECustomerPart::kGlasses, {0.7, 0.05}, 2.0 * 0.13 / 0.9);
  scene.Shapes([](CVectorCanvas& c) {
    c.Part(Turn(Box({0.48, -0.3}, {0.09, 0.12}, 0.01), {0.48, -0.3}, 0.2), kWhite);  // the notebook
    for (int i = 0; i < 3; ++i) c.Mark(Box({0.48, -0.26 - i * 0.05}, {0.05, 0.006}, 0.0), {90, 90, 120});
    c.Part(Capsule({0.55, -0.45}, {0.66, -0.25}, 0.015), {40, 40, 120});
    for (int i = 0; i < 3; ++i) {  // the guests' worried glances: question marks
      const SPoint q = {-0.85 + i * 0.22, 0.4 - 0.1 * i};
      // Taking the larger of a thin ring and q.y - 0.02 - p.y keeps only the part of the ring
      // above q.y - 0.02, which forms the question mark's hook.
      c.Mark([=](SPoint p) { return std::max(std::abs(CircleDistance(p, q, 0.05)) - 0.015, q.y - 0.02 - p.y); }, kDark);
      c.Mark(Capsule({q.x + 0.03, q.y - 0.02}, {q.x, q.y - 0.07}, 0.015), kDark);
      c.Mark(Circle({q.x, q.y - 0.12}, 0.018), kDark);
    }
  });
  Person(scene, {{-0.75, -0.1}, 0.11, 1, ECustomerPart::kBunHair, 2, false});
  Stars(scene, {0.7, 0.5}, 3, 0.12);
}

void OffToTheSeaside(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    c.Part(Capsule({0.7, -0.7}, {0.7, 0.3}, 0.025), kBrown);  // a signpost pointing on
    c.Part(Polygon({{0.42, 0.15}, {0.9, 0.15}, {1.0, 0.28}, {0.9, 0.41}, {0.42, 0.41}}), {240, 220, 160});
    c.Mark(Inside(Box({0.62, 0.28}, {0.16, 0.1}, 0.0), Below(0.26)), {40, 130, 200});
    c.Mark(Circle({0.7, 0.33}, 0.05), {250, 200, 40});
    Suitcase(c, {-0.6, -0.45}, 0.6);
    Suitcase(c, {-0.82, -0.55}, 0.4);
    for (const double x : {-0.7, -0.45}) {  // seagulls
      c.Mark(Curve({x - 0.04, 0.5}, -20.0, 0.04, 0.008), kDark);
      c.Mark(Curve({x + 0.04, 0.5}, -20.0, 0.04, 0.008), kDark);
    }
  });
}

// ---- comic 3: the seaside café ----
void LongQueues(CSceneCanvas& scene) {
  // Draws from the back (i = 4) to the front, so nearer people are placed last. r falls from 0.13
  // at the front to 0.062 at the back.
  for (int i = 4; i >= 0; --i) {  // further back is smaller and higher
    const double r = 0.13 - 0.017 * i;
    Person(scene, {{0.45 + 0.13 * i, -0.05 + 0.06 * i}, r, i, std::nullopt, i == 4 ? 2 : 1, false});
    // The left queue mirrors the right one, with short hair, looks two higher and moods one
    // higher.
    Person(scene, {{-0.45 - 0.13 * i, -0.05 + 0.06 * i}, r, i + 2, ECustomerPart::kShortHair, i == 4 ? 3 : 2, false});
  }
  Food(scene, "IceTea", {0.38, -0.55}, 0.14);
}

void CafeWinsAPrize(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    Trophy(c, {-0.65, -0.05}, 0.7);
    for (const double dx : {-0.06, 0.06})
      c.Part(Polygon({{0.65, 0.0}, {0.65 + dx * 2, -0.35}, {0.65 + dx * 0.5, -0.3}}), {40, 90, 200});
    c.Part(Circle({0.65, 0.05}, 0.16), {40, 90, 200});  // a rosette
    c.Part(Circle({0.65, 0.05}, 0.1), kGold);
    Confetti(c, 3);
  });
  Stars(scene, {0.65, 0.05}, 1, 0.14);
}

void NextStopHotel(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    c.Part(Box({0.72, -0.05}, {0.26, 0.68}, 0.0), {220, 210, 190});  // the hotel
    for (int row = 0; row < 8; ++row)
      for (const double dx : {-0.15, -0.05, 0.05, 0.15})
        c.Mark(Box({0.72 + dx, 0.5 - row * 0.13}, {0.03, 0.04}, 0.0), {250, 220, 120});
    c.Part(Box({0.72, 0.66}, {0.09, 0.07}, 0.01), kRed);  // its sign: an H
    c.Mark(Union(Union(Box({0.69, 0.66}, {0.012, 0.05}, 0.0), Box({0.75, 0.66}, {0.012, 0.05}, 0.0)),
                 Box({0.72, 0.66}, {0.03, 0.01}, 0.0)),
           kWhite);
    Suitcase(c, {-0.6, -0.45}, 0.6);
    c.Part(Box({-0.8, -0.05}, {0.1, 0.14}, 0.01), kPaper);  // a postcard of it
    c.Mark(Box({-0.8, -0.02}, {0.025, 0.08}, 0.0), {180, 160, 140});
  });
}

// ---- comic 4: the hotel ----
void GuestsFromEveryCountry(CSceneCanvas& scene) {
  Crowd(scene, 1, false, 1.0);
  scene.Shapes([](CVectorCanvas& c) {
    const Rgb flags[][3] = {{{200, 40, 40}, {250, 250, 250}, {40, 70, 200}},
                            {{30, 150, 70}, {250, 250, 250}, {220, 60, 40}},
                            {{20, 20, 20}, {220, 40, 40}, {250, 200, 40}},
                            {{40, 90, 200}, {250, 220, 40}, {40, 90, 200}}};
    const SPoint poles[] = {{-0.95, 0.25}, {-0.42, 0.22}, {0.42, 0.22}, {0.95, 0.28}};
    for (int i = 0; i < 4; ++i) {
      const SPoint top = poles[i];
      c.Part(Capsule({top.x, top.y - 0.3}, top, 0.01), kBrown);
      for (int band = 0; band < 3; ++band) {
        // The bands run from the pole toward the middle, 0.05 apart and 0.05 wide, so they touch.
        const double x = top.x + (top.x < 0 ? 1 : -1) * (0.045 + band * 0.05);
        c.Mark(Box({x, top.y - 0.06}, {0.025, 0.06}, 0.0), flags[i][band]);
      }
    }
  });
}

void ChefRetires(CSceneCanvas& scene) {
  const Rgb grey = {236, 196, 160};
  scene.Shapes([&](CVectorCanvas& c) {
    c.Part(Box({-0.7, -0.3}, {0.14, 0.2}, 0.06), kWhite);  // the old chef's jacket, waving
    c.Part(Capsule({-0.6, -0.18}, {-0.45, 0.1}, 0.04), kWhite);
    c.Part(Circle({-0.45, 0.12}, 0.04), grey);
    c.Part(Capsule({-0.98, -0.7}, {-0.9, -0.05}, 0.015), kBrown);  // his walking stick
  });
  scene.Picture(PaintCook(scene.Texels(0.42), grey, false, kGold), {-0.7, 0.05}, 0.42);
  // Puts the moustache on the cook picture at a side of 0.3, centred 0.042 below (-0.7, -0.02) and
  // 0.135 wide.
  Wear(scene, ECustomerPart::kMoustache, {-0.7, -0.02}, 0.3);
  scene.Shapes([](CVectorCanvas& c) {  // a farewell cake
    c.Part(Box({0.68, -0.45}, {0.24, 0.1}, 0.03), {240, 200, 220});
    c.Part(Box({0.68, -0.28}, {0.16, 0.08}, 0.03), {250, 230, 240});
    for (const double dx : {-0.08, 0.0, 0.08}) {
      c.Part(Box({0.68 + dx, -0.15}, {0.012, 0.05}, 0.0), {120, 170, 230});
      c.Part(Ellipse({0.68 + dx, -0.07}, {0.014, 0.025}), kFlame, false);
    }
    Heart(c, {0.68, 0.35}, 0.07, kRed);
  });
}

void OwnRestaurant(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    c.Part(Box({0, 0.6}, {0.75, 0.1}, 0.03), {60, 40, 30});  // the new sign over the door
    for (const double side : {-1.0, 1.0}) {                  // a fork and a knife on it
      const double x = side * 0.6;
      c.Mark(Box({x, 0.6}, {0.012, 0.07}, 0.0), kGold);
      // The left mark gets a small box on top and the right one an oval.
      if (side < 0)
        c.Mark(Box({x, 0.65}, {0.03, 0.02}, 0.0), kGold);
      else
        c.Mark(Ellipse({x, 0.64}, {0.02, 0.04}), kGold);
    }
    const SPoint key = {-0.68, -0.2};  // the key of the house
    // The key's bow is a ring of half width 0.03 around a circle of radius 0.1, with a shaft and
    // two teeth to its right.
    c.Part([=](SPoint p) { return std::abs(CircleDistance(p, key, 0.1)) - 0.03; }, kGold);
    c.Part(Box({key.x + 0.3, key.y}, {0.2, 0.025}, 0.0), kGold);
    for (const double dx : {0.38, 0.46}) c.Part(Box({key.x + dx, key.y - 0.05}, {0.02, 0.05}, 0.0), kGold);
    Confetti(c, 4);
  });
  Stars(scene, {0, 0.6}, 3, 0.11);
  Food(scene, "Steak", {0.68, -0.45}, 0.24);
}

// ---- comic 5: the end ----
void LastDayWon(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    Trophy(c, {-0.66, -0.1}, 0.8);
    Trophy(c, {0.66, -0.2}, 0.55);
    Confetti(c, 5);
  });
  Stars(scene, {0, 0.58}, 5, 0.12);
}

void TownToDinner(CSceneCanvas& scene) {
  Crowd(scene, 3, false, 0.9);
  scene.Shapes([](CVectorCanvas& c) {
    for (const double x : {-0.7, 0.7}) {
      c.Part(Box({x, -0.45}, {0.32, 0.1}, 0.02), kWhite);
      c.Part(Box({x, -0.62}, {0.03, 0.1}, 0.0), kDark);
    }
  });
  const char* const dishes[] = {"Steak", "RestaurantSoup", "Fish", "Salad"};
  // Two dishes go at -0.85 and -0.55 and two at 0.55 and 0.85, over the tables at -0.7 and 0.7.
  for (int i = 0; i < 4; ++i) Food(scene, dishes[i], {(i < 2 ? -0.85 : 0.55) + (i % 2) * 0.3, -0.36}, 0.16);
}

void ThankYou(CSceneCanvas& scene) {
  Person(scene, {{-0.62, 0.0}, 0.12, 0, ECustomerPart::kLongHair, 1, true});
  Person(scene, {{0.62, 0.0}, 0.12, 3, ECustomerPart::kPeakedCap, 1, true});
  scene.Shapes([](CVectorCanvas& c) {
    const SPoint hearts[] = {{-0.88, 0.45}, {-0.4, 0.55}, {0.42, 0.5}, {0.88, 0.4}, {-0.9, -0.4}, {0.9, -0.45}};
    // The hearts cycle through sizes 0.05, 0.06 and 0.07; odd ones are red and even ones pink.
    for (int i = 0; i < 6; ++i) Heart(c, hearts[i], 0.05 + 0.01 * (i % 3), i % 2 ? kRed : kPink);
    Confetti(c, 6);
  });
}

using Painter = void (*)(CSceneCanvas&);
// Six comics of three panels each, in the order PaintComicPanel indexes them.
constexpr Painter kPanels[][SComicLooks::kPanelCount] = {
    {ArrivesInTown, EmptySnackBar, LightTheGrill},        {FullSnackBar, LetterFromTheDiner, BiggerKitchen},
    {RegularsCheer, FoodCritic, OffToTheSeaside},         {LongQueues, CafeWinsAPrize, NextStopHotel},
    {GuestsFromEveryCountry, ChefRetires, OwnRestaurant}, {LastDayWon, TownToDinner, ThankYou}};
// Ties the number of rows to the comic count.
static_assert(std::size(kPanels) == SComicsColours::kComicCount);
// Fails to compile if any comic lists fewer painters than kPanelCount, because the remaining
// entries would be null.
static_assert(
    [] {
      for (const auto& comic : kPanels) {
        for (Painter panel : comic) {
          if (!panel) return false;
        }
      }
      return true;
    }(),
    "every panel of every comic has its painter");

}  // namespace ComicPainters

SRgbaImage PaintComicCook(int size, const uint8_t (&skin)[3]) {
  using namespace ComicPainters;
  // An aspect of 1.0 gives a square canvas.
  CSceneCanvas scene(size, 1.0);
  scene.Shapes([&](CVectorCanvas& c) {
    for (const double side : {-1.0, 1.0}) {
      // Each arm runs from the shoulder down and out to a hand in the given skin colour.
      c.Part(Capsule({side * 0.32, -0.05}, {side * 0.5, -0.55}, 0.09), kWhite);
      c.Part(Circle({side * 0.5, -0.6}, 0.08), skin);
    }
    c.Part(Box({0, -0.45}, {0.36, 0.5}, 0.14), kWhite);  // the jacket, its buttons and scarf
    for (const double y : {-0.2, -0.4, -0.6}) c.Mark(Circle({0.1, y}, 0.03), {150, 150, 160});
    c.Part(Polygon({{-0.16, 0.04}, {0.16, 0.04}, {0, -0.12}}), kRed);
  });
  // The cook's picture, of side 1.1, is centred 0.42 up and placed after the body shapes.
  scene.Picture(PaintCook(scene.Texels(1.1), skin, false, kGold), {0, 0.42}, 1.1);
  return scene.Take();
}

SRgbaImage PaintComicPanel(int comic, int panel, int width) {
  CSceneCanvas scene(width, SComicLooks::kPanelAspect);
  // Comic numbers wrap by the comic count and panels count from 1. Panel 1 is the first painter,
  // panel 4 wraps back to it, and comic 7 paints comic 1's panels.
  ComicPainters::kPanels[comic % SComicsColours::kComicCount][(panel - 1) % SComicLooks::kPanelCount](scene);
  return scene.Take();
}
