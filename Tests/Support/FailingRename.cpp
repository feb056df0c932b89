/*
 * Defines rename for the executable itself: by g_renameMode it renames through renameat, fails
 * with EIO, or calls _exit(3), which skips exit handlers and stdio flushes.
 */
#include "Support/FailingRename.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

RenameMode g_renameMode = RenameMode::Normal;

extern "C" int rename(const char* from, const char* to) noexcept {
  if (g_renameMode == RenameMode::Crash) _exit(3);
  if (g_renameMode == RenameMode::Fail) {
    errno = EIO;
    return -1;
  }
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
