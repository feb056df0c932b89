#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A path file (".spl"): named, versioned, a list of paths of 3D points.
struct SSplineFilePath {
  bool closed = false;  // the reader joins the last point back to the first
  std::vector<std::array<float, 3>> points;
};

struct SSplineFile {
  static const uint32_t kVersion = 102;

  std::string name;
  uint32_t version = kVersion;
  std::vector<SSplineFilePath> paths;
};

std::vector<uint8_t> WriteSPL(const SSplineFile& file);
