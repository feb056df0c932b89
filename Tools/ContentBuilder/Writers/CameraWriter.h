#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A camera animation file (".cam"): named, versioned, a list of tracks, each with its static
// camera and its eye and target keys.
struct SCameraFileKey {
  float leading = 0;
  std::array<float, 3> position = {};
  std::array<float, 4> rotation = {0, 0, 0, 1};  // x, y, z, w
};

struct SCameraFileTrack {
  uint32_t keyRate = 25;  // keys per second
  std::string name;
  uint32_t targetMode = 0;  // 0: the static target is written
  float firstValue = 0;
  float secondValue = 0;
  // Radians: vertical in version 102, horizontal (of a 4:3 picture) in version 101.
  float fov = 0.8f;
  uint32_t fovWord = 0;  // version 102 only: the word before the field of view, which the reader skips
  float thirdValue = 0;
  std::array<float, 3> eye = {};
  std::array<float, 3> target = {};
  std::array<float, 4> orientation = {0, 0, 0, 1};
  std::vector<SCameraFileKey> eyeKeys;
  std::vector<SCameraFileKey> targetKeys;
};

struct SCameraFile {
  static const uint32_t kVersion = 102;
  static const uint32_t kHorizontalFovVersion = 101;

  std::string name;
  uint32_t version = kVersion;
  std::vector<SCameraFileTrack> tracks;
};

std::vector<uint8_t> WriteCAM(const SCameraFile& file);
