#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// Content paths are written with '\' or '/' between folders and in any letter
// case. They reach the real file through ResolvePath: the exact path when it exists,
// else each component matched without regard to (ASCII) case. A path that matches
// nothing comes back with '/' separators and as written, so opening it fails.
std::string ResolvePath(const char* path);

struct File;

// Why OpenFile gave no file.
enum class OpenFailure { None, Missing, NotRegular };

// Opens a real file for reading; null when it does not exist, can't be read or is not a
// regular file. A pipe, a device or a folder is refused, never waited on: opening never
// blocks, so a pipe without a writer can't hold the caller for good. failure, when given,
// says which.
File* OpenFile(const char* path, OpenFailure* failure = nullptr);
void CloseFile(File* file);
uint64_t GetFileSize(File* file);
// Reads up to count bytes at offset; fewer only at the end of the file.
size_t ReadFile(File* file, uint64_t offset, void* destination, size_t count);

// The working directory has no trailing separator (except the root "/").
std::string GetWorkingDirectory();
bool SetWorkingDirectory(const char* path);
// The folder of the running program, without a trailing separator.
std::string GetExecutableDirectory();

}  // namespace Platform
