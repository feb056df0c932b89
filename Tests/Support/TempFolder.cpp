/*
 * Makes, fills, reads and removes a temporary folder per object, and swaps the working directory
 * for a scope. Failures to make the folder or to write a file are reported as non-fatal test
 * failures.
 */
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

CTempFolder::CTempFolder() {
  const char* base = getenv("TMPDIR");
  // An empty TMPDIR counts as unset; mkdtemp replaces the six X's in place, so pattern ends up
  // holding the made path.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/pannato-XXXXXX";
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "can't make a temporary folder";
  m_szPath = pattern;
}

CTempFolder::~CTempFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing, including when the folder is
  // already gone.
  std::filesystem::remove_all(m_szPath, ignored);
}

std::string CTempFolder::Write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path path = std::filesystem::path(m_szPath) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state also reflects a failure to open, so that case is caught here too.
  if (!out) ADD_FAILURE() << "can't write " << path;
  return path.string();
}

std::string CTempFolder::Read(const std::string& relative) const {
  std::ifstream in(std::filesystem::path(m_szPath) / relative, std::ios::binary);
  std::ostringstream bytes;
  // A missing file reads as an empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

// The previous directory is taken in the initializer, before the change, so the destructor can go
// back to it.
CWorkingFolder::CWorkingFolder(const std::string& path) : m_szPrevious(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

CWorkingFolder::~CWorkingFolder() { std::filesystem::current_path(m_szPrevious); }
