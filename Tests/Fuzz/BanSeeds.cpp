// The demo animations (the arm's wave, the opening sign's banners, the comics' cooks) and a small animation of every
// version, with keys past the end and an event at frame 0, for the animation target.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/BanWriter.h"
#include "Tools/ContentBuilder/Writers/DemoComics.h"
#include "Tools/ContentBuilder/Writers/DemoHud.h"
#include "Tools/ContentBuilder/Writers/DemoModels.h"

namespace {

SBanFile Small(uint16_t version) {
  SBanFile file;
  file.version = version;
  file.frameCount = 8;
  file.framesPerSecond = 4;
  SBanTrack root{"Root", {1, 0, 0}, {0, 0, 0.38f, 0.92f}, {1, 2, 1}};
  root.positionKeys = {{0, {1, 0, 0}}, {4, {2, 0, 0}}, {9, {3, 0, 0}}};
  root.rotationKeys = {{0, {0, 0, 0, 1}}, {6, {0, 0, 0.7f, 0.7f}}};
  root.scaleKeys = {{2, {1, 1, 1}}};
  SBanTrack offset{"$OFFSET$"};
  offset.positionKeys = {{0, {0, 0, 0}}, {4, {0, 1, 0}}};
  file.tracks = {root, offset, {"Arm"}};
  file.events = {{0, 1}, {4, 2}, {7, 3}};
  return file;
}

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::vector<FuzzSeeds::Seed> seeds;
  for (uint16_t version : {0x100, 0x101, 0x102}) seeds.push_back(WriteBAN(Small(version)));
  for (auto make : {MakeDemoModels, MakeDemoHud, MakeDemoComics}) {
    for (const SArchiveFile& file : make()) {
      if (file.m_szPath.ends_with(".ban")) seeds.push_back(file.m_aData);
    }
  }
  return seeds;
}

const FuzzSeeds kSeeds("BanFuzz", MakeSeeds);

}  // namespace
