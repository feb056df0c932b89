// FuzzSeeds <folder>: writes the seeds of every fuzz target to <folder>/<target>/.
#include "Tests/Fuzz/FuzzSeeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {
// Head of a list of every registered target, linked through m_pNext. It is constant-initialised to
// null, so it is valid before any registration runs.
const FuzzSeeds* g_pSeeds = nullptr;
}

// Reads the whole file as bytes. A missing or empty file only prints a warning and yields an empty
// seed, which the caller still writes.
FuzzSeeds::Seed FuzzSeeds::ReadSourceFile(const char* relative) {
  std::ifstream in(std::filesystem::path(PANNATO_SOURCE_DIR) / relative, std::ios::binary);
  Seed bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) fprintf(stderr, "FuzzSeeds: can't read %s\n", relative);
  return bytes;
}

// Runs during static initialisation of each seeds file and pushes this object onto the front, so
// main sees targets in reverse order of registration.
FuzzSeeds::FuzzSeeds(const char* target, Function make) : m_szTarget(target), m_pMake(make), m_pNext(g_pSeeds) {
  g_pSeeds = this;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: FuzzSeeds <folder>\n");
    return 2;
  }
  for (const FuzzSeeds* seeds = g_pSeeds; seeds; seeds = seeds->m_pNext) {
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / seeds->m_szTarget;
    std::filesystem::create_directories(folder);
    int number = 0;
    // Each target's seeds are made once and named seed-0, seed-1, and so on within its folder,
    // overwriting files of the same name.
    for (const FuzzSeeds::Seed& seed : seeds->m_pMake()) {
      std::ofstream out(folder / ("seed-" + std::to_string(number++)), std::ios::binary);
      out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
      // A failed open or write stops the whole run with status 1, leaving any seeds already
      // written.
      if (!out) {
        fprintf(stderr, "FuzzSeeds: can't write into %s\n", folder.c_str());
        return 1;
      }
    }
  }
  return 0;
}
