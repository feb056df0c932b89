// Tables of every version the packer writes, over the paths the fuzz target looks up.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Tests/Fuzz/ArchiveTablePaths.h"
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

namespace {

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::vector<SArchiveFile> all;
  // Leaves out the last three paths, which are not packed. File i gets 100 × i bytes, so the first
  // file is empty and the sizes run up to 800 bytes.
  for (size_t i = 0; i + 3 < std::size(kArchiveTablePaths); ++i) {
    all.push_back({kArchiveTablePaths[i], std::vector<uint8_t>(100 * i, 'x')});
  }
  const std::vector<SArchiveFile> one = {all[0]};
  const std::vector<SArchiveFile>& every = all;
  const struct {
    uint16_t version;
    int32_t partFileVersion;
    uint64_t partLimit;
  } kLayouts[] = {{0x100, -1, 1ull << 30}, {0x101, -1, 250}, {0x102, -1, 1ull << 30}, {0x102, 5, 400}};
  std::vector<FuzzSeeds::Seed> seeds;
  for (const auto& layout : kLayouts) {
    for (const std::vector<SArchiveFile>* files : {&one, &every}) {
      SArchiveOptions options;
      options.m_nVersion = layout.version;
      options.m_nPartFileVersion = layout.partFileVersion;
      options.m_nPartLimit = layout.partLimit;
      SArchiveImage image;
      std::string error;
      // A layout the writer refuses stops seed generation with exit code 1.
      if (!BuildArchive(*files, options, image, error)) {
        fprintf(stderr, "ArchiveTableSeeds: %s\n", error.c_str());
        exit(1);
      }
      // Only the table bytes become a seed, the form the fuzz target loads.
      seeds.push_back(image.m_aTable);
    }
  }
  return seeds;
}

const FuzzSeeds kSeeds("ArchiveTableFuzz", MakeSeeds);

}  // namespace
