#include "Tools/ContentBuilder/Writers/DemoModels.h"

#include <cmath>

#include "Tools/ContentBuilder/Writers/BanWriter.h"
#include "Tools/ContentBuilder/Writers/BmoWriter.h"

namespace {

const float kPi = 3.14159265f;
const uint16_t kWaveFrames = 60;
const uint16_t kWaveRate = 30;
const uint16_t kWaveKeyStep = 5;
// Each segment's turn at the wave's peak, radians, on top of its parent's.
const float kSegmentTurns[3] = {0.3f, 0.5f, 0.4f};

// One face of a box: two triangles over four corners in order round the face, seen from
// outside clockwise as the device draws front faces.
void AddFace(std::vector<SBmoVertex>& vertices, const std::array<std::array<float, 3>, 4>& corners,
             const std::array<float, 3>& normal, const std::array<uint8_t, 4>& weights) {
  const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
  for (int corner : {0, 1, 2, 0, 2, 3}) {
    SBmoVertex vertex;
    vertex.position = corners[corner];
    vertex.normal = normal;
    vertex.u = u[corner];
    vertex.v = v[corner];
    vertex.weights = weights;
    vertices.push_back(vertex);
  }
}

// The six faces of the box from low to high, every vertex with the weights given.
void AddBox(std::vector<SBmoVertex>& vertices, const std::array<float, 3>& low, const std::array<float, 3>& high,
            const std::array<uint8_t, 4>& weights) {
  const float x0 = low[0], y0 = low[1], z0 = low[2], x1 = high[0], y1 = high[1], z1 = high[2];
  AddFace(vertices, {{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}}, {0, 0, -1}, weights);
  AddFace(vertices, {{{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}}}, {0, 0, 1}, weights);
  AddFace(vertices, {{{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}}}, {-1, 0, 0}, weights);
  AddFace(vertices, {{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}}, {1, 0, 0}, weights);
  AddFace(vertices, {{{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}}, {0, 1, 0}, weights);
  AddFace(vertices, {{{x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}}}, {0, -1, 0}, weights);
}

SArchiveFile Crate() {
  SBmoFile file;
  file.name = "DemoCrate";
  file.nodes = {{"Crate", {0, 0, 0}, {{0, 0, 0, 0.87f}}, -1}};
  SBmoChunk chunk;
  chunk.material = "DemoCrate";
  chunk.bones = {0};
  AddBox(chunk.vertices, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {255, 0, 0, 0});
  file.chunks = {chunk};
  return {"Models/DemoCrate.bmo", WriteBMO(file)};
}

// Three segments of length 1 along x, the vertices of segment i weighted to bone slot i.
SArchiveFile Arm() {
  SBmoFile file;
  file.name = "DemoArm";
  file.nodes = {{"ArmRoot", {0, 0, 0}, {}, -1}, {"ArmMiddle", {1, 0, 0}, {}, 0}, {"ArmTip", {2, 0, 0}, {}, 1}};
  SBmoChunk chunk;
  chunk.material = "DemoSkin";
  chunk.bones = {0, 1, 2};
  const std::array<uint8_t, 4> weights[3] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
  for (int segment = 0; segment < 3; ++segment) {
    const float start = static_cast<float>(segment);
    AddBox(chunk.vertices, {start, -0.15f, -0.15f}, {start + 1, 0.15f, 0.15f}, weights[segment]);
  }
  file.chunks = {chunk};
  return {"Models/DemoArm.bmo", WriteBMO(file)};
}

std::array<float, 4> TurnAboutZ(float angle) { return {0, 0, std::sin(angle / 2), std::cos(angle / 2)}; }

// The chain posed at a frame: each bone turns by its share of the wave on top of its parent,
// and sits at its parent's place plus one unit along the parent's turned x axis. Keys hold
// where each bone is in the model, so the animation plays the same as keyframed or skeletal.
void AddWaveKeys(std::vector<SBanTrack>& tracks, uint16_t frame) {
  const float wave = std::sin(2 * kPi * frame / kWaveFrames);
  float turn = 0;
  std::array<float, 3> place = {0, 0, 0};
  for (int bone = 0; bone < 3; ++bone) {
    if (bone > 0) place = {place[0] + std::cos(turn), place[1] + std::sin(turn), 0};
    turn += kSegmentTurns[bone] * wave;
    tracks[bone].positionKeys.push_back({frame, place});
    tracks[bone].rotationKeys.push_back({frame, TurnAboutZ(turn)});
  }
}

SArchiveFile Wave() {
  SBanFile file;
  file.frameCount = kWaveFrames;
  file.framesPerSecond = kWaveRate;
  file.tracks.resize(4);
  const char* names[3] = {"ArmRoot", "ArmMiddle", "ArmTip"};
  for (int bone = 0; bone < 3; ++bone) {
    file.tracks[bone].name = names[bone];
    file.tracks[bone].position = {static_cast<float>(bone), 0, 0};
  }
  for (uint16_t frame = 0; frame < kWaveFrames; frame += kWaveKeyStep) AddWaveKeys(file.tracks, frame);
  SBanTrack& bob = file.tracks[3];
  bob.name = "$OFFSET$";
  bob.positionKeys = {{0, {0, 0, 0}}, {15, {0, 0.2f, 0}}, {30, {0, 0, 0}}, {45, {0, 0.2f, 0}}};
  file.events = {{0, 3}, {15, 1}, {45, 2}};
  return {"Animations/DemoArmWave.ban", WriteBAN(file)};
}

}  // namespace

std::vector<SArchiveFile> MakeDemoModels() { return {Crate(), Arm(), Wave()}; }
