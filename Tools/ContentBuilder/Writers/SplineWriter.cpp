/*
 * Serialises a spline file: its name, version and path count, then for each path a closed flag, a
 * point count and the points as three floats each.
 */
#include "Tools/ContentBuilder/Writers/SplineWriter.h"

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

std::vector<uint8_t> WriteSPL(const SSplineFile& file) {
  std::vector<uint8_t> out;
  AppendText(out, file.name);
  AppendU32(out, file.version);
  AppendU32(out, static_cast<uint32_t>(file.paths.size()));
  for (const SSplineFilePath& path : file.paths) {
    AppendU32(out, path.closed ? 1 : 0);
    AppendU32(out, static_cast<uint32_t>(path.points.size()));
    for (const std::array<float, 3>& point : path.points) {
      for (float value : point) AppendF32(out, value);
      // Each point carries a fourth 32-bit word, written as 0.
      AppendU32(out, 0);
    }
  }
  return out;
}
