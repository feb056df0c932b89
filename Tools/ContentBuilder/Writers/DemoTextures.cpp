/*
 * Builds the demo's texture files. Procedural pictures from ProceduralTextures and FacePictures go
 * through the encoder for each format (DCTZ, MPT, raw mask, BMP at 8, 16, 24 and 32 bits, JPEG
 * with a separate alpha JPEG, and JPT) and come back with their paths. MakeDemoTextures first
 * lists the fixed pictures. The Add helpers then append the cursors, walk frames, input warning
 * panel and interface looks, in that order. PaletteBars builds the colour table that the 8-bit BMP
 * needs.
 */
#include "Tools/ContentBuilder/Writers/DemoTextures.h"

#include <string>

#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/FacePictures.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"
#include "Tools/ContentBuilder/Writers/RawMaskWriter.h"

namespace {

// Colour bars as 8-bit indices into the bars' own eight colours.
std::vector<uint8_t> PaletteBars(int width, int height, std::vector<uint32_t>& palette) {
  // Each texel is packed as alpha in the top byte, then red, green and blue. A linear search finds
  // the colour in palette, and a colour not yet there is appended, so indices follow first
  // appearance. The uint8_t index holds only while there are at most 256 distinct colours, and
  // palette is extended in place, so callers pass it in empty.
  const SRgbaImage bars = PaintBars(width, height);
  std::vector<uint8_t> indices(size_t(width) * height);
  for (size_t i = 0; i < indices.size(); ++i) {
    const uint8_t* t = bars.rgba.data() + i * 4;
    const uint32_t colour = uint32_t(t[3]) << 24 | t[0] << 16 | t[1] << 8 | t[2];
    size_t index = 0;
    while (index < palette.size() && palette[index] != colour) ++index;
    if (index == palette.size()) palette.push_back(colour);
    indices[i] = static_cast<uint8_t>(index);
  }
  return indices;
}

void AddCursors(std::vector<SArchiveFile>& files) {
  // The entries bind references to SCursorArrows' static arrays, so the colours written are
  // exactly the ones tests read back.
  const struct {
    const char* name;
    const uint8_t (&rgb)[3];
  } kCursors[] = {{"cursor_idle", SCursorArrows::kIdle},
                  {"cursor_empty", SCursorArrows::kEmpty},
                  {"cursor_take", SCursorArrows::kTake},
                  {"cursor_pressed", SCursorArrows::kPressed}};
  for (const auto& cursor : kCursors) {
    // Each arrow is kSize square (32) with its tip in column kTipColumn (5).
    const SRgbaImage arrow = PaintArrow(SCursorArrows::kSize, cursor.rgb, SCursorArrows::kTipColumn);
    files.push_back({std::string("Textures/") + cursor.name + ".jpt", WriteJPT(arrow)});
  }
}

void AddWalkFrames(std::vector<SArchiveFile>& files) {
  const int kFrames = 4;
  for (int frame = 0; frame < kFrames; ++frame) {
    // Frames 0 to 3 become "DemoWalk001.jpt" to "DemoWalk004.jpt". The fixed "00" keeps three
    // digits only while there are fewer than ten frames.
    files.push_back(
        {"Textures/DemoWalk00" + std::to_string(frame + 1) + ".jpt", WriteJPT(PaintWalker(64, frame, kFrames))});
  }
}

void AddInputWarningPanel(std::vector<SArchiveFile>& files) {
  files.push_back({"Textures/SysMsg_CONT_Edge.MPT", WriteMPT(PaintPanel(16, 128, true))});
  files.push_back({"Textures/SysMsg_CONT_Center.MPT", WriteMPT(PaintPanel(64, 128, false))});
  const char* const kIcons[] = {"SysMsg_CONT_BatteryLow", "SysMsg_CONT_NunchuckRequired", "SysMsg_CONT_ConnectionLost"};
  // The icon names and PaintWarningIcon's kind are paired by position, so kIcons' order must match
  // the kinds 0, 1 and 2.
  for (int kind = 0; kind < 3; ++kind)
    files.push_back({std::string("Textures/") + kIcons[kind] + ".MPT", WriteMPT(PaintWarningIcon(32, kind))});
  files.push_back({"Textures/SysMsg_ExclamationSign.MPT", WriteMPT(PaintExclamationSign(64))});
}

// The interface's looks: a button end and fill per look, and the two faces texts show.
void AddGuiLooks(std::vector<SArchiveFile>& files) {
  const struct {
    const char* name;
    const uint8_t (&rgb)[3];
  } kLooks[] = {{"idle", SButtonColours::kIdle},
                {"inactive", SButtonColours::kInactive},
                {"over", SButtonColours::kOver},
                {"pressed", SButtonColours::kPressed}};
  for (const auto& look : kLooks) {
    const std::string name = std::string("Textures/button_") + look.name;
    // For example "Textures/button_idle_fill.jpt" and "Textures/button_idle_edge.jpt".
    files.push_back({name + "_fill.jpt", WriteJPT(PaintFlat(64, 64, look.rgb))});
    files.push_back({name + "_edge.jpt", WriteJPT(PaintButtonEdge(32, 64, look.rgb))});
  }
  // Mood 1 smiles and mood 3 frowns.
  files.push_back({"Textures/smile.jpt", WriteJPT(PaintFace(64, 1))});
  files.push_back({"Textures/frown.jpt", WriteJPT(PaintFace(64, 3))});
}

}  // namespace

std::vector<SArchiveFile> MakeDemoTextures() {
  std::vector<uint32_t> palette;
  // PaletteBars fills palette as an out-parameter, so it runs before WriteBMP8 reads both results.
  const std::vector<uint8_t> barIndices = PaletteBars(64, 64, palette);
  // Rings and photo are each drawn once and encoded twice, so the MPT and its raw mask, and the
  // JPEG and its alpha JPEG, hold the same picture.
  const SRgbaImage rings = PaintRings(128, 128);
  const SRgbaImage photo = PaintFadedLandscape(128, 128);
  std::vector<SArchiveFile> files = {
      {"Textures/DemoChecker.DCTZ", WriteDCTZ(PaintChecker(256, 256, 32))},
      {"Textures/DemoSky.DCTZ", WriteDCTZ(PaintSky(256, 256))},
      {"Textures/DemoLandscape.DCTZ", WriteDCTZ(PaintLandscape(512, 256))},
      {"Textures/DemoRings.MPT", WriteMPT(rings)},
      {"Textures/DemoRings.raw", WriteRawMask(rings)},
      {"Textures/DemoChecker.MPT", WriteMPT(PaintChecker(64, 64, 8), 0x0100)},
      {"Textures/DemoBars8.BMP", WriteBMP8(64, 64, barIndices, palette)},
      {"Textures/DemoBars16.BMP", WriteBMP(PaintBars(64, 64), {16})},
      {"Textures/DemoSky24.BMP", WriteBMP(PaintSky(64, 64), {24})},
      {"Textures/DemoGlow32.BMP", WriteBMP(PaintGlow(64, 64), {32})},
      {"Textures/DemoPhoto.jpg", WriteJPEG(photo)},
      {"Textures/DemoPhoto_a.jpg", WriteAlphaJPEG(photo)},
      {"Textures/DemoSheet.MPT", WriteMPT(PaintSheet(256, 128, 4, 2))},
      {"Textures/SysMsg_BusyIndicatorPart.MPT", WriteMPT(PaintSpoke(64))},
  };
  AddCursors(files);
  AddWalkFrames(files);
  AddInputWarningPanel(files);
  AddGuiLooks(files);
  return files;
}
