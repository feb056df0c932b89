#pragma once

#include <cstddef>

// The five file operations through which the OGG audio system reads its files; the
// creator of an audio system chooses where they read from (disk or the virtual file
// system). read has fread's contract and is also libvorbisfile's read callback; seek has
// fseek's (origin 0 from the start, 1 from the current position, 2 from the end).
struct AudioFileCallbacks {
  bool (*open)(const char* name, void** handle);
  void (*close)(void*& handle);
  size_t (*read)(void* destination, size_t size, size_t count, void* handle);
  long (*length)(void* handle);
  int (*seek)(void* handle, long offset, int origin);
};

// Fills the table with operations on disk files, opened as the platform opens every file:
// only regular ones, never waiting on a pipe or a device.
void SetDiskAudioCallbacks(AudioFileCallbacks* table);
// Fills the table with operations on files of the program's virtual file system, from its
// archive or its loose files; a seek origin other than 0, 1 or 2 is fatal.
void SetVfsAudioCallbacks(AudioFileCallbacks* table);
