#include "Platform/System/UserData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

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
  EXPECT_TRUE(Platform::CreateFolder(nested.c_str()));
}

TEST(UserData, CreateFolderFailsWhereAFileStands) {
  CTempFolder temp;
  const std::string file = temp.Write("Game", "not a folder");
  EXPECT_FALSE(Platform::CreateFolder(file.c_str()));
  EXPECT_FALSE(Platform::CreateFolder((file + "/Saves").c_str()));
}

TEST(UserData, ReplaceFileWritesAndReplacesWithoutLeavingTheTemporary) {
  CTempFolder temp;
  const std::string path = temp.GetPath() + "/a.sav";
  ASSERT_TRUE(Platform::ReplaceFile(path.c_str(), "first", 5));
  EXPECT_EQ(temp.Read("a.sav"), "first");
  ASSERT_TRUE(Platform::ReplaceFile(path.c_str(), "2nd", 3));
  EXPECT_EQ(temp.Read("a.sav"), "2nd");
  EXPECT_EQ(FileNamesInFolder(temp.GetPath()), std::vector<std::string>{"a.sav"});
}

TEST(UserData, ReplaceFileFailsInAMissingFolder) {
  CTempFolder temp;
  EXPECT_FALSE(Platform::ReplaceFile((temp.GetPath() + "/missing/a.sav").c_str(), "x", 1));
  EXPECT_FALSE(fs::exists(temp.GetPath() + "/missing"));
}

TEST(UserData, ReplaceFileThatCantRenameKeepsWhatStoodThereAndCleansUp) {
  CTempFolder temp;
  temp.Write("a.sav/inside", "kept");
  EXPECT_FALSE(Platform::ReplaceFile((temp.GetPath() + "/a.sav").c_str(), "new", 3));
  EXPECT_EQ(temp.Read("a.sav/inside"), "kept");
  EXPECT_TRUE(FileNamesInFolder(temp.GetPath()).empty());
}

TEST(UserData, ListFolderFilesGivesFilesInListingOrderWithoutChangingTheWorkingDirectory) {
  CTempFolder temp;
  for (const char* name : {"b.sav", "A.sav", "notes.txt", "c.sav"}) temp.Write(name, name);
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
