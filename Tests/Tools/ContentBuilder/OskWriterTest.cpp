/*
 * Runs the builder's "osk" command into a temporary folder. It opens every file the on-screen
 * keyboard loads through the mounted VFS, expecting each to be non-empty, and checks that the
 * written config equals kOskConfig. Without its folder the command must fail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/OskWriter.h"

// Every file the on-screen keyboard loads, under the names it loads them by.
TEST(OskWriter, OskCommandWritesTheKeyboardFolder) {
  CVfsFolder folder;
  const std::string builder = PANNATO_BINARY_DIR "/Tools/ContentBuilder/ContentBuilder";
  ASSERT_EQ(system((builder + " osk " + folder.GetTemp().GetPath() + "/Content").c_str()), 0);
  CVFS& vfs = folder.Mount(false);
  for (const char* path :
       {"OSK\\osk.gcfg", "OSK\\osk.fnt", "OSK\\osk.fnt.bmp", "OSK\\buttonSmall.mpt", "OSK\\buttonWide.mpt",
        "OSK\\buttonSpace.mpt", "OSK\\buttonBS.mpt", "OSK\\buttonOK.mpt", "OSK\\buttonCancel.mpt", "OSK\\Cursor.mpt",
        "OSK\\texBg.mpt", "OSK\\press.wav", "OSK\\fail.wav"}) {
    // Paths use backslashes, as the engine's names do. Every file is opened with the Picture kind.
    SVFSFile* file = vfs.Open(path, EContentKind::Picture);
    ASSERT_NE(file, nullptr) << path;
    EXPECT_GT(vfs.GetSize(file), 0u) << path;
    vfs.Close(file);
  }
  // Read through the temporary folder directly, not through the VFS.
  EXPECT_EQ(folder.GetTemp().Read("Content/OSK/osk.gcfg"), kOskConfig);
  EXPECT_NE(system((builder + " osk 2>/dev/null").c_str()), 0);
}
