/*
 * Tests process-level helpers: the quit that ends the message pump, the program folder, changing
 * the working folder, and looking for files beside the program. CTempFolder gives a scratch folder
 * and CWorkingFolder moves into it, restoring the previous working folder when it goes.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Program/Engine.h"
#include "Platform/System/FileSystem.h"
#include "Support/EngineFixture.h"
#include "Support/TempFolder.h"

TEST(EngineProcess, AQuitPostedEndsTheNextPump) {
  EXPECT_TRUE(EnginePumpMessages());
  EnginePostQuit();
  // Once a quit is posted, the pump keeps returning false on later calls too.
  EXPECT_FALSE(EnginePumpMessages());
  EXPECT_FALSE(EnginePumpMessages());
  // Undoes the posted quit so later tests can pump again.
  TestSupport::TakeBackQuit();
}

TEST(EngineProcess, TheProgramFolderIsTheTestProgramsOwn) {
  EXPECT_EQ(GetProgramFolder(), PANNATO_BINARY_DIR "/Tests");
}

TEST(EngineProcess, TheWorkingFolderMovesOnlyToAFolderThatExists) {
  CTempFolder temp;
  CWorkingFolder restore(temp.GetPath());
  temp.Write("Sub/file", "x");
  EXPECT_TRUE(SetWorkingFolder((temp.GetPath() + "/Sub").c_str()));
  EXPECT_EQ(Platform::GetWorkingDirectory(), temp.GetPath() + "/Sub");
  // A folder that does not exist is refused, and the working folder stays where it was.
  EXPECT_FALSE(SetWorkingFolder((temp.GetPath() + "/None").c_str()));
  EXPECT_EQ(Platform::GetWorkingDirectory(), temp.GetPath() + "/Sub");
}

TEST(EngineProcess, FilesBesideTheProgramAreFoundFromAnyWorkingFolder) {
  CTempFolder temp;
  CWorkingFolder restore(temp.GetPath());
  // The working folder is the scratch folder here, yet the file next to the test program is still
  // found.
  EXPECT_TRUE(IsFileBesideProgram("CTestTestfile.cmake"));
  EXPECT_FALSE(IsFileBesideProgram("Content.PK2"));
  EXPECT_FALSE(IsFileBesideProgram("CMakeFiles")) << "a folder is no file";
}
