/*
 * Serializes an SBanFile into the ".ban" layout: a header of 16-bit fields, then each track's name
 * and its position, rotation and scale key lists. The version decides whether rest values precede
 * the key lists and whether events follow the tracks.
 */
#include "Tools/ContentBuilder/Writers/BanWriter.h"

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

template <class TKey>
void AppendKeys(std::vector<uint8_t>& out, const std::vector<TKey>& keys) {
  // Each key is written as its 16-bit frame followed by its floats: three for position and scale,
  // four for rotation.
  AppendU16(out, static_cast<uint32_t>(keys.size()));
  for (const TKey& key : keys) {
    AppendU16(out, key.frame);
    AppendFloats(out, key.value);
  }
}

}  // namespace

std::vector<uint8_t> WriteBAN(const SBanFile& file) {
  std::vector<uint8_t> out;
  AppendTag(out, "BAN ");
  AppendU16(out, file.version);
  AppendU16(out, file.frameCount);
  AppendU16(out, file.framesPerSecond);
  AppendU16(out, static_cast<uint32_t>(file.tracks.size()));
  // From 0x101 each key list follows the track's value at rest. Below 0x102 the file ends right
  // after the tracks.
  const bool restValues = file.version >= 0x101;
  for (const SBanTrack& track : file.tracks) {
    AppendText(out, track.name);
    if (restValues) AppendFloats(out, track.position);
    AppendKeys(out, track.positionKeys);
    if (restValues) AppendFloats(out, track.rotation);
    AppendKeys(out, track.rotationKeys);
    if (restValues) AppendFloats(out, track.scale);
    AppendKeys(out, track.scaleKeys);
  }
  if (file.version < 0x102) return out;
  AppendU16(out, static_cast<uint32_t>(file.events.size()));
  for (const SBanEvent& event : file.events) {
    AppendU32(out, event.frame);
    AppendU32(out, event.id);
  }
  return out;
}
