// Writes the on-screen keyboard's demo folder "OSK".
#include <cstdio>

#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/OskWriter.h"

namespace {

int WriteOsk(int argc, char** argv) {
  // Needs exactly one folder. Other counts return 2, distinct from 1 for a failed write.
  if (argc != 1) return 2;
  if (!WriteOskFolder(argv[0])) {
    fprintf(stderr, "osk: can't write %s/OSK\n", argv[0]);
    return 1;
  }
  return 0;
}

const Command kOsk("osk", "<folder>", WriteOsk, Command::kDemoStep);

}  // namespace
