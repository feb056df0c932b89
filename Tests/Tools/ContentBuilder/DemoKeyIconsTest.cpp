/*
 * Checks that MakeDemoKeyIcons writes one 32 x 32 BMP per entry of the key icon table, in table
 * order, and that no two icons share their pixels. Then it runs the builder's "keyicons" command
 * into a temporary folder and compares each file on disk with the bytes made in memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "Framework/Resources/ResourceTypes/ksKeyIcons.h"
#include "Fulcra/Render/TextureFiles.h"
#include "Support/TempFolder.h"
#include "Tools/ContentBuilder/Writers/DemoKeyIcons.h"

// One 32 x 32 picture a key, under the name and letter case the font binds, each drawn
// differently; the command writes them into "Icons/Textures".
TEST(DemoKeyIcons, EveryKeyHasAPictureOfItsOwn) {
  const std::vector<SArchiveFile> files = MakeDemoKeyIcons();
  // One file per table entry; the loop below pairs file i with entry i.
  ASSERT_EQ(files.size(), std::size(Kestrom::kKeyIcons));
  std::set<std::vector<uint8_t>> pictures;
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].m_szPath, std::string("Icons/Textures/") + Kestrom::kKeyIcons[i].m_szFile);
    const std::optional<STextureImage> image = DecodeBMP(files[i].m_aData.data(), files[i].m_aData.size(), "icon");
    ASSERT_TRUE(image.has_value()) << files[i].m_szPath;
    EXPECT_EQ(image->nWidth, 32);
    EXPECT_EQ(image->nHeight, 32);
    // Identical pixel arrays collapse into one set entry, so the size check below fails if any two
    // icons are drawn alike.
    pictures.insert(image->pixels);
  }
  EXPECT_EQ(pictures.size(), files.size());

  CTempFolder folder;
  const std::string builder = PANNATO_BINARY_DIR "/Tools/ContentBuilder/ContentBuilder";
  ASSERT_EQ(system((builder + " keyicons " + folder.GetPath()).c_str()), 0);
  for (const SArchiveFile& file : files) {
    // The command must write the same bytes as the in-memory writer, under the same relative
    // paths.
    EXPECT_EQ(folder.Read(file.m_szPath), std::string(file.m_aData.begin(), file.m_aData.end())) << file.m_szPath;
  }
}
