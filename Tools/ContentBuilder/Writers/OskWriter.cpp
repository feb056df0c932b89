/*
 * Builds the on-screen keyboard's folder in memory, then saves it. The contents are a colour
 * config, key-cap, cursor and background textures painted texel by texel and wrapped as MPT, two
 * short tones as 16-bit mono WAVs at 22050 Hz, and a 32-pixel font. Files are saved in table
 * order, and the first save that fails stops the rest before the font.
 */
#include "Tools/ContentBuilder/Writers/OskWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/WaveWriter.h"

const char kOskConfig[] =
    "// On-screen keyboard: colours as #RRGGBB, upper-case digits\n"
    "Background #18202C\n"
    "Background2 #28344A\n"
    "Key #F4F4F4\n"
    "Prompt #FFD060\n"
    "InputBackground #FFFFFF\n"
    "InputBorder #4A6A90\n"
    "Input #101010\n"
    "CursorScale 1.0\n";

namespace {

const uint32_t kSampleRate = 22050;

struct SRgb {
  double red, green, blue;
};

// Rounds to the nearest integer and clamps to 0..255, so 300.2 gives 255 and -3 gives 0.
uint8_t Byte(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// A key cap: a rounded rectangle lit from the top, with a darker rim and transparent corners.
SRgbaImage PaintKeyCap(int width, int height, SRgb color) {
  SRgbaImage image(width, height);
  // The corner rounding is a fifth of the height; rim is the width in texels of the dimmed band.
  const double radius = height * 0.2, rim = 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // dx and dy measure how far a texel centre lies into a corner's rounded zone, and are zero
      // elsewhere. For a 64x64 cap the radius is 12.8, so texel column 0 gets dx = 12.8 - 0 - 0.5
      // = 12.3.
      const double dx = std::max({radius - x - 0.5, x + 0.5 - (width - radius), 0.0});
      const double dy = std::max({radius - y - 0.5, y + 0.5 - (height - radius), 0.0});
      const double inside = radius - std::sqrt(dx * dx + dy * dy);  // distance to the edge
      // Texels whose inside is below rim are dimmed to 55 %. The rest fade from full brightness at
      // the top to 70 % at the bottom.
      const double light = inside < rim ? 0.55 : 1.0 - 0.3 * y / height;
      uint8_t* texel = image.At(x, y);
      texel[0] = Byte(color.red * light);
      texel[1] = Byte(color.green * light);
      texel[2] = Byte(color.blue * light);
      // Alpha ramps over one texel across the edge: an inside of 0.5 or more is opaque, -0.5 or
      // less is transparent.
      texel[3] = Byte(std::clamp(inside + 0.5, 0.0, 1.0) * 255);
    }
  }
  return image;
}

// The backspace key: a key cap with a left-pointing arrow head.
SRgbaImage PaintBackspace(int width, int height) {
  SRgbaImage image = PaintKeyCap(width, height, {200, 200, 208});
  // The tip stands a third of the way in, and the head widens by one row each way per column over
  // a quarter of the height. At 128x64, tip is 42 and size 16, so the last column 57 covers rows
  // 32 ± 15.
  const int middle = height / 2, tip = width / 3, size = height / 4;
  for (int x = tip; x < tip + size; ++x) {
    for (int y = middle - (x - tip); y <= middle + (x - tip); ++y) {
      uint8_t* texel = image.At(x, y);
      // Only the colour changes, so the head keeps the cap's alpha.
      texel[0] = texel[1] = texel[2] = 40;
    }
  }
  return image;
}

SRgbaImage PaintCursor(int width, int height) {
  SRgbaImage image(width, height);
  // All four channels are 255, which gives an opaque white bar.
  std::fill(image.rgba.begin(), image.rgba.end(), uint8_t{255});
  return image;
}

// Dark blue at the top to a lighter blue at the bottom.
SRgbaImage PaintBackground(int width, int height) {
  SRgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    // t runs from 0 on the top row to 1 on the bottom row, which ends at (48, 72, 104).
    const double t = double(y) / (height - 1);
    for (int x = 0; x < width; ++x) {
      uint8_t* texel = image.At(x, y);
      texel[0] = Byte(24 + 24 * t);
      texel[1] = Byte(32 + 40 * t);
      texel[2] = Byte(44 + 60 * t);
      texel[3] = 255;
    }
  }
  return image;
}

std::vector<uint8_t> MakeSample(double frequency, double seconds) {
  // A mono tone at half amplitude, converted to 16-bit PCM and wrapped as a WAV at kSampleRate.
  return MakeWave(1, kSampleRate, 16, ToPcm(MakeTone(frequency, seconds, kSampleRate, 0.5, true), 1, 16));
}

}  // namespace

bool WriteOskFolder(const std::string& folder) {
  const std::filesystem::path osk = std::filesystem::path(folder) / "OSK";
  std::error_code error;
  // Passing the error code keeps create_directories from throwing; a folder that could not be made
  // shows up as a failed save below.
  std::filesystem::create_directories(osk, error);
  // Every file's bytes are built before any is saved. The config is copied without its terminating
  // NUL through sizeof - 1.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } kFiles[] = {
      {"osk.gcfg", std::vector<uint8_t>(kOskConfig, kOskConfig + sizeof(kOskConfig) - 1)},
      {"buttonSmall.mpt", WriteMPT(PaintKeyCap(64, 64, {200, 200, 208}))},
      {"buttonWide.mpt", WriteMPT(PaintKeyCap(128, 64, {170, 180, 200}))},
      {"buttonSpace.mpt", WriteMPT(PaintKeyCap(256, 64, {200, 200, 208}))},
      {"buttonBS.mpt", WriteMPT(PaintBackspace(128, 64))},
      {"buttonOK.mpt", WriteMPT(PaintKeyCap(128, 64, {90, 190, 110}))},
      {"buttonCancel.mpt", WriteMPT(PaintKeyCap(128, 64, {210, 90, 80}))},
      {"Cursor.mpt", WriteMPT(PaintCursor(8, 64))},
      {"texBg.mpt", WriteMPT(PaintBackground(256, 128))},
      {"press.wav", MakeSample(1200, 0.05)},
      {"fail.wav", MakeSample(180, 0.25)},
  };
  for (const auto& file : kFiles) {
    if (!SaveBytes((osk / file.name).string(), file.bytes)) return false;
  }
  SFontRasterOptions font;
  font.nPixelSize = 32;
  // The font keeps its other options at their defaults; whether it saves becomes the function's
  // result.
  return SaveFont((osk / "osk.fnt").string(), RasterizeFont(font));
}
