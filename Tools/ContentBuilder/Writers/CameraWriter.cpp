/*
 * Writes camera files. WriteCAM writes the name, the version and the track count, then hands each
 * track to AppendTrack. A track's layout depends on the file version and on the track's target
 * mode. Each key list is a 32-bit count followed by 32 bytes per key.
 */
#include "Tools/ContentBuilder/Writers/CameraWriter.h"

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

void AppendKeys(std::vector<uint8_t>& out, const std::vector<SCameraFileKey>& keys) {
  AppendU32(out, static_cast<uint32_t>(keys.size()));
  // Each key takes 4 + 12 + 16 = 32 bytes.
  for (const SCameraFileKey& key : keys) {
    AppendF32(out, key.leading);
    AppendFloats(out, key.position);
    AppendFloats(out, key.rotation);
  }
}

void AppendTrack(std::vector<uint8_t>& out, const SCameraFileTrack& track, uint32_t version) {
  AppendU32(out, track.keyRate);
  AppendText(out, track.name);
  AppendU32(out, track.targetMode);
  AppendF32(out, track.firstValue);
  AppendF32(out, track.secondValue);
  // Version 101 has no word before the field of view; every other version writes fovWord.
  if (version != SCameraFile::kHorizontalFovVersion) AppendU32(out, track.fovWord);
  AppendF32(out, track.fov);
  AppendF32(out, track.thirdValue);
  AppendFloats(out, track.eye);
  // Only target mode 0 stores a static target; in other modes the eye is followed directly by the
  // orientation.
  if (track.targetMode == 0) AppendFloats(out, track.target);
  AppendFloats(out, track.orientation);
  AppendKeys(out, track.eyeKeys);
  AppendKeys(out, track.targetKeys);
}

}  // namespace

std::vector<uint8_t> WriteCAM(const SCameraFile& file) {
  std::vector<uint8_t> out;
  AppendText(out, file.name);
  AppendU32(out, file.version);
  AppendU32(out, static_cast<uint32_t>(file.tracks.size()));
  for (const SCameraFileTrack& track : file.tracks) AppendTrack(out, track, file.version);
  return out;
}
