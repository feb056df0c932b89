/*
 * Makes one temporary folder per test run, on first use, and removes it when the creating process
 * exits.
 */
#include "Support/ScratchFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::string g_Folder;
pid_t g_Owner = 0;

// Death tests fork: only the process that made the folder removes it.
void RemoveFolder() {
  if (getpid() != g_Owner) return;
  std::error_code error;
  std::filesystem::remove_all(g_Folder, error);
}

std::string MakeFolder() {
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/pannato-test-XXXXXX";
  // mkdtemp fills in the X's in place, and without a folder the run aborts.
  if (!mkdtemp(pattern.data())) abort();
  g_Folder = pattern;
  g_Owner = getpid();
  atexit(RemoveFolder);
  return pattern + "/";
}

}  // namespace

const std::string& TestScratchFolder() {
  // Made once, on the first call, so every caller shares the same folder.
  static const std::string folder = MakeFolder();
  return folder;
}
