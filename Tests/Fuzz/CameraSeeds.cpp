// The demo flight, the comics' glides, and a small file of a keyed and a static track in each version.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/CameraWriter.h"
#include "Tools/ContentBuilder/Writers/DemoComics.h"
#include "Tools/ContentBuilder/Writers/DemoSplines.h"

namespace {

// The keyed track has two eye keys, at times 0 and 1, with different rotations, and one target
// key. The static track has no keys, only a fixed target, so both the keyed and the keyless path
// of the reader are seeded.
SCameraFile Small(uint32_t version) {
  SCameraFileTrack keyed;
  keyed.name = "Keyed";
  keyed.targetMode = 1;
  keyed.eyeKeys = {{0, {0, 0, 0}, {0, 0, 0, 1}}, {1, {1, 0, 0}, {0, 0.7071f, 0, 0.7071f}}};
  keyed.targetKeys = {{0, {0, 0, 5}, {0, 0, 0, 1}}};
  SCameraFileTrack still;
  still.name = "Static";
  still.target = {0, 0, 1};
  SCameraFile file;
  file.version = version;
  file.tracks = {keyed, still};
  return file;
}

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  // One seed per version constant the writer declares, with the same two tracks in each.
  std::vector<FuzzSeeds::Seed> seeds = {WriteCAM(Small(SCameraFile::kVersion)),
                                        WriteCAM(Small(SCameraFile::kHorizontalFovVersion))};
  for (const SArchiveFile& file : MakeDemoCameras()) seeds.push_back(file.m_aData);
  // The comics' archive files include more than cameras, so only paths ending in ".cam" become
  // seeds.
  for (const SArchiveFile& file : MakeDemoComics()) {
    if (file.m_szPath.ends_with(".cam")) seeds.push_back(file.m_aData);
  }
  return seeds;
}

// The target name is the folder under which FuzzSeeds writes these seeds.
const FuzzSeeds kSeeds("CameraFuzz", MakeSeeds);

}  // namespace
