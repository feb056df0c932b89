#include "Tools/ContentBuilder/Writers/DemoMenuScreens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Tools/ContentBuilder/Writers/DemoLanguages.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"
#include "Tools/ContentBuilder/Writers/HelpPictures.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"
#include "Tools/ContentBuilder/Writers/SceneCanvas.h"

namespace {

using Rgb = uint8_t[3];

const uint8_t kWhite[3] = {255, 255, 255}, kDark[3] = {40, 30, 20};
const Rgb& kYellow = SMenuScreenColours::kYellow;

SArchiveFile ScreenJpt(const std::string& name, const SRgbaImage& image) {
  return {"Textures/Menu/" + name + ".jpt", WriteJPT(image)};
}

// A picture whose texels the function paints from their place: u right, v up, both -1..1.
SRgbaImage Painted(int width, int height, const std::function<void(double u, double v, uint8_t* texel)>& paint) {
  SRgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) paint((x + 0.5) / width * 2 - 1, 1 - (y + 0.5) / height * 2, image.At(x, y));
  }
  return image;
}

void Put(uint8_t* texel, const Rgb& rgb, uint8_t alpha) {
  std::copy(rgb, rgb + 3, texel);
  texel[3] = alpha;
}

// A rounded square of the colour, dark enough for the white day number on it; won, a
// yellow rim around it.
SRgbaImage DayIcon(const Rgb& rgb, bool won) {
  const uint8_t dim[3] = {uint8_t(rgb[0] * 3 / 5), uint8_t(rgb[1] * 3 / 5), uint8_t(rgb[2] * 3 / 5)};
  return Painted(64, 64, [&](double u, double v, uint8_t* t) {
    const double edge = std::max(std::max(std::abs(u), std::abs(v)), std::hypot(u, v) / 1.22);
    Put(t, won && edge > 0.78 ? kYellow : dim, edge < 0.92 ? 255 : 0);
  });
}

// A medal on its ribbon: two red bands from the top edge down to a gold disc with a star.
SRgbaImage Medal() {
  const uint8_t ribbon[3] = {190, 40, 40};
  const Rgb& disc = SMenuScreenColours::kMedalWon;
  const uint8_t rim[3] = {uint8_t(disc[0] * 3 / 4), uint8_t(disc[1] * 3 / 4), uint8_t(disc[2] * 3 / 4)};
  const SRgbaImage star = PaintStar(32);
  return Painted(128, 64, [&](double u, double v, uint8_t* t) {
    const double x = u * 2, y = v;  // square units, the disc's centre at (0, -0.3)
    const double r = std::hypot(x, y + 0.3);
    if (r < 0.62) {
      const int sx = int((x / 0.6 + 0.5) * 32), sy = int((0.5 - (y + 0.3) / 0.6) * 32);
      const bool onStar = sx >= 0 && sx < 32 && sy >= 0 && sy < 32 && star.At(sx, sy)[3] > 128;
      Put(t, r > 0.52 || onStar ? rim : disc, 255);
      return;
    }
    const bool band = y > -0.1 && std::abs(std::abs(x) - (0.25 + 0.3 * (y + 0.1))) < 0.12;
    Put(t, ribbon, band ? 255 : 0);
  });
}

// A lost day: a frying pan with a burnt patty in it, black smoke rising from it.
SRgbaImage BurntPan() {
  using namespace VectorShapes;
  CSceneCanvas scene(128, 2.0);
  scene.Shapes([](CVectorCanvas& c) {
    const uint8_t smoke[3] = {70, 70, 76};
    for (int i = 0; i < 3; ++i) {
      const double x = -0.22 + 0.22 * i;
      for (size_t k = 0; k < std::size(SMenuScreenColours::kFrames); ++k)
        c.Mark(Circle({x + 0.05 * ((k + i) % 2 ? 1 : -1), 0.12 + 0.12 * k}, 0.07 - 0.01 * k), smoke, 0.85);
    }
    c.Part(Capsule({-0.5, -0.12}, {-0.95, -0.02}, 0.05), {40, 30, 26});  // the handle
    c.Part(Box({0.0, -0.16}, {0.55, 0.15}, 0.12), SMenuScreenColours::kBurntPan);
    c.Part(Ellipse({0.0, -0.03}, {0.3, 0.07}), {20, 14, 10});  // the burnt patty
  });
  return scene.Take();
}

SRgbaImage Ring(const Rgb& rgb) {
  return Painted(64, 64, [&](double u, double v, uint8_t* t) {
    const double r = std::hypot(u, v);
    Put(t, rgb, r > 0.8 && r < 0.98 ? 255 : 0);
  });
}

// The outline of a tab, its inside transparent: drawn 0.48 x 0.21 units, its lines 0.016 wide.
SRgbaImage TabOutline() {
  return Painted(128, 64, [](double u, double v, uint8_t* t) {
    Put(t, kWhite, std::abs(u) > 0.933 || std::abs(v) > 0.848 ? 255 : 0);
  });
}

// A white padlock with a dark rim: a body below, its shackle's arch above, a keyhole.
SRgbaImage Padlock() {
  return Painted(32, 32, [](double u, double v, uint8_t* t) {
    const double body = std::max(std::abs(u) / 0.75, std::abs(v + 0.35) / 0.55);
    const double arch = std::hypot(u, v - 0.2);
    const bool shackle = v > 0.15 && arch > 0.32 && arch < 0.58;
    const bool keyhole = std::hypot(u, v + 0.25) < 0.13 || (std::abs(u) < 0.06 && v < -0.25 && v > -0.6);
    if (body < 1.0) {
      Put(t, body > 0.8 || keyhole ? kDark : kWhite, 255);
    } else {
      Put(t, kDark, shackle ? 255 : 0);
    }
  });
}

// A triangle pointing left, or right when mirrored.
SRgbaImage Arrow(bool right) {
  return Painted(32, 32, [&](double u, double v, uint8_t* t) {
    const double along = right ? -u : u;
    Put(t, kWhite, std::abs(v) < (along + 0.9) * 0.55 && along < 0.8 ? 255 : 0);
  });
}

SRgbaImage Tick() {
  return Painted(32, 32, [](double u, double v, uint8_t* t) {
    const bool shortStroke = u < -0.1 && std::abs(v - (-u - 0.5)) < 0.18 && u > -0.7;
    const bool longStroke = u >= -0.2 && std::abs(v - (u * 1.4 - 0.5)) < 0.18 && u < 0.8;
    Put(t, kDark, shortStroke || longStroke ? 255 : 0);
  });
}

// A round knob to take hold of: light, in a dark rim, with a groove across its middle.
SRgbaImage Knob() {
  return Painted(32, 32, [](double u, double v, uint8_t* t) {
    const double r = std::hypot(u, v);
    const bool rim = r > 0.72 || (std::abs(u) < 0.1 && std::abs(v) < 0.45);
    Put(t, rim ? kDark : kWhite, uint8_t(255 * std::clamp((0.92 - r) * 16, 0.0, 1.0)));
  });
}

SRgbaImage Box() {
  return Painted(32, 32, [](double u, double v, uint8_t* t) {
    const double edge = std::max(std::abs(u), std::abs(v));
    Put(t, edge > 0.8 ? kDark : kWhite, 255);
  });
}

// The frame's rim in the colour, the window inside it transparent. The frame covers the whole
// screen (2.7 x 2.1 units at the centre), so that nothing of the comic's scene shows around
// it; its window is 2.125 x 1.57 units, its centre 0.05 above the screen's, leaving room for
// the caption above it and the "Skip" button below.
SRgbaImage Frame(const Rgb& rgb) {
  const double windowRight = 0.787, windowTop = 0.796, windowBottom = -0.701;
  return Painted(128, 128, [&](double u, double v, uint8_t* t) {
    const bool window = std::abs(u) < windowRight && v < windowTop && v > windowBottom;
    Put(t, rgb, window ? 0 : 255);
  });
}

const SRasterizedFont& NameFont() {
  static const SRasterizedFont font = [] {
    SFontRasterOptions options;
    options.nPixelSize = 30;
    for (const SDemoLanguage& language : kDemoLanguages) {
      for (const char32_t* c = language.m_szName; *c; ++c) options.codes.push_back(uint32_t(*c));
    }
    std::sort(options.codes.begin(), options.codes.end());
    options.codes.erase(std::unique(options.codes.begin(), options.codes.end()), options.codes.end());
    return RasterizeFont(options);
  }();
  return font;
}

SRgbaImage LanguageName(const SDemoLanguage& language) {
  SRgbaImage image = PaintFlat(256, 64, language.m_aGround);
  DrawFontText(image, NameFont(), language.m_szName);
  return image;
}

}  // namespace

std::vector<SArchiveFile> MakeDemoMenuScreens() {
  std::vector<SArchiveFile> files;
  for (size_t s = 0; s < std::size(SMenuScreenColours::kScreens); ++s) {
    files.push_back(ScreenJpt(std::string(SMenuScreenColours::kScreens[s]) + "_back",
                              PaintFlat(64, 64, SMenuScreenColours::kGrounds[s])));
  }
  for (size_t e = 0; e < std::size(SMenuScreenColours::kTabs); ++e) {
    const std::string n = std::to_string(e + 1);
    const Rgb& tab = SMenuScreenColours::kTabs[e];
    files.push_back(ScreenJpt("levels_tab" + n, PaintFlat(64, 32, tab)));
    files.push_back(ScreenJpt("levels_lock" + n, DayIcon(tab, false)));
    files.push_back(ScreenJpt("levels_unlock" + n, DayIcon(tab, true)));
  }
  // The day to play next and the shown kitchen in white, apart from the yellow stars and rims.
  files.push_back(ScreenJpt("levels_select", Ring(kWhite)));
  files.push_back(ScreenJpt("levels_tab_shown", TabOutline()));
  files.push_back(ScreenJpt("levels_padlock", Padlock()));
  files.push_back(ScreenJpt("medal_won", Medal()));
  files.push_back(ScreenJpt("medal_lost", BurntPan()));
  files.push_back(ScreenJpt("arrow_left", Arrow(false)));
  files.push_back(ScreenJpt("arrow_right", Arrow(true)));
  files.push_back(ScreenJpt("star_white", PaintRatingStar(32, false, kYellow)));
  files.push_back(ScreenJpt("star_yellow", PaintRatingStar(32, true, kYellow)));
  files.push_back(ScreenJpt("scroll_groove", PaintFlat(16, 64, SMenuScreenColours::kGroove)));
  files.push_back(ScreenJpt("scroll_slider", PaintFlat(16, 32, kWhite)));
  files.push_back(ScreenJpt("options_box", Box()));
  files.push_back(ScreenJpt("options_tick", Tick()));
  files.push_back(ScreenJpt("options_groove", PaintFlat(64, 16, SMenuScreenColours::kGroove)));
  files.push_back(ScreenJpt("options_bar", PaintFlat(64, 16, SMenuScreenColours::kBar)));
  files.push_back(ScreenJpt("options_knob", Knob()));
  for (const SDemoLanguage& language : kDemoLanguages) {
    const std::string code = Kestrom::SpellPictureCode(language.m_szPictures, Kestrom::ESpelling::kSmall);
    files.push_back(ScreenJpt("language_" + code, LanguageName(language)));
  }
  for (int n = 1; n <= 4; ++n) files.push_back(ScreenJpt("help_" + std::to_string(n), PaintHelpPicture(n)));
  files.push_back(ScreenJpt("credits_card", PaintPanel(64)));
  for (size_t k = 0; k < std::size(SMenuScreenColours::kFrames); ++k)
    files.push_back(ScreenJpt("comic_frame" + std::to_string(k + 1), Frame(SMenuScreenColours::kFrames[k])));
  return files;
}
