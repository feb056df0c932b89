/*
 * Checks CVFileStream against CMemFileStream over the loose and archived forms of one file, then
 * checks that a stream gives back its file when it is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Fulcra/Core/CMemFileStream.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/CVFileStream.h"
#include "Support/VfsFolder.h"

// A file stream and a memory stream over the same bytes answer every move alike.
TEST(CVFileStream, MovesLikeAMemoryStreamOverTheSameBytes) {
  const std::string data = "the quick brown fox";
  CVfsFolder folder;
  folder.Add("fox.txt", data);
  folder.Pack();
  for (bool archive : {false, true}) {
    CVFS& vfs = folder.Mount(archive);
    auto file = std::make_unique<CVFileStream>(vfs.Open("fox.txt", EContentKind::Document));
    CMemFileStream memory(data.data(), static_cast<uint32_t>(data.size()));
    IInputStream* streams[] = {file.get(), &memory};
    std::string read[2];
    for (int s = 0; s < 2; ++s) {
      IInputStream& stream = *streams[s];
      // Notes the position, then what a read of count bytes gives.
      auto note = [&](uint32_t count) {
        read[s] += std::to_string(stream.Tell()) + ":";
        char bytes[32] = {};
        read[s] += std::string(bytes, stream.Read(bytes, count)) + ";";
      };
      stream.SeekFromEnd(3);
      note(32);
      stream.Seek(4);
      stream.Skip(6);
      note(5);
      stream.Skip(-100);
      note(0);
      stream.SeekFromEnd(100);
      note(0);
      stream.Seek(100);
      note(1);
      stream.Rewind();
      note(3);
      read[s] += std::to_string(stream.GetSize());
    }
    EXPECT_EQ(read[0], read[1]) << archive;
    // With 19 bytes, SeekFromEnd(3) lands at 16 and a 32-byte read is cut to the 3 bytes left.
    // Seek(4) then Skip(6) reaches 10. Moves past either end stop at 0 or 19, and a read at 19
    // gives nothing.
    EXPECT_EQ(read[1], "16:fox;10:brown;0:;0:;19:;0:the;19");
  }
}

TEST(CVFileStream, ClosesItsFile) {
  CVfsFolder folder;
  folder.Add("a.txt", "a");
  CVFS& vfs = folder.Mount(false);
  // Opening three times CFilePool::kFileCount files in a row relies on each stream returning its
  // file to the pool. The assert names the open that failed.
  for (uint32_t i = 0; i < 3 * CFilePool::kFileCount; ++i) {
    SVFSFile* file = vfs.Open("a.txt", EContentKind::Document);
    ASSERT_NE(file, nullptr) << i;
    CVFileStream stream(file);
  }
}
