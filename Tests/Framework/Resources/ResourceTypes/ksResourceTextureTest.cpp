/*
 * Tests the plain texture resource. It checks how a file name and an optional Reference extension
 * become a path and a content root, how loading and unloading affect the texture manager, lookup
 * by name, and masks read from raw files. The fixture mounts a 4x2 BMP sky and a 3x1 picture
 * 'only' that exists only as MPT, along with a raw mask made from it. Configurations that cannot
 * be met are checked as death tests that exit with code 1.
 */
#include <gtest/gtest.h>

#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksTextureMask.h"
#include "Support/JpegPictures.h"
#include "Support/TextureResources.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/RawMaskWriter.h"

using Kestrom::CResourceTexture;

namespace {

class TextureResource : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Folder.Add("Textures/sky.BMP", WriteBMP(FlatPicture(4, 2, {10, 20, 30, 255}), {32}));
    // 3 texels: alpha 0, 200 and 255
    SRgbaImage only = FlatPicture(3, 1, {1, 2, 3, 0});
    // Texel x=1 gets alpha 200 and texel x=2 gets alpha 255; texel 0 keeps the alpha 0 of the flat
    // colour.
    only.At(1, 0)[3] = 200;
    only.At(2, 0)[3] = 255;
    m_Folder.Add("Textures/only.MPT", WriteMPT(only));
    // The raw mask is written from the same 3x1 image, so its size matches the MPT texture.
    m_Folder.Add("Textures/only.raw", WriteRawMask(only));
    m_Folder.Mount(false);
  }

  CResourceTexture* Create(const char* xml) { return static_cast<CResourceTexture*>(m_Resources.Create(xml)); }
  // The texture manager's own base directory, which the tests expect to find unchanged after a
  // resource resolves its paths.
  const char* ContentRoot() { return m_Resources.Textures().m_szBaseDirectory; }

  CVfsFolder m_Folder;
  TestSupport::CTextureResources m_Resources;
};

}  // namespace

// With no Reference, FileName becomes "Textures\\<name>.bmp" with an empty content root. No
// only.bmp exists, yet the resource loads a texture 3 wide, the width of only.MPT.
TEST_F(TextureResource, WithoutReferenceABmpNameUnderTexturesIsReadWithAnEmptyRoot) {
  const struct {
    const char* xml;
    const char* path;
    int width;  // only.bmp is read as only.MPT
  } kCases[] = {{"<Texture Name='Sky' FileName='sky'/>", "Textures\\sky.bmp", 4},
                {"<Texture Name='Only' FileName='only'/>", "Textures\\only.bmp", 3}};
  for (const auto& c : kCases) {
    CResourceTexture* texture = Create(c.xml);
    EXPECT_STREQ(texture->GetPath().GetText(), c.path);
    EXPECT_STREQ(texture->GetContentRoot().GetText(), "");
    ASSERT_TRUE(texture->IsLoaded()) << c.xml;
    EXPECT_EQ(texture->GetTexture()->GetWidth(), c.width);
    EXPECT_STREQ(ContentRoot(), "Root\\");
  }
}

// Reference names the extension that is added to FileName, and the Textures directory becomes the
// content root. Load='False' defers loading until Load is called.
TEST_F(TextureResource, AReferenceNamesTheExtensionBelowTheDirectoryAndDeferredLoadsResolveTheSame) {
  CResourceTexture* now = Create("<Texture Name='Now' FileName='only' Reference='MPT'/>");
  CResourceTexture* later = Create("<Texture Name='Later' FileName='only' Reference='MPT' Load='False'/>");
  EXPECT_STREQ(now->GetPath().GetText(), "only.MPT");
  EXPECT_STREQ(now->GetContentRoot().GetText(), "Textures\\");
  EXPECT_TRUE(now->IsLoaded());
  EXPECT_FALSE(later->IsLoaded());
  // The manager's base directory is changed before the deferred Load, yet the resource still finds
  // the same file through its own content root.
  strcpy(m_Resources.Textures().m_szBaseDirectory, "Elsewhere\\");
  later->Load();
  ASSERT_TRUE(later->IsLoaded());
  // Both resources end up with the same texture record from the manager.
  EXPECT_EQ(later->GetTexture(), now->GetTexture());
  // Load leaves the changed base directory as it found it.
  EXPECT_STREQ(ContentRoot(), "Elsewhere\\");
}

TEST_F(TextureResource, UnloadReleasesTheTextureAndLoadReloads) {
  CResourceTexture* texture = Create("<Texture Name='Sky' FileName='sky'/>");
  texture->Load();
  // Loading an already loaded resource still leaves one reference on the texture.
  EXPECT_EQ(texture->GetTexture()->m_nRefCount, 1u);
  texture->Unload();
  EXPECT_FALSE(texture->IsLoaded());
  strcpy(m_Resources.Textures().m_szBaseDirectory, "");
  EXPECT_EQ(m_Resources.Textures().Find("Textures\\sky.bmp"), nullptr);
  // Lookup ignores case, and an unknown name gives nullptr.
  EXPECT_EQ(Kestrom::GetTextureResource(&m_Resources.Manager(), "SKY"), texture);
  EXPECT_EQ(Kestrom::GetTextureResource(&m_Resources.Manager(), "Cloud"), nullptr);
}

// The Mask file name is resolved below the texture's content root, so 'only.raw' becomes
// "Textures\\only.raw".
TEST_F(TextureResource, AMaskComesFromARawFileBelowTheDirectory) {
  CResourceTexture* texture = Create(
      "<Texture Name='M' FileName='only' Reference='MPT'><Mask File='only.raw' Depth='0' Threshold='128'/></Texture>");
  const Kestrom::STextureMaskSettings& settings = texture->GetMaskSettings();
  EXPECT_TRUE(settings.m_bWanted);
  EXPECT_STREQ(settings.m_szFile.GetText(), "Textures\\only.raw");
  EXPECT_EQ(settings.m_nDepth, 0);
  EXPECT_EQ(settings.m_nThreshold, 128);
  ASSERT_NE(texture->GetMask(), nullptr);
  EXPECT_EQ(texture->GetMask()->GetDataSize(), 1u);
  // The three texels fill one byte with one bit each, the first texel in the top bit: 0, 1, 1 and
  // then zero padding give 0110 0000.
  EXPECT_EQ(texture->GetMask()->GetData()[0], 0x60);  // the second and third texels
}

// Case A has a mask with no File on a texture that is read as MPT. Case B names a raw file that
// does not exist. Case C uses only.raw, which has 3 bytes, for the 4x2 sky. Case D's Reference
// names an extension for which no file exists.
TEST_F(TextureResource, MasksWithoutARawFileOfTheRightSizeAndUnknownReferencesAreFatal) {
  const struct {
    const char* xml;
    const char* message;
  } kCases[] = {
      {"<Texture Name='A' FileName='only'><Mask Depth='0'/></Texture>",
       "ksResourceTexture\\.cpp\\([0-9]+\\): Mpt and bmp textures support masks only from raw files!"},
      {"<Texture Name='B' FileName='only'><Mask File='none.raw'/></Texture>", "No such file: Textures\\\\none\\.raw"},
      {"<Texture Name='C' FileName='sky'><Mask File='only.raw'/></Texture>",
       "Textures\\\\only\\.raw: raw mask of 3 bytes for 4x2 texels"},
      {"<Texture Name='D' FileName='sky' Reference='dds'/>", "Texture \"Textures\\\\sky\\.dds\" not found\\."},
  };
  for (const auto& c : kCases) EXPECT_EXIT(Create(c.xml), testing::ExitedWithCode(1), c.message) << c.xml;
}
