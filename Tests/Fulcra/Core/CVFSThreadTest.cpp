/*
 * Reads two files at once from two threads, first from the packed archive and then from loose
 * files, and checks that each thread gets exactly its own bytes. Three rounds for each mount give
 * the reads more chances to interleave. Both reads go through ReadInPieces, which owns its open
 * file from Open to Close.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Fulcra/Core/CVFS.h"
#include "Support/VfsFolder.h"

namespace {

// Opens, reads in small pieces (so that both threads go through the shared blocks or
// their own buffers) and closes.
void ReadInPieces(const char* path, std::string* bytes) {
  CVFS& vfs = *CVFS::Get();
  SVFSFile* file = vfs.Open(path, EContentKind::Document);
  char piece[3000];
  while (const uint32_t got = vfs.Read(file, piece, sizeof(piece), false)) bytes->append(piece, got);
  vfs.Close(file);
}

}  // namespace

TEST(CVFSThread, TwoThreadsReadingAtOnceEachGetTheirOwnFile) {
  CVfsFolder folder;
  folder.Add("Music/theme.ogg", PatternBytes(200000, 1));
  folder.Add("Textures/wall.dds", PatternBytes(150000, 2));
  folder.Pack();
  for (bool archive : {true, false}) {
    folder.Mount(archive);
    for (int round = 0; round < 3; ++round) {
      std::string music;
      std::string texture;
      // The paths differ in case and separator from the names given to Add, so lookup has to fold
      // both to find the files.
      std::thread sound(ReadInPieces, "music/THEME.ogg", &music);
      ReadInPieces("textures\\wall.dds", &texture);
      sound.join();
      EXPECT_TRUE(music == PatternBytes(200000, 1)) << archive;
      EXPECT_TRUE(texture == PatternBytes(150000, 2)) << archive;
    }
  }
}
