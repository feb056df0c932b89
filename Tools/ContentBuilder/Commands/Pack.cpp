// pack <folder> <archive> [version] [part-file version] [part limit]: writes a folder as
// an archive; the archive is named without extension ("Out/Content" gives
// "Out/Content.PK2" and its data files). Numbers may be written in hex ("0x101").
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

namespace {

bool ParseNumber(const char* text, long long& value) {
  char* end = nullptr;
  value = strtoll(text, &end, 0);
  return end != text && *end == '\0';
}

int Pack(int argc, char** argv) {
  if (argc < 2 || argc > 5) {
    fprintf(stderr, "pack: expected <folder> <archive> [version] [part-file version] [part limit]\n");
    return 2;
  }
  SArchiveOptions options;
  long long numbers[3] = {options.m_nVersion, options.m_nPartFileVersion, static_cast<long long>(options.m_nPartLimit)};
  for (int i = 2; i < argc; ++i) {
    if (!ParseNumber(argv[i], numbers[i - 2])) {
      fprintf(stderr, "pack: '%s' is not a number\n", argv[i]);
      return 2;
    }
  }
  if (numbers[0] < 0 || numbers[0] > 0xFFFF || numbers[2] <= 0) {
    fprintf(stderr, "pack: version or part limit out of range\n");
    return 2;
  }
  options.m_nVersion = static_cast<uint16_t>(numbers[0]);
  options.m_nPartFileVersion = static_cast<int32_t>(numbers[1]);
  options.m_nPartLimit = static_cast<uint64_t>(numbers[2]);
  std::string error;
  if (!PackFolder(argv[0], argv[1], options, error)) {
    fprintf(stderr, "pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

const Command kPack("pack", "<folder> <archive> [version] [part-file version] [part limit]", Pack);

}  // namespace
