#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {

// Where per-user data lives: $APPDATA when set, else $XDG_DATA_HOME, else ~/.local/share.
// An empty variable counts as unset.
std::string UserDataFolder();

// Creates the folder, and any missing folder above it; true when it exists afterwards.
bool CreateFolder(const char* path);

// Writes the data to a temporary file beside the path, flushes it to the disk and renames
// it over the path, so that a failure at any step leaves the previous file as it was.
bool ReplaceFile(const char* path, const void* data, size_t size);

// Names of the regular files in the folder, in the order the system lists them; empty when
// the folder can't be read. The working directory is left alone.
std::vector<std::string> ListFolderFiles(const char* folder);

}  // namespace Platform
