#include "Tools/ContentBuilder/Writers/DemoHud.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "Tools/ContentBuilder/Writers/BanWriter.h"
#include "Tools/ContentBuilder/Writers/BmoWriter.h"
#include "Tools/ContentBuilder/Writers/DemoLanguages.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

using Rgb = uint8_t[3];

const int kBubbleSize = 32;
const int kOutline = 8;  // texels of the bubble's outline
const uint8_t kGold[3] = {250, 200, 40};

const int kSignWidth = 256, kSignHeight = 128, kSignMargin = 16, kSignTextSize = 40, kSignSmallestText = 20;

template <typename Painter>
SRgbaImage Paint(int width, int height, Painter paint) {
  SRgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) paint(x, y, image.At(x, y));
  }
  return image;
}

void Set(uint8_t* texel, const Rgb& rgb, uint8_t alpha) {
  texel[0] = rgb[0];
  texel[1] = rgb[1];
  texel[2] = rgb[2];
  texel[3] = alpha;
}

SArchiveFile Jpt(const std::string& name, const SRgbaImage& image) {
  return {"Textures/" + name + ".jpt", WriteJPT(image)};
}

// Rounded about the bottom-right texel corner: the outline ring, the fill inside it.
SRgbaImage BubbleCorner() {
  return Paint(kBubbleSize, kBubbleSize, [](int x, int y, uint8_t* t) {
    const double d = std::hypot(kBubbleSize - (x + 0.5), kBubbleSize - (y + 0.5));
    if (d > kBubbleSize) {
      Set(t, SHudColours::kBubbleFill, 0);
    } else {
      Set(t, d > kBubbleSize - kOutline ? SHudColours::kBubbleOutline : SHudColours::kBubbleFill, 255);
    }
  });
}

SRgbaImage BubbleEdge() {
  return Paint(kBubbleSize, kBubbleSize, [](int, int y, uint8_t* t) {
    Set(t, y < kOutline ? SHudColours::kBubbleOutline : SHudColours::kBubbleFill, 255);
  });
}

SRgbaImage Tinted(SRgbaImage image, const Rgb& rgb) {
  for (size_t i = 0; i < image.rgba.size(); i += 4) std::copy(rgb, rgb + 3, image.rgba.begin() + long(i));
  return image;
}

// The star a bubble's text shows in its line. Bubbles draw in layout units, y up, so the
// picture's rows come out bottom to top, and the font draws it two lines tall from below the
// line: the star stands upside down in the picture's lower half, the upper half clear, and
// shows upright within its line (and its bubble).
SRgbaImage LineStar() {
  const SRgbaImage star = Tinted(PaintStar(32), kGold);
  SRgbaImage image(32, 64);
  for (int y = 0; y < 32; ++y) std::copy(star.At(0, 31 - y), star.At(0, 31 - y) + 32 * 4, image.At(0, 32 + y));
  return image;
}

SRgbaImage Flat(int width, int height, const Rgb& rgb) {
  return Paint(width, height, [&rgb](int, int, uint8_t* t) { Set(t, rgb, 255); });
}

// A light dial with a dark rim, transparent around it.
SRgbaImage Dial(int size) {
  const uint8_t face[3] = {245, 240, 225}, rim[3] = {60, 60, 70};
  return Paint(size, size, [size, &face, &rim](int x, int y, uint8_t* t) {
    const double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
    if (r > 1.0) {
      Set(t, face, 0);
    } else {
      Set(t, r > 0.88 ? rim : face, 255);
    }
  });
}

// A hand from the centre up to the given share of the radius, transparent elsewhere, so that
// a quad centred on the dial turns it about the dial's centre.
SRgbaImage Hand(int size, double length, double width) {
  return Paint(size, size, [=](int x, int y, uint8_t* t) {
    const double u = (x + 0.5) / size * 2 - 1, v = 1 - (y + 0.5) / size * 2;
    const bool on = std::abs(u) < width && v > -width && v < length;
    Set(t, SHudColours::kHand, on ? 255 : 0);
  });
}

const SRasterizedFont& SignFont(int pixelSize) {
  static std::map<int, SRasterizedFont> fonts;
  if (auto found = fonts.find(pixelSize); found != fonts.end()) return found->second;
  SFontRasterOptions options;
  options.nPixelSize = pixelSize;
  for (const SDemoLanguage& language : kDemoLanguages) {
    for (const char32_t* word : {language.m_szOpen, language.m_szClosed}) {
      for (const char32_t* c = word; *c; ++c) options.codes.push_back(uint32_t(*c));
    }
  }
  std::sort(options.codes.begin(), options.codes.end());
  options.codes.erase(std::unique(options.codes.begin(), options.codes.end()), options.codes.end());
  return fonts.emplace(pixelSize, RasterizeFont(options)).first->second;
}

// The word as large as it fits on the board with a margin each side, 40 texels at most.
SRgbaImage SignPicture(const Rgb& rgb, const char32_t* text) {
  SRgbaImage image = Flat(kSignWidth, kSignHeight, rgb);
  int size = kSignTextSize;
  while (size > kSignSmallestText && FontTextWidth(SignFont(size), text) > float(kSignWidth - 2 * kSignMargin))
    size -= 2;
  DrawFontText(image, SignFont(size), text);
  // The board's face maps the picture turned half round: painted so, it reads upright.
  std::vector<uint8_t>& texels = image.rgba;
  for (size_t front = 0, back = texels.size() - 4; front < back; front += 4, back -= 4) {
    std::swap_ranges(texels.begin() + long(front), texels.begin() + long(front + 4), texels.begin() + long(back));
  }
  return image;
}

// The board: a thin slab in the x-z plane, its front (the -y side) showing the picture upright
// once the model is laid up with -pi/2 about x.
SArchiveFile SignModel() {
  SBmoFile file;
  file.name = "OpeningSign";
  file.nodes = {{"Banner", {0, 0, 0}, {{0, 0, 0, 0.75f}}, -1}};
  SBmoChunk chunk;
  chunk.material = "OpeningSign";
  chunk.bones = {0};
  const float x0 = -0.6f, x1 = 0.6f, z0 = -0.3f, z1 = 0.3f;
  struct SCorner {
    float x, y, z, u, v;
  };
  auto quad = [&chunk](const SCorner(&c)[4], float normalY) {
    for (int i : {0, 1, 2, 0, 2, 3}) {
      SBmoVertex vertex;
      vertex.position = {c[i].x, c[i].y, c[i].z};
      vertex.normal = {0, normalY, 0};
      vertex.u = c[i].u;
      vertex.v = c[i].v;
      chunk.vertices.push_back(vertex);
    }
  };
  // Corners clockwise as seen from the side they face.
  quad({{x0, 0, z1, 0, 0}, {x1, 0, z1, 1, 0}, {x1, 0, z0, 1, 1}, {x0, 0, z0, 0, 1}}, -1);
  quad({{x1, 0, z1, 0, 0}, {x0, 0, z1, 1, 0}, {x0, 0, z0, 1, 1}, {x1, 0, z0, 0, 1}}, 1);
  file.chunks = {chunk};
  return {"Models/OpeningSign.bmo", WriteBMO(file)};
}

std::array<float, 4> TurnAboutY(float angle) { return {0, std::sin(angle / 2), 0, std::cos(angle / 2)}; }

// Model z is the screen's up once the sign is laid up; y is the view axis.
const float kAboveView = 0.9f;

SArchiveFile Banner(const char* path, uint16_t frames, std::vector<SBanVectorKey> places,
                    std::vector<SBanRotationKey> turns) {
  SBanFile file;
  file.frameCount = frames;
  file.framesPerSecond = 30;
  file.tracks.resize(1);
  file.tracks[0].name = "Banner";
  file.tracks[0].positionKeys = std::move(places);
  file.tracks[0].rotationKeys = std::move(turns);
  return {path, WriteBAN(file)};
}

SArchiveFile BannerIn() {
  return Banner("Animations/BannerIn.ban", 30,
                {{0, {0, 0, kAboveView}}, {15, {0, 0, -0.04f}}, {22, {0, 0, 0.015f}}, {29, {0, 0, 0}}},
                {{0, TurnAboutY(0.2f)}, {15, TurnAboutY(-0.12f)}, {22, TurnAboutY(0.05f)}, {29, TurnAboutY(0)}});
}

SArchiveFile BannerOut() {
  return Banner("Animations/BannerOut.ban", 15, {{0, {0, 0, 0}}, {14, {0, 0, kAboveView}}},
                {{0, TurnAboutY(0)}, {14, TurnAboutY(0)}});
}

}  // namespace

std::vector<SArchiveFile> MakeDemoHud() {
  const uint8_t trough[3] = {50, 50, 60}, barA[3] = {60, 190, 80}, barB[3] = {240, 190, 40};
  const uint8_t neutral[3] = {150, 150, 150};
  std::vector<SArchiveFile> files = {
      Jpt("textbubble_corner", BubbleCorner()),
      Jpt("textbubble_edge", BubbleEdge()),
      Jpt("textbubble_fill", Flat(8, 8, SHudColours::kBubbleFill)),
      Jpt("textbubble_star", LineStar()),
      Jpt("hud_score", Flat(64, 32, SHudColours::kScorePanel)),
      Jpt("hud_clock", Dial(64)),
      Jpt("hud_hand_slow", Hand(64, 0.5, 0.06)),
      Jpt("hud_hand_fast", Hand(64, 0.8, 0.04)),
      Jpt("hud_progress", Flat(64, 16, trough)),
      Jpt("hud_progress_a", Flat(64, 16, barA)),
      Jpt("hud_progress_b", Flat(64, 16, barB)),
      Jpt("hud_star", Tinted(PaintStar(32), kGold)),
      {"Textures/OpeningSignReplaceableTexture.mpt", WriteMPT(Flat(16, 16, neutral))},
      SignModel(),
      BannerIn(),
      BannerOut(),
  };
  for (const SDemoLanguage& language : kDemoLanguages) {
    const std::string code = Kestrom::SpellPictureCode(language.m_szPictures, Kestrom::ESpelling::kCapitalFirst);
    files.push_back(Jpt("OpeningSignTex_Open" + code, SignPicture(SHudColours::kOpen, language.m_szOpen)));
    files.push_back(Jpt("OpeningSignTex_Closed" + code, SignPicture(SHudColours::kClosed, language.m_szClosed)));
  }
  return files;
}
