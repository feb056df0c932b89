/*
 * Tests that the archive writer turns a list of path-and-bytes files into a table and data parts,
 * and that what it writes reads back through the virtual file system as the loose files did. Some
 * tests call BuildArchive or ReadFolder directly; others go through a test folder that adds files,
 * packs them and mounts either the archive or the loose tree. Other tests run the built
 * ContentBuilder program. Failure is always reported as non-empty error text, so the refusal tests
 * compare that text with "".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Fulcra/Core/CVFS.h"
#include "Support/PipeSwapper.h"
#include "Support/TempFolder.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

namespace {

// Copies each character of the text as one byte, with no terminator, so Bytes("hello") holds 5
// bytes.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Returns "" when the archive builds and the writer's error text when it doesn't; the built image
// is thrown away.
std::string Build(const std::vector<SArchiveFile>& files, const SArchiveOptions& options = SArchiveOptions()) {
  SArchiveImage image;
  std::string error;
  return BuildArchive(files, options, image, error) ? "" : error;
}

// One file of the test tree, written under one spelling and looked up under another.
struct SLooseFile {
  const char* path;     // as written on disk
  const char* spelled;  // as a caller might ask for it
  std::string bytes;
};

// Seven files with sizes from 0 to 70000 bytes. The lookup spellings mix letter case and
// backslashes with slashes, so reading a file back also checks that lookups ignore both.
std::vector<SLooseFile> Tree() {
  return {{"System/Configs/SystemDictionary.xml", "system\\configs\\SYSTEMDICTIONARY.XML", "<dictionary/>"},
          {"Textures/Wall.dds", "textures/wall.DDS", PatternBytes(20000, 1)},
          {"Textures/Wall.png", "TEXTURES\\WALL.PNG", PatternBytes(300, 2)},
          {"Textures/Walls/Old/Brick.dds", "textures/walls\\old/brick.dds", PatternBytes(9000, 3)},
          {"Sounds/v1.2/Wall.ogg", "sounds/V1.2/wall.ogg", PatternBytes(70000, 4)},
          {"empty.txt", "EMPTY.TXT", ""},
          {"a.b.c", "A.B.C", "dots"}};
}

}  // namespace

TEST(ArchiveWriter, OneFileMakesTheMinimalTable) {
  SArchiveImage image;
  std::string error;
  // A single five-byte file under the default options.
  ASSERT_TRUE(BuildArchive({{"a.txt", Bytes("hello")}}, SArchiveOptions(), image, error)) << error;
  const std::vector<uint8_t> kTable = {0x00, 0x01, 0x09, 0x00, 0x54, 0x58, 0x54, 0x00, 0x00, 0x0C, 0x41, 0x01,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(image.m_aTable, kTable);
  // The one data part holds the file's bytes exactly as given.
  EXPECT_EQ(image.m_aParts, std::vector<std::vector<uint8_t>>{Bytes("hello")});
}

TEST(ArchiveWriter, EveryVersionReadsBackAsTheLooseFiles) {
  struct {
    uint16_t version;
    int32_t partFileVersion;
    uint64_t partLimit;
    std::vector<const char*> dataFiles;
  } const kCases[] = {
      // Files go in path order; a part that can't take the next file is closed, and a
      // file larger than the limit fills a part of its own.
      {0x100, -1, 1ull << 30, {"Content.PKF"}},
      {0x101, -1, 1ull << 30, {"Content.P00"}},
      {0x101, -1, 25000, {"Content.P00", "Content.P01", "Content.P02"}},
      {0x102, -1, 1ull << 30, {"Content.P00"}},
      {0x102, 3, 40000, {"Content.P00", "Content.P01"}},
      {0x200,
       0,
       1,
       {"Content.P00", "Content.P01", "Content.P02", "Content.P03", "Content.P04", "Content.P05", "Content.P06"}},
  };
  // Each case builds a fresh folder, so parts left over from one case can't satisfy the next.
  for (const auto& c : kCases) {
    CVfsFolder folder;
    for (const SLooseFile& file : Tree()) folder.Add(file.path, file.bytes);
    SArchiveOptions options;
    options.m_nVersion = c.version;
    options.m_nPartFileVersion = c.partFileVersion;
    options.m_nPartLimit = c.partLimit;
    folder.Pack(options);
    for (const char* name : c.dataFiles) {
      EXPECT_TRUE(std::filesystem::exists(folder.GetTemp().GetPath() + "/" + name)) << c.version << " " << name;
    }
    // The name of the part after the last one expected, for example Content.P01 when one part is
    // listed, must not exist. With at most seven listed parts the "P0" prefix plus one digit names
    // it correctly.
    const std::string next = folder.GetTemp().GetPath() + "/Content.P0" + std::to_string(c.dataFiles.size());
    EXPECT_FALSE(std::filesystem::exists(next)) << c.version;

    // The same lookups run against the mounted archive and against the loose files, so both ways
    // of reading must agree.
    for (bool archive : {true, false}) {
      CVFS& vfs = folder.Mount(archive);
      for (const SLooseFile& file : Tree()) {
        SVFSFile* opened = vfs.Open(file.spelled, EContentKind::Document);
        ASSERT_NE(opened, nullptr) << c.version << " " << file.spelled;
        EXPECT_TRUE(ReadAll(vfs, opened) == file.bytes) << c.version << " " << file.spelled;
        vfs.Close(opened);
      }
      // A wrong extension, and a path that skips the "Old" folder level, must both fail to open
      // rather than match a neighbouring file.
      EXPECT_EQ(vfs.Open("Textures/Wall.jpg", EContentKind::Document), nullptr);
      EXPECT_EQ(vfs.Open("Textures/Walls/Brick.dds", EContentKind::Document), nullptr);
    }
  }
}

TEST(ArchiveWriter, FilesThatCannotBeFoundAreRefused) {
  const std::vector<uint8_t> some = Bytes("x");
  // A name without an extension.
  EXPECT_NE(Build({{"README", some}}), "");
  // Two paths that differ only in letter case and separator, so a lookup that ignores both could
  // not tell them apart.
  EXPECT_NE(Build({{"Dir/Name.txt", some}, {"dir\\NAME.TXT", some}}), "");
  // A 250-character folder name plus "/a.txt" gives a 256-character path.
  EXPECT_NE(Build({{std::string(250, 'd') + "/a.txt", some}}), "");
  SArchiveOptions first;
  first.m_nPartLimit = 3;
  // With a 3-byte limit, the first file's 2 bytes fill part 0 and the next 2 would make 4, so a
  // second data file would be needed.
  EXPECT_NE(Build({{"a.txt", Bytes("ab")}, {"b.txt", Bytes("cd")}}, first), "") << "one data file only";
  // Here 2 + 1 = 3 bytes, exactly the limit, so one data file holds both.
  EXPECT_EQ(Build({{"a.txt", Bytes("ab")}, {"b.txt", Bytes("c")}}, first), "");

  SArchiveOptions parts;
  parts.m_nVersion = CPkfTable::kPartsVersion;
  parts.m_nPartLimit = 1;
  std::vector<SArchiveFile> onePerPart;
  for (int i = 0; i < 256; ++i) onePerPart.push_back({"f" + std::to_string(i) + ".txt", some});
  // With a one-byte limit, each one-byte file needs its own part: 256 files need 256 parts.
  EXPECT_NE(Build(onePerPart, parts), "") << "the table holds at most 255 parts";
  onePerPart.pop_back();
  // 255 files, and so 255 parts, are accepted.
  EXPECT_EQ(Build(onePerPart, parts), "");

  // The 33rd extension's number is '!', so "ab" with it begins "ab!c".
  std::vector<SArchiveFile> files;
  // Extensions E01 to E33, zero-padded below 10, give thirty-three distinct extensions.
  for (int i = 1; i <= 33; ++i) files.push_back({"f." + std::string(i < 10 ? "E0" : "E") + std::to_string(i), some});
  EXPECT_EQ(Build(files), "");
  files.push_back({"ab.E33", some});
  files.push_back({"ab!c.E01", some});
  // The build succeeds until both "ab" names are added.
  EXPECT_NE(Build(files), "");
}

// A file of the folder that turns into a pipe and back while the folder is read is read or
// refused at once, never waited on.
TEST(ArchiveWriter, APipePutInAFilesPlaceIsNeverWaitedOn) {
  // The swapper keeps replacing the folder's entry "packed" with a pipe and back while the loop
  // reads the folder.
  CTempFolder folder;
  CPipeSwapper swapper(folder.GetPath(), "packed");
  ASSERT_TRUE(swapper.IsReady());
  int read = 0;
  int refused = 0;
  // Stops once each outcome has been seen 100 times, or after 5000 reads.
  for (int i = 0; i < 5000 && std::min(read, refused) < 100; ++i) {
    std::vector<SArchiveFile> files;
    std::string error;
    // Counts the read as read or refused according to ReadFolder's result.
    ++(ReadFolder(folder.GetPath(), files, error) ? read : refused);
  }
  // Stops the swapper before asking whether anything waited on its pipe.
  swapper.Stop();
  EXPECT_FALSE(swapper.WasWaitedOn()) << "the folder's reader waited on the pipe";
  // At least one of each outcome shows the reads really met both the file and the pipe.
  EXPECT_GE(std::min(read, refused), 1) << read << " read, " << refused << " refused";
}

TEST(ArchiveWriter, PackCommandWritesTheFolderAsAnArchive) {
  CVfsFolder folder;
  folder.Add("Scripts/Start.lua", "print(1)");
  const std::string builder = PANNATO_BINARY_DIR "/Tools/ContentBuilder/ContentBuilder";
  const std::string temp = folder.GetTemp().GetPath();
  // Arguments are the source folder, the archive name and the version; version 0x101 puts the only
  // file's bytes in Content.P00 as they are.
  ASSERT_EQ(system((builder + " pack " + temp + "/Content " + temp + "/Content 0x101 2>/dev/null").c_str()), 0);
  EXPECT_EQ(folder.GetTemp().Read("Content.P00"), "print(1)");
  CVFS& vfs = folder.Mount(true);
  SVFSFile* file = vfs.Open("scripts/start.LUA", EContentKind::Document);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ReadAll(vfs, file), "print(1)");
  vfs.Close(file);

  // A missing archive name, a version that is not a number, and a source that does not exist must
  // each end with a non-zero exit status.
  EXPECT_NE(system((builder + " pack " + temp + "/Content 2>/dev/null").c_str()), 0);
  EXPECT_NE(system((builder + " pack " + temp + "/Content " + temp + "/x seven 2>/dev/null").c_str()), 0);
  EXPECT_NE(system((builder + " pack " + temp + "/Missing " + temp + "/x 2>/dev/null").c_str()), 0);
}
