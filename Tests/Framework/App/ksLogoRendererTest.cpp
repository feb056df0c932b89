/*
 * Tests the logo renderer's search for a localized picture and the logo's refusal of folders
 * outside the working directory. The search test mounts a virtual folder, either as loose files or
 * as a packed archive, sets the engine language for each case and checks the path and format that
 * FindLocalizedPicture returns. A picture found in no form is shown to end the process through the
 * texture manager's error. ShowFromDir refusals are checked twice: called directly, where they
 * must leave the mounted archive as it was, and called from script code, where their printed lines
 * count against the scripts' output allowance.
 */
#include "Framework/App/ksLogoRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/App/ksLogo.h"
#include "Framework/Script/ksExposedHandle.h"
#include "Framework/Script/ksScriptRestrictions.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Support/ScriptTestKit.h"
#include "Support/VfsFolder.h"

using Kestrom::CLogo;
using Kestrom::CLogoRenderer;

namespace {

// The engine's language for one test.
class CLanguage {
 public:
  // Saves the current global language index and restores it in the destructor, so each case leaves
  // g_nLanguageIndex as it found it.
  explicit CLanguage(int index) : m_nPrevious(g_nLanguageIndex) { g_nLanguageIndex = index; }
  ~CLanguage() { g_nLanguageIndex = m_nPrevious; }

 private:
  int m_nPrevious;
};

// One search: the files placed under "Logos/", the language index to set, whether the localized
// form is asked for, and the path and JPEG flag that the search must return.
struct SFindCase {
  std::vector<std::string> files;  // in "Logos/"
  int language;
  bool localized;
  const char* path;
  bool jpeg;
};

// Region code before language code within each extension; extensions jpg, bmp, mpt in turn.
const SFindCase kFindCases[] = {
    {{"PCA.jpg", "PFR.jpg"}, 4, true, "Logos/PCA.jpg", true},
    {{"PFR.jpg"}, 4, true, "Logos/PFR.jpg", true},
    {{"PFR.mpt"}, 4, true, "Logos/PFR.mpt", false},
    {{"PCA.mpt", "PFR.jpg"}, 4, true, "Logos/PFR.jpg", true},
    {{"PFR.bmp", "PFR.mpt"}, 3, true, "Logos/PFR.bmp", false},
    {{"PUS.jpg", "PEN.jpg"}, 0, true, "Logos/PUS.jpg", true},
    {{"PUS.jpg", "PEN.jpg"}, 1, true, "Logos/PEN.jpg", true},
    {{"PEN.jpg", "PJP.jpg"}, 10, true, "Logos/PEN.jpg", true},
    {{"PUS.mpt"}, -1, true, "Logos/PUS.mpt", false},
    {{"P.jpg", "PFR.jpg"}, 3, false, "Logos/P.jpg", true},
    {{"pfr.JPG"}, 3, true, "Logos/PFR.jpg", true},
    {{"PFR.jpg"}, 3, false, "Logos/P", false},
    {{"P.mpt", "PDE.jpg"}, 3, true, "Logos/P", false},
    {{}, 0, true, "Logos/P", false},
};

}  // namespace

// The whole table runs over loose files and then over the packed archive, so both sources must
// agree. "Other.txt" sits beside the pictures in every case, including the case with no pictures
// at all.
TEST(LogoRenderer, FindsTheLocalizedPictureByExtensionThenRegionThenLanguage) {
  for (const bool packed : {false, true}) {
    for (const SFindCase& c : kFindCases) {
      CVfsFolder folder;
      folder.Add("Other.txt", "");
      for (const std::string& file : c.files) folder.Add("Logos/" + file, "picture");
      if (packed) folder.Pack();
      folder.Mount(packed);
      const CLanguage language(c.language);
      // With localized false only the bare name counts, so {"PFR.jpg"} gives "Logos/P" with
      // m_bJpeg false, the same as an empty folder. A file stored as "pfr.JPG" comes back as
      // "Logos/PFR.jpg".
      const CLogoRenderer::SPicture found = CLogoRenderer::FindLocalizedPicture("Logos/P", c.localized);
      // Tags each failure with the expected path and the source, so a failing case can be told
      // apart from the others.
      const std::string what = c.path + std::string(packed ? " packed" : " loose");
      EXPECT_STREQ(found.m_szPath.GetText(), c.path) << what;
      EXPECT_EQ(found.m_bJpeg, c.jpeg) << what;
    }
  }
}

// No form of "Logos/None" exists, so the load reaches the texture manager, which exits with code 1
// and prints the message matched here. EXPECT_EXIT runs this in a child process, so the rest of
// the test run goes on.
TEST(LogoRenderer, APictureInNoFormIsTheTextureManagersFailure) {
  CVfsFolder folder;
  folder.Add("Logos/Other.mpt", "");
  folder.Mount(false);
  CLogoRenderer renderer;
  EXPECT_EXIT(renderer.LoadPicture("Logos/None", true), testing::ExitedWithCode(1),
              "CTextureManager\\.cpp\\([0-9]+\\): Texture \"Logos/None\" not found\\.");
}

TEST(Logo, ShowFromDirRefusesFoldersOutsideTheWorkingDirectory) {
  CVfsFolder folder;
  folder.Add("Logos/A.jpg", "never read");
  folder.Mount(true);
  const std::string root = CVFS::Get()->GetRootDirectory();
  CLogo logo;
  // The list covers an absolute path, a rooted backslash, a drive-relative path and several ".."
  // climbs. "Content/../Content/Logos" is refused even though it climbs back into the tree.
  for (const char* directory :
       {"/tmp", "\\Logos", "C:Logos", "..", "Content/../Content/Logos", "Content\\..\\x", "Content/Logos/.."}) {
    testing::internal::CaptureStdout();
    logo.ShowFromDir(directory);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ShowFromDir: \"" + std::string(directory) + "\" is not a folder below the working directory\n");
    // A refusal must not remount anything: archive mode and the root directory stay exactly as the
    // packed mount left them.
    EXPECT_TRUE(CVFS::IsArchiveMode()) << directory;
    EXPECT_EQ(CVFS::Get()->GetRootDirectory(), root) << directory;
  }
}

// Its refusals are output that script code causes: past the scripts' allowance nothing more
// is written, and the script that asked is told why.
TEST(Logo, ShowFromDirsRefusalsComeOutOfTheScriptsOutputAllowance) {
  TestSupport::CScriptTestKit scripts;
  CLogo logo;
  Kestrom::SetExposedField("Logo", logo);
  testing::internal::CaptureStdout();
  // Each call passes a folder name of 1001 characters, so 2000 refusals would print about 2 MB,
  // well over the 1 MB stated in the error. The script must therefore be stopped partway, with the
  // error tied to its loop line.
  scripts.Run(
      "local folder = '/' .. string.rep('x', 1000)\n"
      "for i = 1, 2000 do system.Logo:ShowFromDir(folder) end");
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_FALSE(TestSupport::CScriptTestKit::Errors().empty());
  EXPECT_EQ(TestSupport::CScriptTestKit::Errors().front(),
            "test:2: ShowFromDir: scripts may write at most 1 MB of output");
  // The output stays within kScriptOutputBytes but above nine tenths of it, which shows that
  // writing stops close to the limit and not at the first refusal.
  EXPECT_LE(printed.size(), Kestrom::kScriptOutputBytes);
  EXPECT_GT(printed.size(), Kestrom::kScriptOutputBytes / 10 * 9);
  // Unbinds "Logo" so no later script can reach this stack object.
  Kestrom::ClearExposedField("Logo");
}
