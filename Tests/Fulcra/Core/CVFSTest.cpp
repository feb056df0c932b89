/*
 * Tests the virtual file system CVFS over a temporary folder. Content is either packed into an
 * archive, a table file plus one or more data files, or read as loose files under a root
 * directory. It covers path lookup with any separator and letter case, clamped seeks and reads,
 * the fixed pool of open files, cached read blocks shared among files, per-kind size bounds, and
 * damaged or cut archives. Each death test matches stderr against kFatal followed by a message
 * naming the file concerned.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Fulcra/Core/CVFS.h"
#include "Support/VfsFolder.h"

namespace {

// Reads without must-fill and shrinks the result to the count Read returns, so a read past the end
// gives just the bytes there.
std::string ReadAt(CVFS& vfs, SVFSFile* file, uint32_t offset, uint32_t count) {
  std::string bytes(count, '\0');
  vfs.Seek(file, offset);
  bytes.resize(vfs.Read(file, bytes.data(), count, false));
  return bytes;
}

// A regular expression: fatal messages start with the source name and a line number in
// parentheses.
const char kFatal[] = "CVFS\\.cpp\\([0-9]+\\): ";

// The same behaviour in archive mode (true) and loose-file mode (false).
class CVFSModes : public testing::TestWithParam<bool> {
 protected:
  // True for the archive run.
  bool IsArchive() const { return GetParam(); }
  CVFS& Mount() {
    // Only the archive run packs the added content before mounting.
    if (IsArchive()) m_Folder.Pack();
    return m_Folder.Mount(IsArchive());
  }

  // The content folder each test fills with Add before Mount.
  CVfsFolder m_Folder;
};

// A name ending in DeathTest, so gtest runs these suites first, with the same two parameters.
class CVFSModesDeathTest : public CVFSModes {};

std::string ModeName(const testing::TestParamInfo<bool>& info) { return info.param ? "Archive" : "Loose"; }

}  // namespace

// ModeName suffixes each test with Archive or Loose.
INSTANTIATE_TEST_SUITE_P(, CVFSModes, testing::Bool(), ModeName);
INSTANTIATE_TEST_SUITE_P(, CVFSModesDeathTest, testing::Bool(), ModeName);

TEST(CVFS, HandMadeMinimalArchiveReadsBack) {
  CVfsFolder folder;
  // Table bytes written by hand instead of by Pack; the open below shows they describe a.txt with
  // the five bytes of Content.PKF.
  const uint8_t kTable[] = {0x00, 0x01, 0x09, 0x00, 0x54, 0x58, 0x54, 0x00, 0x00, 0x0C, 0x41, 0x01,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00};
  folder.GetTemp().Write("Content.PK2", std::string(kTable, kTable + sizeof(kTable)));
  folder.GetTemp().Write("Content.PKF", "hello");
  CVFS& vfs = folder.Mount(true);
  SVFSFile* file = vfs.Open("a.txt", EContentKind::Document);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(vfs.GetSize(file), 5u);
  EXPECT_EQ(ReadAll(vfs, file), "hello");
  vfs.Close(file);
  // A name the table lacks opens as null, not fatally.
  EXPECT_EQ(vfs.Open("b.txt", EContentKind::Document), nullptr);
}

TEST_P(CVFSModes, AnySeparatorAndLetterCaseFindsTheFile) {
  m_Folder.Add("Textures/Wall.dds", "wall");
  m_Folder.Add("Textures/Deeper/Still/Floor.dds", "floor");
  CVFS& vfs = Mount();
  for (const char* path : {"Textures/Wall.dds", "textures/Wall.dds", "TEXTURES\\WALL.DDS", "Textures/wall.DDS"}) {
    SVFSFile* file = vfs.Open(path, EContentKind::Document);
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(ReadAll(vfs, file), "wall") << path;
    vfs.Close(file);
  }
  SVFSFile* deep = vfs.Open("textures\\deeper/STILL\\floor.dds", EContentKind::Document);
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(ReadAll(vfs, deep), "floor");
  vfs.Close(deep);
}

TEST_P(CVFSModes, MissingFilesOpenAsNullAndTakeNoRecord) {
  m_Folder.Add("a.txt", "a");
  CVFS& vfs = Mount();
  // Many failed opens; if each kept a pool record, the kFileCount opens below would run out.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(vfs.Open("a.png", EContentKind::Document), nullptr);
    EXPECT_EQ(vfs.Open("b.txt", EContentKind::Document), nullptr);
  }
  std::vector<SVFSFile*> files;
  // Exactly kFileCount files may be open at once.
  for (uint32_t i = 0; i < CFilePool::kFileCount; ++i) files.push_back(vfs.Open("a.txt", EContentKind::Document));
  for (SVFSFile* file : files) {
    ASSERT_NE(file, nullptr);
    vfs.Close(file);
  }
}

// Loose content never reaches above its root, and a path too long for the disk path is
// not opened cut short as another file.
TEST(CVFS, LoosePathsStayBelowTheRoot) {
  CVfsFolder folder;
  folder.GetTemp().Write("secret.txt", "outside");
  folder.Add("a/b.txt", "inside");
  CVFS& vfs = folder.Mount(false);
  // Each path climbs above the root with ".." by either separator.
  for (const char* path : {"../secret.txt", "..\\secret.txt", "a/../../secret.txt", "a\\..\\..\\secret.txt"}) {
    EXPECT_EQ(vfs.Open(path, EContentKind::Document), nullptr) << path;
  }
  SVFSFile* inside = vfs.Open("a/b.txt", EContentKind::Document);
  ASSERT_NE(inside, nullptr);
  vfs.Close(inside);

  // A file whose disk path just fills the buffer opens; the same name with more after it
  // must not open that file.
  std::string fitting;
  // Builds a path of 511 minus the root's length characters in components of at most 200. A "/"
  // replaces each component's last character, so root plus path come to 511 characters exactly.
  for (size_t left = 511 - vfs.GetRootDirectory().size(); left > 0;) {
    const size_t part = std::min<size_t>(left, 200);
    fitting += std::string(part - (left > part ? 1 : 0), 'y') + (left > part ? "/" : "");
    left -= part;
  }
  folder.Add(fitting, "fits");
  // The result of this Mount is not kept; the VFS is reached through CVFS::Get.
  folder.Mount(false);
  SVFSFile* fits = CVFS::Get()->Open(fitting.c_str(), EContentKind::Document);
  ASSERT_NE(fits, nullptr);
  CVFS::Get()->Close(fits);
  // Three more characters no longer fit, and the open must fail, not open the cut-short path.
  EXPECT_EQ(CVFS::Get()->Open((fitting + "zzz").c_str(), EContentKind::Document), nullptr);
}

TEST_P(CVFSModes, PositionsClampToTheFile) {
  m_Folder.Add("ten.bin", "0123456789");
  CVFS& vfs = Mount();
  SVFSFile* file = vfs.Open("ten.bin", EContentKind::Document);
  ASSERT_NE(file, nullptr);
  enum EMove { kSeek, kSkip, kFromEnd };
  struct {
    uint32_t start;
    EMove move;
    int32_t amount;
    uint32_t position;
  } const kCases[] = {
      {0, kSeek, 15, 10},   {0, kSeek, 4, 4},     {2, kSkip, -20, 0},    {2, kSkip, 3, 5},   {9, kSkip, 100, 10},
      {0, kFromEnd, 0, 10}, {0, kFromEnd, -3, 7}, {5, kFromEnd, -30, 0}, {10, kSkip, -1, 9},
  };
  // Seek past the end stops at 10. Skip stops at 0 and at 10. SeekFromEnd counts back from the
  // end: -3 gives 7, and -30 stops at 0.
  for (const auto& c : kCases) {
    vfs.Seek(file, c.start);
    if (c.move == kSeek) vfs.Seek(file, static_cast<uint32_t>(c.amount));
    if (c.move == kSkip) vfs.Skip(file, c.amount);
    if (c.move == kFromEnd) vfs.SeekFromEnd(file, c.amount);
    EXPECT_EQ(vfs.Tell(file), c.position) << c.start << " " << c.move << " " << c.amount;
    // IsEOF holds exactly at position 10.
    EXPECT_EQ(vfs.IsEOF(file), c.position == 10) << c.start << " " << c.move << " " << c.amount;
  }
  vfs.Close(file);
}

TEST_P(CVFSModes, ReadsPastTheEndReturnWhatIsLeft) {
  m_Folder.Add("ten.bin", "0123456789");
  CVFS& vfs = Mount();
  SVFSFile* file = vfs.Open("ten.bin", EContentKind::Document);
  // From 6 only four bytes remain, and Read leaves the position at the end.
  EXPECT_EQ(ReadAt(vfs, file, 6, 10), "6789");
  EXPECT_TRUE(vfs.IsEOF(file));
  char byte = 0;
  // A read at the end returns zero bytes.
  EXPECT_EQ(vfs.Read(file, &byte, 1, false), 0u);
  vfs.Close(file);
}

TEST_P(CVFSModesDeathTest, MustFillReadPastTheEndIsFatal) {
  m_Folder.Add("ten.bin", "0123456789");
  CVFS& vfs = Mount();
  SVFSFile* file = vfs.Open("ten.bin", EContentKind::Document);
  vfs.Seek(file, 6);
  char bytes[10];
  const std::string message =
      std::string(kFatal) + "ten\\.bin: " + (IsArchive() ? "Passed end of file" : "End of file passed!");
  // EXPECT_EXIT runs the read in a child process, so here the position stays at 6 and a 4-byte
  // must-fill read succeeds.
  EXPECT_EXIT(vfs.Read(file, bytes, 10, true), testing::ExitedWithCode(1), message);
  EXPECT_EQ(vfs.Read(file, bytes, 4, true), 4u);
}

TEST_P(CVFSModes, ReadStringKeepsWhatFitsAndMovesPastTheNul) {
  m_Folder.Add("strings.bin", std::string("abcdef\0xyz\0", 11));
  CVFS& vfs = Mount();
  SVFSFile* file = vfs.Open("strings.bin", EContentKind::Document);
  char text[16];
  // A 4-byte buffer keeps "abc" and a terminator, yet the position moves past all of "abcdef" and
  // its nul, to 7.
  vfs.ReadString(file, text, 4);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(vfs.Tell(file), 7u);
  vfs.ReadString(file, text, sizeof(text));
  EXPECT_STREQ(text, "xyz");
  // At the end of the file the result is an empty string.
  vfs.ReadString(file, text, sizeof(text));
  EXPECT_STREQ(text, "") << "at the end of the file";
  vfs.Close(file);
}

TEST_P(CVFSModesDeathTest, SeventeenthOpenIsFatal) {
  m_Folder.Add("a.txt", "a");
  CVFS& vfs = Mount();
  std::vector<SVFSFile*> files;
  for (uint32_t i = 0; i < CFilePool::kFileCount; ++i) files.push_back(vfs.Open("a.txt", EContentKind::Document));
  // With the pool full, one more open exits.
  EXPECT_EXIT(vfs.Open("a.txt", EContentKind::Document), testing::ExitedWithCode(1),
              std::string(kFatal) + "Too many opened files");
  // Closing one file frees its record for the next open.
  vfs.Close(files.back());
  files.back() = vfs.Open("a.txt", EContentKind::Document);
  ASSERT_NE(files.back(), nullptr);
  EXPECT_EQ(ReadAll(vfs, files.back()), "a");
  for (SVFSFile* file : files) vfs.Close(file);
}

// Sizes on both sides of the read block and of the loose buffer, mixed with seeks.
TEST_P(CVFSModes, ReadsOfEverySizeGiveTheSameBytes) {
  const std::string data = PatternBytes(300000, 7);
  m_Folder.Add("big.bin", data);
  m_Folder.Add("small.txt", "small");
  CVFS& vfs = Mount();
  SVFSFile* file = vfs.Open("big.bin", EContentKind::Document);
  // Sizes around 8192 and 65536 make reads stay within, end on and cross each edge, cycling until
  // IsEOF.
  const uint32_t kSizes[] = {1, 8191, 8192, 70000, 3, 65536, 65535, 8193, 100000};
  std::string read;
  for (size_t i = 0; !vfs.IsEOF(file); ++i) {
    std::string chunk(kSizes[i % std::size(kSizes)], '\0');
    chunk.resize(vfs.Read(file, chunk.data(), static_cast<uint32_t>(chunk.size()), false));
    read += chunk;
  }
  EXPECT_TRUE(read == data);
  // After the sequential pass, seeks back check random access: a long read from an odd offset and
  // five bytes across 8192.
  EXPECT_TRUE(ReadAt(vfs, file, 123457, 140000) == data.substr(123457, 140000));
  EXPECT_TRUE(ReadAt(vfs, file, 8190, 5) == data.substr(8190, 5));
  vfs.Close(file);
}

TEST_P(CVFSModes, AFileKeepsReadingAfterTheProcessSwitchesMode) {
  m_Folder.Add("a.txt", "alpha");
  CVFS& vfs = Mount();
  SVFSFile* file = vfs.Open("a.txt", EContentKind::Document);
  // Switching the process-wide mode leaves a file already open reading as before; the mode is
  // restored before the next open.
  CVFS::SetArchiveMode(!IsArchive());
  EXPECT_EQ(ReadAll(vfs, file), "alpha");
  vfs.Close(file);
  CVFS::SetArchiveMode(IsArchive());
  SVFSFile* again = vfs.Open("a.txt", EContentKind::Document);
  EXPECT_EQ(ReadAll(vfs, again), "alpha");
  vfs.Close(again);
}

TEST(CVFS, NumberedPartsLieAtWholeGibibytesOfTheOffsetSpace) {
  CVfsFolder folder;
  folder.Add("a.bin", PatternBytes(20, 1));
  folder.Add("b.bin", PatternBytes(16, 2));
  folder.Add("c.bin", PatternBytes(10, 3));
  folder.Add("d.bin", PatternBytes(30, 4));
  SArchiveOptions options;
  options.m_nVersion = 0x102;
  // A part takes files until the next would pass 32 bytes: 20 + 16 > 32 moves b to part 1, 16 + 10
  // fits, 26 + 30 does not.
  options.m_nPartLimit = 32;
  folder.Pack(options);
  // Part 0 holds a, part 1 holds b and then c at 2^30 + 16, part 2 holds d.
  EXPECT_EQ(folder.GetTemp().Read("Content.P01"), PatternBytes(16, 2) + PatternBytes(10, 3));
  CPkfTable table;
  // With -1 the whole table is read, then loaded directly to look up c.bin.
  ASSERT_TRUE(table.Load(CVFS::ReadWholeFile((folder.GetTemp().GetPath() + "/Content.PK2").c_str(), -1)));
  uint64_t offset = 0;
  uint64_t end = 0;
  ASSERT_EQ(table.Lookup("c.bin", offset, end), CPkfTable::ELookup::Found);
  // Each part starts at a multiple of 2^30 in the offset space, so c, 16 bytes into part 1, lies
  // at 2^30 + 16.
  EXPECT_EQ(offset, (1ull << 30) + 16);

  CVFS& vfs = folder.Mount(true);
  const char* kNames[] = {"a.bin", "b.bin", "c.bin", "d.bin"};
  for (unsigned i = 0; i < 4; ++i) {
    SVFSFile* file = vfs.Open(kNames[i], EContentKind::Document);
    ASSERT_NE(file, nullptr);
    // Each file reads back equal to its source under Content/.
    EXPECT_EQ(ReadAll(vfs, file), folder.GetTemp().Read(std::string("Content/") + kNames[i])) << kNames[i];
    vfs.Close(file);
  }
}

TEST(CVFS, FirstVersionReadsItsSingleDataFile) {
  CVfsFolder folder;
  folder.Add("x/y.txt", "why");
  folder.Pack();
  // Without options Pack writes the single data file Content.PKF, holding just the file's bytes.
  EXPECT_EQ(folder.GetTemp().Read("Content.PKF"), "why");
  CVFS& vfs = folder.Mount(true);
  // Upper case and a backslash find the file added as x/y.txt.
  SVFSFile* file = vfs.Open("X\\Y.TXT", EContentKind::Document);
  EXPECT_EQ(ReadAll(vfs, file), "why");
  vfs.Close(file);
}

TEST(CVFSDeathTest, BrokenArchivesAreFatalAtTheFirstOpen) {
  struct {
    const char* what;
    const char* file;
    bool remove;  // else the bytes replace the file
    std::string bytes;
    const char* message;
  } const kCases[] = {
      {"no table", "Content.PK2", true, "", "Failed to open Content\\.PK2"},
      {"empty table", "Content.PK2", false, "", "Content\\.PK2: PKF filetable is not supported"},
      {"damaged header", "Content.PK2", false, std::string("\x02\x01\x40\x00", 4), "Content\\.PK2: damaged file table"},
      {"not a part file", "Content.P00", false, std::string("PKG \x07\x00\x00\x00", 8), "Content\\.P00 is not a pkf"},
      {"other part-file version", "Content.P00", false, std::string("PKF \x08\x00\x00\x00", 8),
       "Content\\.P00: PK2/P00 file versions don't match"},
      {"part file cut short", "Content.P00", false, "PKF ", "Content\\.P00: Read error"},
      {"missing part", "Content.P01", true, "", "Failed to open Content\\.P01"},
  };
  for (const auto& c : kCases) {
    CVfsFolder folder;
    folder.Add("a.txt", "a");
    folder.Add("b.txt", "b");
    SArchiveOptions options;
    options.m_nVersion = 0x102;
    options.m_nPartFileVersion = 7;
    options.m_nPartLimit = 9;  // P00 holds its header and a.txt, P01 holds b.txt
    folder.Pack(options);
    // Either deletes the case's file or overwrites it with the case's bytes; the damage must show
    // at the first Open, not at Mount.
    if (c.remove) {
      ASSERT_EQ(remove((folder.GetTemp().GetPath() + "/" + c.file).c_str()), 0) << c.what;
    } else {
      folder.GetTemp().Write(c.file, c.bytes);
    }
    CVFS& vfs = folder.Mount(true);
    EXPECT_EXIT(vfs.Open("a.txt", EContentKind::Document), testing::ExitedWithCode(1), std::string(kFatal) + c.message)
        << c.what;
  }
}

TEST(CVFSDeathTest, DamagedTrieIsFatalNamingTheTable) {
  CVfsFolder folder;
  folder.Add("a.txt", "hello");
  folder.Pack();
  std::string table = folder.GetTemp().Read("Content.PK2");
  table[14 + 3] = 0x40;  // a.txt's record now points into a part the archive lacks
  folder.GetTemp().Write("Content.PK2", table);
  CVFS& vfs = folder.Mount(true);
  EXPECT_EQ(vfs.Open("b.txt", EContentKind::Document), nullptr) << "the damage lies on another path";
  // Only the lookup that reaches the damaged record exits, naming the table file.
  EXPECT_EXIT(vfs.Open("a.txt", EContentKind::Document), testing::ExitedWithCode(1),
              std::string(kFatal) + "Content\\.PK2: damaged file table");
}

// The archive is rewritten under the open files: a block still cached gives the old
// bytes, a block read again gives the new ones.
TEST(CVFS, SixteenFilesReadingInTurnKeepTheirBlocks) {
  // Each of the 16 files reads in its own block i, which its first read brings into the cache.
  const uint32_t kBlock = SReadBlock::kSize;
  const std::string before = PatternBytes(20 * kBlock, 1);
  const std::string after = PatternBytes(20 * kBlock, 99);
  CVfsFolder folder;
  folder.Add("big.bin", before);
  folder.Pack();
  CVFS& vfs = folder.Mount(true);
  std::vector<SVFSFile*> files;
  for (uint32_t i = 0; i < 16; ++i) {
    files.push_back(vfs.Open("big.bin", EContentKind::Document));
    ReadAt(vfs, files[i], i * kBlock, 1);
  }
  // The data file is rewritten under the open files.
  folder.GetTemp().Write("Content.PKF", after);
  for (uint32_t i = 0; i < 16; ++i)
    EXPECT_EQ(ReadAt(vfs, files[i], i * kBlock + 5, 1), before.substr(i * kBlock + 5, 1)) << i;

  // File 15 moves on: the block it left has no users and is the one refilled.
  EXPECT_EQ(ReadAt(vfs, files[15], 16 * kBlock, 1), after.substr(16 * kBlock, 1));
  // The other 15 files still read their cached, old blocks.
  for (uint32_t i = 0; i < 15; ++i)
    EXPECT_EQ(ReadAt(vfs, files[i], i * kBlock + 9, 1), before.substr(i * kBlock + 9, 1)) << i;
  // Back at block 15, file 15 must read it again and gets the new bytes.
  EXPECT_EQ(ReadAt(vfs, files[15], 15 * kBlock, 1), after.substr(15 * kBlock, 1));

  // A closed file no longer holds its block.
  vfs.Close(files[3]);
  // Closing file 3 left its block without a user, so block 17 takes it and block 3 is then read
  // anew.
  EXPECT_EQ(ReadAt(vfs, files[15], 17 * kBlock, 1), after.substr(17 * kBlock, 1));
  EXPECT_EQ(ReadAt(vfs, files[15], 3 * kBlock, 1), after.substr(3 * kBlock, 1));
  // File 0's block is still cached and gives the old bytes.
  EXPECT_EQ(ReadAt(vfs, files[0], 7, 1), before.substr(7, 1));
  // files[3] is closed already, so it leaves the list before the rest are closed.
  files.erase(files.begin() + 3);
  for (SVFSFile* file : files) vfs.Close(file);
}

// The data end before the table says: a read of what is there gives it, never bytes left
// in the block from before; a read of what is not there is fatal, naming the part and the
// file, with or without must-fill.
TEST(CVFSDeathTest, ShortRefillKeepsOnlyWhatWasRead) {
  CVfsFolder folder;
  folder.Add("a.bin", PatternBytes(3 * SReadBlock::kSize, 5));
  folder.Add("b.bin", PatternBytes(100, 6));
  SArchiveOptions options;
  options.m_nVersion = 0x101;
  // A limit of three blocks: a.bin fills P00 and b.bin goes to P01.
  options.m_nPartLimit = 3 * SReadBlock::kSize;
  folder.Pack(options);
  // P01 now holds only the first 50 of b.bin's 100 bytes.
  folder.GetTemp().Write("Content.P01", PatternBytes(100, 6).substr(0, 50));
  CVFS& vfs = folder.Mount(true);
  SVFSFile* a = vfs.Open("a.bin", EContentKind::Document);
  // Reading a.bin first fills a block with other bytes, which a short refill must not let through.
  ReadAt(vfs, a, 0, 10);
  vfs.Close(a);
  SVFSFile* b = vfs.Open("b.bin", EContentKind::Document);
  EXPECT_EQ(ReadAt(vfs, b, 0, 50), PatternBytes(100, 6).substr(0, 50));
  // The position stops at 50, the end of the bytes present.
  EXPECT_EQ(vfs.Tell(b), 50u);
  const std::string cut = std::string(kFatal) + "Content\\.P01: the archive ends inside b\\.bin";
  char byte = 0;
  EXPECT_EXIT(vfs.Read(b, &byte, 1, true), testing::ExitedWithCode(1), cut);
  // Without must-fill, a 100-byte read from the start also reaches past the cut and exits.
  EXPECT_EXIT(ReadAt(vfs, b, 0, 100), testing::ExitedWithCode(1), cut);
  vfs.Close(b);
}

// An archive cut short, as a download that stopped would leave it: what lies before the cut
// reads, and a read that reaches the cut is fatal, naming the archive's data file and the
// file read, whether it must fill its bytes or takes what it gets.
TEST(CVFSDeathTest, AnArchiveCutShortNamesItselfAndTheFileRead) {
  const struct {
    uint16_t version;
    const char* data;     // the data file, cut
    const char* message;  // after the source's name and line
    bool mustFill;
  } kCases[] = {
      {CPkfTable::kFirstVersion, "Content.PKF", "Content\\.PKF: the archive ends inside Sounds/b\\.ogg", true},
      {CPkfTable::kPartsVersion, "Content.P00", "Content\\.P00: the archive ends inside Sounds/b\\.ogg", true},
      {CPkfTable::kPartsVersion, "Content.P00", "Content\\.P00: the archive ends inside Sounds/b\\.ogg", false},
  };
  for (const auto& c : kCases) {
    CVfsFolder folder;
    folder.Add("Sounds/a.ogg", PatternBytes(100, 1));
    folder.Add("Sounds/b.ogg", PatternBytes(3 * SReadBlock::kSize, 2));
    SArchiveOptions options;
    options.m_nVersion = c.version;
    folder.Pack(options);
    const std::string data = folder.GetTemp().GetPath() + "/" + c.data;
    // Removes one block from the end of the data file, cutting into b.ogg while a.ogg's 100 bytes
    // still read.
    std::filesystem::resize_file(data, std::filesystem::file_size(data) - SReadBlock::kSize);
    CVFS& vfs = folder.Mount(true);
    // ReadVirtualFile reads a whole file by name.
    EXPECT_EQ(ReadVirtualFile<std::string>("Sounds/a.ogg", EContentKind::Sound), PatternBytes(100, 1)) << c.data;
    SVFSFile* b = vfs.Open("Sounds/b.ogg", EContentKind::Sound);
    // b.ogg's first 100 bytes lie before the cut too.
    EXPECT_EQ(ReadAt(vfs, b, 0, 100), PatternBytes(100, 2)) << c.data;
    const std::string message = std::string(kFatal) + c.message;
    // The must-fill case reads through ReadVirtualFile; the other reads the open handle with
    // ReadAll.
    if (c.mustFill) {
      EXPECT_EXIT(ReadVirtualFile("Sounds/b.ogg", EContentKind::Sound), testing::ExitedWithCode(1), message);
    } else {
      EXPECT_EXIT(ReadAll(vfs, b), testing::ExitedWithCode(1), message);
    }
    vfs.Close(b);
  }
}

// A file at its kind's bound opens; one byte more is fatal before anything of it is read.
TEST_P(CVFSModesDeathTest, ContentFilesPastTheirKindsBoundAreFatalNamingTheFileAndTheBound) {
  // The Script bound, shown in the message below as 16777216 bytes.
  const uint64_t bound = GetContentBound(EContentKind::Script).m_nBytes;
  m_Folder.Add("Scripts/At.lua", "");
  m_Folder.Add("Scripts/Past.lua", "");
  const std::string content = m_Folder.GetTemp().GetPath() + "/" + CVfsFolder::kBase;
  // resize_file makes files of bound and bound + 1 bytes without writing any data.
  std::filesystem::resize_file(content + "/Scripts/At.lua", bound);
  std::filesystem::resize_file(content + "/Scripts/Past.lua", bound + 1);
  CVFS& vfs = Mount();
  SVFSFile* at = vfs.Open("Scripts/At.lua", EContentKind::Script);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(vfs.GetSize(at), bound);
  vfs.Close(at);
  // Opening the larger file exits; ReadVirtualFile does too, matched on its size alone.
  EXPECT_EXIT(
      vfs.Open("Scripts/Past.lua", EContentKind::Script), testing::ExitedWithCode(1),
      std::string(kFatal) + "Scripts/Past\\.lua: 16777217 bytes, more than the 16777216 bytes scripts may have");
  EXPECT_EXIT(ReadVirtualFile("Scripts/Past.lua", EContentKind::Script), testing::ExitedWithCode(1),
              "Scripts/Past\\.lua: 16777217 bytes");
}

// Each kind names itself; sizes past 4 GiB are told as they are. The files are sparse.
TEST(CVFSDeathTest, EveryKindHasItsBound) {
  const struct {
    EContentKind kind;
    uint64_t size;
    const char* message;
  } kCases[] = {
      {EContentKind::Document, (5ull << 30) / 2, "2684354560 bytes, more than the 33554432 bytes documents may have"},
      {EContentKind::Picture, 3ull << 30, "3221225472 bytes, more than the 134217728 bytes pictures may have"},
      {EContentKind::Sound, (128ull << 20) + 1, "134217729 bytes, more than the 134217728 bytes sounds may have"},
      {EContentKind::Buffer, (16ull << 20) + 1, "16777217 bytes, more than the 16777216 bytes buffers may have"},
      {EContentKind::Model, 5ull << 30, "5368709120 bytes, more than the 67108864 bytes models may have"},
      {EContentKind::Font, (16ull << 20) + 1, "16777217 bytes, more than the 16777216 bytes fonts may have"},
      {EContentKind::Effect, (16ull << 20) + 1, "16777217 bytes, more than the 16777216 bytes effects may have"},
  };
  CVfsFolder folder;
  folder.Add("big.bin", "");
  CVFS& vfs = folder.Mount(false);
  // Each kind has its own bound and its own name in the message.
  for (const auto& c : kCases) {
    // The same file is resized for each kind in turn.
    std::filesystem::resize_file(folder.GetTemp().GetPath() + "/Content/big.bin", c.size);
    EXPECT_EXIT(vfs.Open("big.bin", c.kind), testing::ExitedWithCode(1),
                std::string(kFatal) + "big\\.bin: " + c.message)
        << c.message;
  }
}

// A pipe opened for reading would wait for a writer that never comes.
TEST(CVFSDeathTest, LooseFilesThatAreNotRegularAreFatalWithoutWaiting) {
  namespace fs = std::filesystem;
  CVfsFolder folder;
  folder.Add("regular.txt", "real");
  // A file inside makes Folder.txt a directory, which is not a regular file either.
  folder.Add("Folder.txt/keep", "");
  const std::string content = folder.GetTemp().GetPath() + "/Content/";
  // A FIFO; the type must be checked without waiting for a writer.
  ASSERT_EQ(mkfifo((content + "pipe.lua").c_str(), 0644), 0);
  // Symbolic links are followed: to a pipe or a device they are fatal, to a regular file they
  // read.
  fs::create_symlink(content + "pipe.lua", content + "LinkToPipe.lua");
  fs::create_symlink("/dev/zero", content + "device.xml");
  fs::create_symlink(content + "regular.txt", content + "LinkToRegular.txt");
  CVFS& vfs = folder.Mount(false);
  SVFSFile* linked = vfs.Open("LinkToRegular.txt", EContentKind::Document);
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(ReadAll(vfs, linked), "real");
  vfs.Close(linked);
  for (const char* path : {"pipe.lua", "LinkToPipe.lua", "device.xml", "Folder.txt"}) {
    EXPECT_EXIT(vfs.Open(path, EContentKind::Script), testing::ExitedWithCode(1),
                std::string(kFatal) + path + " is not a regular file")
        << path;
  }
}

// The archive's own files: a pipe as the table or as a part, a table past its bound.
TEST(CVFSDeathTest, ArchiveFilesThatArePipesOrTooLargeAreFatal) {
  const struct {
    const char* file;
    bool pipe;  // else the file grows, sparse, past a table's bound
    const char* message;
  } kCases[] = {
      {"Content.PK2", true, "Content\\.PK2 is not a regular file"},
      {"Content.P01", true, "Content\\.P01 is not a regular file"},
      {"Content.PK2", false, "Content\\.PK2: 67108865 bytes, more than the 67108864 bytes file tables may have"},
  };
  for (const auto& c : kCases) {
    CVfsFolder folder;
    folder.Add("a.txt", "a");
    folder.Add("b.txt", "b");
    SArchiveOptions options;
    options.m_nVersion = CPkfTable::kPartsVersion;
    options.m_nPartLimit = 1;  // P00 holds a.txt, P01 holds b.txt
    folder.Pack(options);
    const std::string path = folder.GetTemp().GetPath() + "/" + c.file;
    if (c.pipe) {
      // Replaces the archive file with a FIFO of the same name.
      ASSERT_EQ(remove(path.c_str()), 0) << c.file;
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << c.file;
    } else {
      // Sparse growth to one byte past the 64 MiB table bound.
      std::filesystem::resize_file(path, (64ull << 20) + 1);
    }
    CVFS& vfs = folder.Mount(true);
    EXPECT_EXIT(vfs.Open("a.txt", EContentKind::Document), testing::ExitedWithCode(1), std::string(kFatal) + c.message)
        << c.file;
  }
}

TEST(CVFS, RootDirectoryFollowsTheModeAndSetBigfilePathDx) {
  CVfsFolder folder;
  folder.GetTemp().Write("Elsewhere/x.txt", "x");
  const std::string working = folder.GetTemp().GetPath();
  // Roots use backslashes and end in one: BIGFILE in archive mode, Content in loose mode.
  EXPECT_EQ(folder.Mount(true).GetRootDirectory(), working + "\\BIGFILE\\");
  CVFS& vfs = folder.Mount(false);
  EXPECT_EQ(vfs.GetRootDirectory(), working + "\\Content\\");
  // x.txt lies in Elsewhere, not under Content.
  EXPECT_EQ(vfs.Open("x.txt", EContentKind::Document), nullptr);
  // Either separator, any case and an optional trailing separator all give a root ending in a
  // backslash that finds X.TXT.
  for (const std::string& root : {working + "\\Elsewhere", working + "/elsewhere\\"}) {
    vfs.SetBigfilePathDx(root.c_str());
    EXPECT_EQ(vfs.GetRootDirectory().back(), '\\');
    SVFSFile* file = vfs.Open("X.TXT", EContentKind::Document);
    ASSERT_NE(file, nullptr) << root;
    vfs.Close(file);
  }
}

TEST(CVFSDeathTest, SetBigfilePathDxIsFatalInArchiveMode) {
  CVfsFolder folder;
  CVFS& vfs = folder.Mount(true);
  // Changing the root works only in loose mode.
  EXPECT_EXIT(vfs.SetBigfilePathDx("/tmp"), testing::ExitedWithCode(1),
              std::string(kFatal) + "SetBigfilePathDx doesn't work with PKF");
}

TEST(CVFSDeathTest, ReadWholeFileReadsDiskFiles) {
  CTempFolder temp;
  const std::string path = temp.Write("f.bin", "abcdef");
  // A count of -1 reads the whole file; 2 reads the first two bytes.
  const std::vector<uint8_t> whole = CVFS::ReadWholeFile(path.c_str(), -1);
  EXPECT_EQ(std::string(whole.begin(), whole.end()), "abcdef");
  const std::vector<uint8_t> first = CVFS::ReadWholeFile(path.c_str(), 2);
  EXPECT_EQ(std::string(first.begin(), first.end()), "ab");
  // Asking for more bytes than the file has exits with a read error; ".*" spans the temporary
  // path.
  EXPECT_EXIT(CVFS::ReadWholeFile(path.c_str(), 7), testing::ExitedWithCode(1),
              std::string(kFatal) + ".*f\\.bin: Read error");
  // A missing file exits naming its path.
  EXPECT_EXIT(CVFS::ReadWholeFile((path + "x").c_str(), -1), testing::ExitedWithCode(1),
              std::string(kFatal) + "Failed to open .*f\\.binx");
}
