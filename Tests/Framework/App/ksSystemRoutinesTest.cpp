/*
 * Tests the program-level setup routines: cleaning save-file names, moving the working directory
 * to the program's folder, and mounting the virtual file system in archive or loose mode. The
 * file-system tests build a CVfsFolder, call SetUpFileSystem, and read back through
 * ReadVirtualFile. Each case unmounts the folder before the next one mounts it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "Framework/App/ksSystemRoutines.h"
#include "Fulcra/Core/CVFS.h"
#include "Platform/System/FileSystem.h"
#include "Support/VfsFolder.h"

using namespace Kestrom;

namespace {

// Counts the entries under /proc/self/fd, one per descriptor the process has open. The iterator
// opens its own descriptor while it counts, so two counts taken the same way can be compared
// directly.
size_t OpenDescriptorCount() {
  return static_cast<size_t>(
      std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

// Returns "(none)" when the read yields nothing, so a missing file shows up as a readable mismatch
// rather than a dereference of an empty result.
std::string ReadText(const char* path) {
  const auto bytes = ReadVirtualFile(path, EContentKind::Document);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

}  // namespace

TEST(SystemRoutines, SaveFileNamesLoseWhatFileNamesCannotHold) {
  struct NameCase {
    const char* text;
    const char* name;
  };
  // Characters such as ':', '?', '*', '<', '|' and '>' are dropped, while spaces and '/' stay. A
  // null text gives "(null)", and a text made only of dropped characters gives an empty name.
  const NameCase kCases[] = {
      {"a:b?c *<|>d", "abc d"}, {nullptr, "(null)"}, {"::??", ""}, {"Pannato", "Pannato"}, {" x / y ", " x / y "},
  };
  for (const NameCase& c : kCases)
    EXPECT_STREQ(MakeSaveFileName(c.text).GetText(), c.name) << (c.text ? c.text : "null");
}

TEST(SystemRoutines, TheWorkingDirectoryBecomesTheProgramsFolder) {
  CTempFolder temp;
  // Starts from a scratch folder so that the check can only pass if SetWorkingDirectoryToProgram
  // really changes the directory. The restore object puts the old directory back when the scope
  // ends.
  CWorkingFolder restore(temp.GetPath());
  SetWorkingDirectoryToProgram();
  EXPECT_EQ(Platform::GetWorkingDirectory(), PANNATO_BINARY_DIR "/Tests");
}

TEST(SystemRoutines, TheFileSystemReadsTheArchiveOrLooseFilesAsTheFlagsSay) {
  struct ModeCase {
    uint32_t flags;
    bool archiveBefore;
    bool archive;
  };
  // Flags 1 give loose files even when archive mode was on, and flags 3 give the archive even when
  // it was off. Flags 0 keep whatever archive mode was set before, shown in both directions. Flags
  // 2 with loose mode before stay loose.
  const ModeCase kCases[] = {{1, true, false}, {3, false, true}, {0, false, false}, {0, true, true}, {2, false, false}};
  CVfsFolder folder;
  folder.Add("System/Configs/SystemDictionary.xml", "<Dictionary/>");
  folder.Add("which.txt", "packed");
  folder.Pack();
  // Rewriting which.txt after packing makes the loose copy differ from the packed one, so the text
  // that is read back shows which source the file system chose.
  folder.Add("which.txt", "loose");
  for (const ModeCase& c : kCases) {
    CVFS::SetArchiveMode(c.archiveBefore);
    SetUpFileSystem(SContentRoots{CVfsFolder::kBase, CVfsFolder::kBase, c.flags});
    ASSERT_NE(CVFS::Get(), nullptr);
    EXPECT_EQ(CVFS::IsArchiveMode(), c.archive) << c.flags;
    EXPECT_EQ(ReadText("which.txt"), c.archive ? "packed" : "loose") << c.flags;
    folder.Unmount();
  }
}

TEST(SystemRoutines, TheLooseProbeOfTheDictionaryLeavesNothingOpen) {
  CVfsFolder folder;
  folder.Add("System/Configs/SystemDictionary.xml", "<Dictionary/>");
  const size_t before = OpenDescriptorCount();
  // An archive root of "NoArchive" with kModeGiven makes the setup probe the loose dictionary.
  // Equal descriptor counts before and after the call show that the probe closed the file it
  // opened.
  SetUpFileSystem(SContentRoots{CVfsFolder::kBase, "NoArchive", SContentRoots::kModeGiven});
  EXPECT_EQ(OpenDescriptorCount(), before);
  EXPECT_EQ(ReadText("System/Configs/SystemDictionary.xml"), "<Dictionary/>");
}
