#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// An animation file (".ban", versions 1.00 to 1.02): frame count, frame rate and tracks named
// after the nodes they move, each with position, rotation and scale keys at frames; from 1.01
// each key list follows the track's value at rest, and from 1.02 events at frames close the
// file.
struct SBanVectorKey {
  uint16_t frame;
  std::array<float, 3> value;
};

struct SBanRotationKey {
  uint16_t frame;
  std::array<float, 4> value;  // x, y, z, w
};

struct SBanTrack {
  std::string name;
  std::array<float, 3> position = {};  // at rest, from 1.01
  std::array<float, 4> rotation = {0, 0, 0, 1};
  std::array<float, 3> scale = {1, 1, 1};
  std::vector<SBanVectorKey> positionKeys;
  std::vector<SBanRotationKey> rotationKeys;
  std::vector<SBanVectorKey> scaleKeys;
};

struct SBanEvent {
  uint32_t frame;
  uint32_t id;
};

struct SBanFile {
  uint16_t version = 0x102;
  uint16_t frameCount = 30;
  uint16_t framesPerSecond = 30;
  std::vector<SBanTrack> tracks;
  std::vector<SBanEvent> events;  // from 1.02
};

std::vector<uint8_t> WriteBAN(const SBanFile& file);
