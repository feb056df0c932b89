/*
 * Checks the texture resource kinds that the demo texture list creates: plain textures with masks,
 * JPT cursors, JPEG pictures with an optional alpha file, and texture animations. SetUp writes the
 * generated demo textures and the list taken from the source tree into a CVfsFolder, packs it for
 * the true parameter, and mounts it. LoadList then creates every resource, and the test checks
 * paths, sizes, masks, residency and animation settings.
 */
#include <gtest/gtest.h>

#include "Framework/Resources/ResourceTypes/ksResourceJpegTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexAnim.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Framework/Resources/ksTextureMask.h"
#include "Support/JpegPictures.h"
#include "Support/SourceFile.h"
#include "Support/TextureResources.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DemoTextures.h"

using namespace Kestrom;

namespace {

const char kTextureList[] = "App/Configs/DemoTextures.xml";

class DemoTextures : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The images come from the content builder's generator. The list itself is read from Content/
    // in the source tree, so the test runs against the list that ships.
    for (const SArchiveFile& file : MakeDemoTextures()) m_Folder.Add(file.m_szPath, file.m_aData);
    m_Folder.Add(kTextureList, ReadSourceFile((std::string("Content/") + kTextureList).c_str()));
    // Packing has to happen before Mount, so that in the true run the mounted view reads from the
    // archive.
    if (GetParam()) m_Folder.Pack();
    m_Folder.Mount(GetParam());
  }

  CResourceManager& Manager() { return m_Resources.Manager(); }

  CVfsFolder m_Folder;
  TestSupport::CTextureResources m_Resources;
};

}  // namespace

// Every attribute of the texture kinds, loose and packed.
TEST_P(DemoTextures, TheDemoListMakesEveryKind) {
  m_Resources.LoadList(kTextureList);
  // The list sets the textures' base directory, and it is kept with its trailing backslash.
  EXPECT_STREQ(m_Resources.Textures().m_szBaseDirectory, "Root\\");

  CResourceTexture* checker = GetTextureResource(&Manager(), "DemoChecker");
  EXPECT_STREQ(checker->GetPath().GetText(), "Textures\\DemoChecker.bmp");
  EXPECT_EQ(checker->GetTexture()->GetWidth(), 64);  // the ".MPT", not the ".DCTZ"
  CResourceTexture* rings = GetTextureResource(&Manager(), "DemoRings");
  EXPECT_STREQ(rings->GetPath().GetText(), "DemoRings.MPT");
  // The mask holds one bit per texel: 128 × 128 / 8 = 2048 bytes.
  EXPECT_EQ(rings->GetMask()->GetDataSize(), 128u * 128 / 8);
  CResourceTexture* landscape = GetTextureResource(&Manager(), "DemoLandscape");
  // DemoLandscape is created but not loaded by the list. It loads only when asked, and then
  // reports its full 512-texel width.
  EXPECT_FALSE(landscape->IsLoaded());
  landscape->Load();
  EXPECT_EQ(landscape->GetTexture()->GetWidth(), 512);
  EXPECT_STREQ(GetTextureResource(&Manager(), "DemoBars")->GetPath().GetText(), "Textures\\DemoBars16.bmp");

  for (const char* cursor : {"cursor_idle", "cursor_empty", "cursor_take"}) {
    EXPECT_TRUE(GetTextureJptResource(&Manager(), cursor)->GetTextureObject()->IsResident()) << cursor;
  }
  // The cursor's edge is soft: some texels are neither opaque nor transparent.
  const uint8_t* idle = KeptTexels(GetTextureJptResource(&Manager(), "cursor_idle")->GetTextureObject()->GetTexture());
  int soft = 0;
  // Reads the alpha byte, byte 3 of each 4-byte texel, across the 32×32 idle cursor and counts the
  // values strictly between 30 and 225.
  for (int i = 0; i < 32 * 32; ++i) soft += idle[i * 4 + 3] > 30 && idle[i * 4 + 3] < 225;
  EXPECT_GT(soft, 20);
  EXPECT_EQ(GetTextureJptResource(&Manager(), "cursor_take")->GetTextureObject()->GetMask()->GetDepth(), 0);
  CJptTexture* pressed = GetTextureJptResource(&Manager(), "cursor_pressed")->GetTextureObject();
  EXPECT_FALSE(pressed->IsResident());
  EXPECT_EQ(pressed->GetTexture()->GetWidth(), 32);
  // The pressed cursor's mask holds one byte per texel, 32 × 32 = 1024 bytes, unlike the one-bit
  // mask of DemoRings.
  EXPECT_EQ(pressed->GetMask()->GetDataSize(), 32u * 32);
  EXPECT_STREQ(GetTextureJptResource(&Manager(), "DemoWalkLast")->GetPath().GetText(), "Textures\\DemoWalk004.jpt");

  CResourceJpegTexture* photo = GetTextureJpegResource(&Manager(), "DemoPhoto");
  EXPECT_EQ(photo->GetMaskSettings().m_nChannel, 0);
  const uint8_t* texels = KeptTexels(photo->GetTextureObject()->GetTexture());
  // Texel 0 is the top-left corner, so byte 3 of the texel array is the corner's alpha.
  EXPECT_LE(texels[3], 1);                          // a corner: transparent
  EXPECT_GE(TexelAt(texels, 128, 64, 64)[3], 250);  // the middle: opaque
  CResourceJpegTexture* later = GetTextureJpegResource(&Manager(), "DemoPhotoLater");
  EXPECT_FALSE(later->IsLoaded());
  later->Load();
  EXPECT_FALSE(later->GetTextureObject()->IsResident());
  // The same colour file without the alpha file is a picture of its own: opaque everywhere.
  TextureRecord* laterTexture = later->GetTextureObject()->GetTexture();
  EXPECT_NE(laterTexture, photo->GetTextureObject()->GetTexture());
  EXPECT_GE(KeptTexels(laterTexture)[3], 250);
  // The photo's corner is still transparent after DemoPhotoLater loads, so loading the second
  // picture did not change the first.
  EXPECT_LE(KeptTexels(photo->GetTextureObject()->GetTexture())[3], 1);

  const CTextureAnimation* sheet = GetTexAnimResource(&Manager(), "DemoSheet")->GetAnimation();
  EXPECT_EQ(sheet->GetFrameCount(), 8);
  EXPECT_FLOAT_EQ(sheet->GetDuration(), 1.0f);
  EXPECT_TRUE(sheet->GetLoop());
  EXPECT_TRUE(sheet->GetAutoPlay());
  const CTextureAnimation* walk = GetTexAnimResource(&Manager(), "DemoWalk")->GetAnimation();
  EXPECT_EQ(walk->GetFrame(3).texture->GetWidth(), 64);
  EXPECT_FLOAT_EQ(walk->GetSpeed(), 2.0f);
  // DemoWalk's speed and progress come from its list entry: a speed of 2 and a starting progress
  // of 0.25.
  EXPECT_FLOAT_EQ(walk->GetProgress(), 0.25f);
  CResourceTexAnim* back = GetTexAnimResource(&Manager(), "DemoWalkBack");
  EXPECT_FALSE(back->IsLoaded());
  // The file name keeps the case it has in the list, ".Jpt", and is not normalised.
  EXPECT_STREQ(back->GetFileListDesc().m_aFileNames[0].GetText(), "Textures\\DemoWalk004.Jpt");
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, DemoTextures, ::testing::Bool());
