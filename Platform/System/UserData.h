#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// Where per-user data lives: $APPDATA when set, else $XDG_DATA_HOME, else ~/.local/share.
// An empty variable counts as unset.
std::string UserDataFolder();

// Creates the folder, and any missing folder above it; true when it exists afterwards.
bool CreateFolder(const char* path);

// Writes the data to a temporary file "<path>.tmp", flushes it to the disk and renames it
// over the path, so that a failure at any step leaves the previous file as it was. Only
// regular files are replaced, and the temporary is made new: a link, a folder, a pipe or a
// device at either name is refused (false) and left as it stands, never followed. A regular
// file at the temporary's name is what an interrupted write left, and goes first.
bool ReplaceFile(const char* path, const void* data, size_t size);

enum class UserFileRead { Missing, Unreadable, Read };

// Reads up to limit bytes of a file. Only a file that isn't there is missing: anything but a
// regular file in its place (a link, a folder, a pipe, a device), and a file that can't be
// opened or read, is unreadable. It never waits on what stands there and never follows a link.
UserFileRead ReadUserFile(const char* path, size_t limit, std::vector<uint8_t>& bytes);

// Names of the regular files in the folder, in the order the system lists them; empty when
// the folder can't be read. The working directory is left alone.
std::vector<std::string> ListFolderFiles(const char* folder);

}  // namespace Platform
