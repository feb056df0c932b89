#include "Tools/ContentBuilder/Writers/DemoComics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Tools/ContentBuilder/Writers/BanWriter.h"
#include "Tools/ContentBuilder/Writers/BmoWriter.h"
#include "Tools/ContentBuilder/Writers/CameraWriter.h"
#include "Tools/ContentBuilder/Writers/ComicPictures.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/MatWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/PlacePictures.h"

namespace {

const int kGlideKeys = 20;
const double kBackdropAspect =
    40.0 / 24.0;  // the backdrop's quad  // at one key a second: the glide's phase moves by 0.05 a second

// The model's quads take v upwards, which suits the JPT pictures; an MPT's rows are read the
// other way up, so its picture is written bottom row first.
std::vector<uint8_t> UprightMPT(const SRgbaImage& image) {
  SRgbaImage flipped(image.nWidth, image.nHeight);
  for (int y = 0; y < image.nHeight; ++y) {
    std::copy(image.At(0, y), image.At(0, y) + image.nWidth * 4, flipped.At(0, image.nHeight - 1 - y));
  }
  return WriteMPT(flipped);
}

SArchiveFile Text(const std::string& path, const std::string& text) { return {path, {text.begin(), text.end()}}; }

SArchiveFile Material(const std::string& name, const char* type, const std::string& texture) {
  SMatFile file;
  file.description = "A comic's " + name;
  file.type = type;
  file.texture = texture;
  file.addressU = file.addressV = "Clamp";
  return Text("Materials/" + name + ".mat", WriteMAT(file));
}

// A quad facing the camera (which looks along +z) in the plane z, both windings, skinned to
// the node.
SBmoChunk Quad(const std::string& material, uint32_t node, float x0, float y0, float x1, float y1, float z) {
  SBmoChunk chunk;
  chunk.material = material;
  chunk.bones = {node};
  struct SCorner {
    float x, y, u, v;
  };
  const SCorner corners[4] = {{x0, y1, 0, 1}, {x1, y1, 1, 1}, {x1, y0, 1, 0}, {x0, y0, 0, 0}};  // v up
  for (int i : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}) {
    SBmoVertex vertex;
    vertex.position = {corners[i].x, corners[i].y, z};
    vertex.normal = {0, 0, -1};
    vertex.u = corners[i].u;
    vertex.v = corners[i].v;
    chunk.vertices.push_back(vertex);
  }
  return chunk;
}

SArchiveFile Model(int comic) {
  const std::string n = std::to_string(comic);
  SBmoFile file;
  file.name = "ComicsModel_" + n;
  file.nodes = {{"Backdrop", {0, 0, 8}, {{0, 0, 8, 24}}, -1}, {"Cook", {0, 0, 0}, {{0, 0, 0, 4}}, -1}};
  file.chunks = {Quad("ComicsBackdrop_" + n, 0, -20, -12, 20, 12, 8),
                 Quad("ComicsCook_" + n, 1, -3, -2.5f, 3, 3.5f, 0)};
  return {"Models/" + file.name + ".bmo", WriteBMO(file)};
}

SArchiveFile Bobbing(int comic) {
  SBanFile file;
  file.frameCount = 30;
  file.framesPerSecond = 30;
  file.tracks.resize(1);
  file.tracks[0].name = "Cook";
  file.tracks[0].positionKeys = {{0, {0, 0, 0}}, {15, {0, 0.6f, 0}}, {29, {0, 0, 0}}};
  return {"Animations/ComicsAnim_" + std::to_string(comic) + ".ban", WriteBAN(file)};
}

// The eye sways a little from side to side, 18 units before the cook, looking at it: the cook
// keeps to the middle the panels leave free.
SArchiveFile Glide(int comic) {
  SCameraFileTrack track;
  track.name = "Glide";
  track.keyRate = 1;
  track.targetMode = 1;
  track.fov = 0.8f;
  track.eye = {0, 1, -18};
  for (int i = 0; i < kGlideKeys; ++i) {
    const float swing = std::sin(float(i) / kGlideKeys * 2 * 3.14159265f);
    SCameraFileKey eye;
    eye.leading = float(i);
    eye.position = {0.4f * swing, 1 + 0.1f * swing, -18};
    track.eyeKeys.push_back(eye);
    SCameraFileKey target;
    target.leading = float(i);
    target.position = {0, 0.5f, 0};
    track.targetKeys.push_back(target);
  }
  SCameraFile file;
  file.name = "ComicsCam_" + std::to_string(comic);
  file.tracks = {track};
  return {"Cameras/" + file.name + ".cam", WriteCAM(file)};
}

}  // namespace

std::vector<SArchiveFile> MakeDemoComics() {
  std::vector<SArchiveFile> files;
  for (int comic = 0; comic < SComicsColours::kComicCount; ++comic) {
    const std::string n = std::to_string(comic);
    files.push_back(Model(comic));
    files.push_back(Bobbing(comic));
    files.push_back(Glide(comic));
    files.push_back(Material("ComicsBackdrop_" + n, "Texture1Skin", "ComicsBackdrop_" + n + ".mpt"));
    files.push_back(Material("ComicsCook_" + n, "Texture1Skin", "ComicsCharReplaceable_" + n + ".mpt"));
    files.push_back({"Textures/ComicsBackdrop_" + n + ".mpt",
                     UprightMPT(PaintPlace(SComicsColours::kPlaces[comic], 320, kBackdropAspect))});
    // Without a cook chosen, the first stands in.
    files.push_back(
        {"Textures/ComicsCharReplaceable_" + n + ".mpt", UprightMPT(PaintComicCook(128, SMenuColours::kCooks[0]))});
    for (int cook = 0; cook < 4; ++cook) {
      files.push_back({"Textures/Comics_" + n + "_Char_" + std::to_string(cook + 1) + ".jpt",
                       WriteJPT(PaintComicCook(128, SMenuColours::kCooks[cook]))});
    }
    for (int panel = 1; panel <= SComicLooks::kPanelCount; ++panel) {
      files.push_back({"Textures/Menu/comic_" + n + "_" + std::to_string(panel) + ".jpt",
                       WriteJPT(PaintComicPanel(comic, panel, 352))});
    }
  }
  return files;
}
