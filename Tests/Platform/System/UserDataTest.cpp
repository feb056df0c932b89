/*
 * Checks the user-data helpers against real folders and environment variables. UserDataFolder
 * takes APPDATA, then XDG_DATA_HOME, then HOME's .local/share, skipping unset or empty values.
 * CreateFolder makes missing levels; ReplaceFile writes a temporary beside the target with ".tmp"
 * appended and renames it over, refusing links, pipes and folders at either name. ReadUserFile
 * reads only regular files up to a byte limit, and ListFolderFiles lists a folder's regular files.
 * CTempFolder and CScopedEnvironment give each test its own folders and variables.
 */
#include "Platform/System/UserData.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Regular files only, in directory_iterator's order, which ListFolderFiles must match exactly.
std::vector<std::string> FileNamesInFolder(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  return names;
}

}  // namespace

TEST(UserData, FolderComesFromAppDataThenXdgThenHome) {
  struct Case {
    const char* appData;
    const char* dataHome;
    const char* home;
    const char* folder;
  };
  const Case kCases[] = {
      {"/win/AppData", "/xdg/data", "/home/p", "/win/AppData"},
      {nullptr, "/xdg/data", "/home/p", "/xdg/data"},
      {"", "/xdg/data", "/home/p", "/xdg/data"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share"},
      {"", "", "/home/p", "/home/p/.local/share"},
  };
  for (const Case& c : kCases) {
    // Each CScopedEnvironment sets its variable for one pass of the loop; an empty value is
    // skipped just like an unset one.
    CScopedEnvironment appData("APPDATA", c.appData);
    CScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    CScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(Platform::UserDataFolder(), c.folder) << (c.appData ? c.appData : "(unset)");
  }
}

TEST(UserData, CreateFolderMakesMissingLevelsAndAcceptsExistingOnes) {
  CTempFolder temp;
  const std::string nested = temp.GetPath() + "/Game/Saves";
  EXPECT_TRUE(Platform::CreateFolder(nested.c_str()));
  EXPECT_TRUE(fs::is_directory(nested));
  // A second call on the existing folder still succeeds.
  EXPECT_TRUE(Platform::CreateFolder(nested.c_str()));
}

TEST(UserData, CreateFolderFailsWhereAFileStands) {
  CTempFolder temp;
  const std::string file = temp.Write("Game", "not a folder");
  EXPECT_FALSE(Platform::CreateFolder(file.c_str()));
  // A file where a middle level belongs fails as well.
  EXPECT_FALSE(Platform::CreateFolder((file + "/Saves").c_str()));
}

TEST(UserData, ReplaceFileWritesAndReplacesWithoutLeavingTheTemporary) {
  CTempFolder temp;
  const std::string path = temp.GetPath() + "/a.sav";
  ASSERT_TRUE(Platform::ReplaceFile(path.c_str(), "first", 5));
  EXPECT_EQ(temp.Read("a.sav"), "first");
  ASSERT_TRUE(Platform::ReplaceFile(path.c_str(), "2nd", 3));
  EXPECT_EQ(temp.Read("a.sav"), "2nd");
  // Only a.sav remains, so the temporary is gone after each successful replace.
  EXPECT_EQ(FileNamesInFolder(temp.GetPath()), std::vector<std::string>{"a.sav"});
}

TEST(UserData, ReplaceFileFailsInAMissingFolder) {
  CTempFolder temp;
  EXPECT_FALSE(Platform::ReplaceFile((temp.GetPath() + "/missing/a.sav").c_str(), "x", 1));
  // The failed write creates no folder on the way.
  EXPECT_FALSE(fs::exists(temp.GetPath() + "/missing"));
}

TEST(UserData, ReplaceFileThatCantRenameKeepsWhatStoodThereAndCleansUp) {
  CTempFolder temp;
  temp.Write("a.sav/inside", "kept");
  // a.sav is a folder, so the replace fails; its content stays and no temporary file is left at
  // the top level.
  EXPECT_FALSE(Platform::ReplaceFile((temp.GetPath() + "/a.sav").c_str(), "new", 3));
  EXPECT_EQ(temp.Read("a.sav/inside"), "kept");
  EXPECT_TRUE(FileNamesInFolder(temp.GetPath()).empty());
}

// Only a regular file reads; nothing is followed or waited on.
TEST(UserData, ReadUserFileReadsRegularFilesOnly) {
  CTempFolder temp;
  const std::string file = temp.Write("a.sav", "saved bytes");
  fs::create_symlink(file, temp.GetPath() + "/link");
  ASSERT_EQ(mkfifo((temp.GetPath() + "/pipe").c_str(), 0644), 0);
  fs::create_directory(temp.GetPath() + "/folder");
  // A limit below the size truncates and still counts as Read: 5 bytes of "saved bytes" give
  // "saved".
  const struct {
    const char* name;
    size_t limit;
    Platform::UserFileRead read;
    const char* bytes;
  } kCases[] = {
      {"a.sav", 100, Platform::UserFileRead::Read, "saved bytes"},
      {"a.sav", 5, Platform::UserFileRead::Read, "saved"},
      {"missing", 100, Platform::UserFileRead::Missing, ""},
      {"link", 100, Platform::UserFileRead::Unreadable, ""},
      {"pipe", 100, Platform::UserFileRead::Unreadable, ""},
      {"folder", 100, Platform::UserFileRead::Unreadable, ""},
  };
  for (const auto& c : kCases) {
    // The vector starts non-empty, so each case also shows that ReadUserFile replaces its content,
    // emptying it when nothing is read.
    std::vector<uint8_t> bytes = {1, 2};
    EXPECT_EQ(Platform::ReadUserFile((temp.GetPath() + "/" + c.name).c_str(), c.limit, bytes), c.read) << c.name;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.name;
  }
}

// A link, a pipe or a folder at the file's name or the temporary's is left as it stands; a
// regular file at the temporary's name is what an interrupted write left.
TEST(UserData, ReplaceFileReplacesOnlyRegularFilesAndMakesItsTemporaryNew) {
  CTempFolder temp, elsewhere;
  const std::string target = elsewhere.Write("target", "kept");
  const std::string path = temp.GetPath() + "/a.sav";
  const struct {
    const char* name;
    bool pipe;  // else a link to the target
  } kRefused[] = {{"a.sav.tmp", false}, {"a.sav.tmp", true}, {"a.sav", false}, {"a.sav", true}};
  // Each planted entry is removed at the end of its pass, so one case can't affect the next.
  for (const auto& c : kRefused) {
    const std::string planted = temp.GetPath() + "/" + c.name;
    if (c.pipe) {
      ASSERT_EQ(mkfifo(planted.c_str(), 0644), 0);
    } else {
      fs::create_symlink(target, planted);
    }
    EXPECT_FALSE(Platform::ReplaceFile(path.c_str(), "new", 3)) << c.name << (c.pipe ? " pipe" : " link");
    // A link at either name isn't followed: the file it points to keeps its bytes.
    EXPECT_EQ(elsewhere.Read("target"), "kept");
    // symlink_status doesn't follow links, so this checks that the planted entry itself still
    // stands with its type.
    EXPECT_EQ(fs::symlink_status(planted).type(), c.pipe ? fs::file_type::fifo : fs::file_type::symlink);
    fs::remove(planted);
  }
  // A regular file at the temporary's name doesn't block the write; it is overwritten and gone
  // afterwards.
  temp.Write("a.sav.tmp", "left by a crash");
  ASSERT_TRUE(Platform::ReplaceFile(path.c_str(), "new", 3));
  EXPECT_EQ(temp.Read("a.sav"), "new");
  EXPECT_EQ(FileNamesInFolder(temp.GetPath()), std::vector<std::string>{"a.sav"});
}

TEST(UserData, ListFolderFilesGivesFilesInListingOrderWithoutChangingTheWorkingDirectory) {
  CTempFolder temp;
  for (const char* name : {"b.sav", "A.sav", "notes.txt", "c.sav"}) temp.Write(name, name);
  // A folder named like a save file is left out, so 4 of the 5 entries are listed.
  fs::create_directory(temp.GetPath() + "/folder.sav");
  const fs::path workingBefore = fs::current_path();

  const std::vector<std::string> names = Platform::ListFolderFiles(temp.GetPath().c_str());

  EXPECT_EQ(names, FileNamesInFolder(temp.GetPath()));
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(fs::current_path(), workingBefore);
}

TEST(UserData, ListFolderFilesOfAMissingFolderIsEmpty) {
  CTempFolder temp;
  EXPECT_TRUE(Platform::ListFolderFiles((temp.GetPath() + "/missing").c_str()).empty());
}
