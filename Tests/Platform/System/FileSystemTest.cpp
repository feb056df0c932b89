/*
 * Exercises Platform's file layer on a scratch folder made by CTempFolder. ResolvePath maps a path
 * written with either separator, doubled slashes and any letter case onto the spelling that exists
 * on disk. OpenFile, GetFileSize, ReadFile and CloseFile read through that mapping. Opening
 * accepts only regular files, reports why through an optional OpenFailure, and doesn't block on a
 * pipe. The working directory setter resolves its argument the same way, and the executable
 * directory is compared with the build tree's Tests folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "Platform/System/FileSystem.h"
#include "Support/TempFolder.h"

namespace {

// Reads from offset 0 into a buffer sized by GetFileSize, trimmed to the count ReadFile returned;
// "<missing>" marks a failed open so it can't pass for empty content.
std::string ReadWhole(const std::string& path) {
  Platform::File* file = Platform::OpenFile(path.c_str());
  if (!file) return "<missing>";
  std::string bytes(Platform::GetFileSize(file), '\0');
  bytes.resize(Platform::ReadFile(file, 0, bytes.data(), bytes.size()));
  Platform::CloseFile(file);
  return bytes;
}

}  // namespace

TEST(FileSystem, ContentPathsFindTheRealFileWhateverTheirSeparatorsAndCase) {
  CTempFolder temp;
  temp.Write("Data/Sub Dir/File.TXT", "real");
  const std::string root = temp.GetPath();
  const char* kWritten[] = {"Data/Sub Dir/File.TXT", "Data\\Sub Dir\\File.TXT", "data\\sub dir\\file.txt",
                            "DATA/SUB DIR/FILE.txt", "data//Sub Dir\\file.Txt"};
  for (const char* written : kWritten) {
    // Every variant resolves to the one on-disk path with '/' separators; ReadWhole then joins
    // with a backslash to show that OpenFile resolves too.
    EXPECT_EQ(Platform::ResolvePath((root + "/" + written).c_str()), root + "/Data/Sub Dir/File.TXT") << written;
    EXPECT_EQ(ReadWhole(root + "\\" + written), "real") << written;
  }
}

TEST(FileSystem, AnExactNameWinsOverOnesThatDifferInCase) {
  CTempFolder temp;
  temp.Write("a.txt", "lower");
  temp.Write("A.txt", "upper");
  EXPECT_EQ(ReadWhole(temp.GetPath() + "/a.txt"), "lower");
  EXPECT_EQ(ReadWhole(temp.GetPath() + "/A.txt"), "upper");
  // Neither matches exactly: the choice doesn't depend on the folder's order.
  EXPECT_EQ(ReadWhole(temp.GetPath() + "/a.TXT"), "upper");
}

TEST(FileSystem, MissingPathsComeBackAsWrittenAndDoNotOpen) {
  CTempFolder temp;
  temp.Write("Data/x.bin", "x");
  const std::string missing = temp.GetPath() + "\\Data\\Nothing\\y.bin";
  // "Nothing" doesn't exist, so it and the rest keep their spelling; only the separators become
  // '/'.
  EXPECT_EQ(Platform::ResolvePath(missing.c_str()), temp.GetPath() + "/Data/Nothing/y.bin");
  EXPECT_EQ(Platform::OpenFile(missing.c_str()), nullptr);
  // "data" resolves to the folder "Data", which exists but is refused.
  EXPECT_EQ(Platform::OpenFile((temp.GetPath() + "/data").c_str()), nullptr) << "a folder is not a file";
}

// Opening a pipe for reading would wait for a writer; none comes, so the test would hang if
// the opener ever waited.
TEST(FileSystem, OnlyRegularFilesOpenAndNothingWaits) {
  namespace fs = std::filesystem;
  CTempFolder temp;
  const std::string root = temp.GetPath() + "/";
  temp.Write("regular.txt", "real");
  temp.Write("folder/keep", "");
  ASSERT_EQ(mkfifo((root + "pipe").c_str(), 0644), 0);
  fs::create_symlink(root + "pipe", root + "link to pipe");
  fs::create_symlink(root + "regular.txt", root + "link to regular");
  // The device is reached through a link, like the pipe, so links are followed before the type is
  // judged.
  fs::create_symlink("/dev/zero", root + "link to device");
  const struct {
    const char* name;
    Platform::OpenFailure failure;
  } kCases[] = {
      {"regular.txt", Platform::OpenFailure::None},  {"link to regular", Platform::OpenFailure::None},
      {"pipe", Platform::OpenFailure::NotRegular},   {"link to pipe", Platform::OpenFailure::NotRegular},
      {"folder", Platform::OpenFailure::NotRegular}, {"link to device", Platform::OpenFailure::NotRegular},
      {"missing", Platform::OpenFailure::Missing},
  };
  for (const auto& c : kCases) {
    // Something else than the answer, so that the answer is the opener's.
    Platform::OpenFailure failure =
        c.failure == Platform::OpenFailure::None ? Platform::OpenFailure::Missing : Platform::OpenFailure::None;
    Platform::File* file = Platform::OpenFile((root + c.name).c_str(), &failure);
    EXPECT_EQ(failure, c.failure) << c.name;
    // A handle comes back exactly when no failure is reported.
    EXPECT_EQ(file != nullptr, c.failure == Platform::OpenFailure::None) << c.name;
    Platform::CloseFile(file);
    if (file) {
      // An opened entry is read again in full, so the link to the regular file yields its target's
      // bytes.
      EXPECT_EQ(ReadWhole(root + c.name), "real") << c.name;
    }
  }
}

TEST(FileSystem, ReadsAtAnOffsetStopAtTheEnd) {
  CTempFolder temp;
  const std::string path = temp.Write("f.bin", "0123456789");
  Platform::File* file = Platform::OpenFile(path.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Platform::GetFileSize(file), 10u);
  char buffer[8] = {};
  // Offset 6 of a 10-byte file leaves 4 bytes, so the 8-byte request returns 4; offset 20, past
  // the end, returns 0 rather than failing.
  EXPECT_EQ(Platform::ReadFile(file, 6, buffer, sizeof(buffer)), 4u);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(Platform::ReadFile(file, 20, buffer, sizeof(buffer)), 0u);
  Platform::CloseFile(file);
}

TEST(FileSystem, WorkingDirectoryTakesContentPaths) {
  CTempFolder temp;
  temp.Write("Game Dir/Bin/keep", "");
  // The relative path below resolves against temp's folder, which CWorkingFolder makes current.
  CWorkingFolder restore(temp.GetPath());
  ASSERT_TRUE(Platform::SetWorkingDirectory("game dir\\BIN"));
  // The stored directory carries the on-disk spelling, not the argument's.
  EXPECT_EQ(Platform::GetWorkingDirectory(), temp.GetPath() + "/Game Dir/Bin");
  EXPECT_FALSE(Platform::SetWorkingDirectory("no such folder"));
}

TEST(FileSystem, ExecutableDirectoryIsTheProgramsFolder) {
  // The macro is a string literal joined with "/Tests" at compile time, so the test binary must be
  // built in that folder.
  EXPECT_EQ(Platform::GetExecutableDirectory(), PANNATO_BINARY_DIR "/Tests");
}
