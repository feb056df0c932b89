/*
 * Checks the JPT and JPEG texture resources against one small picture, opaque red over transparent
 * blue, written in memory. A fixture writes that picture as a JPT file, a raw mask, a plain JPEG
 * and an alpha JPEG, then mounts them. Each test builds resources from single XML elements and
 * reads back the resolved path, whether the resource loaded and decoded, the mask it built, and
 * the texture manager's records. Masks are checked by their first byte in the bottom and top rows,
 * where the two colours differ. A missing file is expected to end the process with exit code 1 and
 * a message naming the source file and the resolved path.
 */
#include <gtest/gtest.h>

#include "Framework/Resources/ResourceTypes/ksResourceJpegTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ksTextureMask.h"
#include "Support/JpegPictures.h"
#include "Support/TextureResources.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/RawMaskWriter.h"

using Kestrom::CResourceJpegTexture;
using Kestrom::CResourceJptTexture;

namespace {

// Opaque red over transparent blue, 16 rows each.
SRgbaImage RedOverBlue() { return SplitPicture(16, 32, 16, {255, 0, 0, 255}, {0, 0, 255, 0}); }

// Fixture whose SetUp writes the same picture in four formats into one folder before mounting it,
// so each test's XML can name whichever format it needs.
class CompressedTextureResource : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Folder.Add("Textures/pair.jpt", WriteJPT(RedOverBlue(), kExactQuality));
    m_Folder.Add("Textures/pair.raw", WriteRawMask(RedOverBlue()));
    m_Folder.Add("Textures/photo.jpg", WriteJPEG(RedOverBlue(), {kExactQuality}));
    m_Folder.Add("Textures/photo_a.jpg", WriteAlphaJPEG(RedOverBlue(), kExactQuality));
    m_Folder.Mount(false);
  }

  // Create returns a base resource pointer. The static_cast is only correct when the XML element
  // matches the helper, so Jpt must be given TextureJpt XML and Jpeg must be given TextureJpeg
  // XML.
  CResourceJptTexture* Jpt(const char* xml) { return static_cast<CResourceJptTexture*>(m_Resources.Create(xml)); }
  CResourceJpegTexture* Jpeg(const char* xml) { return static_cast<CResourceJpegTexture*>(m_Resources.Create(xml)); }

  CVfsFolder m_Folder;
  TestSupport::CTextureResources m_Resources;
};

}  // namespace

// Only the exact text 'False' switches off decoding or loading at creation; 'false' in case C
// still gives a resident texture. A resource made with Load='False' becomes resident after an
// explicit Load, and every case keeps the picture's 32 rows.
TEST_F(CompressedTextureResource, LoadedAtOnceAndDecodedUnlessTheListSaysOtherwise) {
  const struct {
    const char* xml;
    bool loaded, resident;  // resident after a Load when not loaded
  } kCases[] = {
      {"<TextureJpt Name='A' FileName='pair'/>", true, true},
      {"<TextureJpt Name='B' FileName='pair' Decompress='False'/>", true, false},
      {"<TextureJpt Name='C' FileName='pair' Decompress='false'/>", true, true},
      {"<TextureJpt Name='D' FileName='pair' Load='False'/>", false, true},
  };
  for (const auto& c : kCases) {
    CResourceJptTexture* resource = Jpt(c.xml);
    // FileName 'pair' gains the Textures directory, a backslash separator and the .jpt extension.
    EXPECT_STREQ(resource->GetPath().GetText(), "Textures\\pair.jpt");
    EXPECT_EQ(resource->IsLoaded(), c.loaded) << c.xml;
    if (!resource->IsLoaded()) resource->Load();
    EXPECT_EQ(resource->GetTextureObject()->IsResident(), c.resident) << c.xml;
    EXPECT_EQ(resource->GetTextureObject()->GetTexture()->GetHeight(), 32) << c.xml;
  }
  // Lookups ignore case, and each lookup function finds only resources of its own type, so the JPT
  // named A is not found as a JPEG.
  EXPECT_EQ(Kestrom::GetTextureJptResource(&m_Resources.Manager(), "b"),
            Kestrom::GetTextureJptResource(&m_Resources.Manager(), "B"));
  EXPECT_EQ(Kestrom::GetTextureJpegResource(&m_Resources.Manager(), "A"), nullptr);
}

// After Unload the resource holds no texture object, and the texture manager has no record left
// under the resource's path.
TEST_F(CompressedTextureResource, UnloadDeletesTheTextureObjectAndItsTexture) {
  CResourceJptTexture* resource = Jpt("<TextureJpt Name='A' FileName='pair'/>");
  resource->Unload();
  EXPECT_FALSE(resource->IsLoaded());
  EXPECT_EQ(resource->GetTextureObject(), nullptr);
  EXPECT_EQ(m_Resources.Textures().Find("Textures\\pair.jpt"), nullptr);
}

TEST_F(CompressedTextureResource, MasksComeFromTheNamedChannelOrARawFile) {
  const struct {
    const char* mask;
    int channel, depth;
    uint8_t bottom, top;  // first byte of the mask's bottom and top rows
  } kCases[] = {
      {"<Mask/>", 3, 1, 0, 255},  // alpha, bytes copied
      {"<Mask Channel='Red' Depth='1'/>", 2, 1, 0, 255},
      {"<Mask Channel='Blue' Depth='1'/>", 0, 1, 255, 0},
      {"<Mask Channel='Green'/>", 1, 1, 0, 0},
      {"<Mask Channel='Purple'/>", 3, 1, 0, 255},
      {"<Mask File='pair.raw' Channel='Blue'/>", 3, 1, 0, 255},
      {"<Mask Channel='Red' Depth='0' Threshold='128'/>", 2, 0, 0, 0xFF},
  };
  int number = 0;
  for (const auto& c : kCases) {
    // Every case gets its own name, M0, M1 and so on, so each one is a separate resource.
    const std::string xml =
        "<TextureJpt Name='M" + std::to_string(number++) + "' FileName='pair'>" + c.mask + "</TextureJpt>";
    CResourceJptTexture* resource = Jpt(xml.c_str());
    // With no Channel, or with an unknown name such as Purple, the index is 3, as in the alpha
    // case; Red gives 2, Green 1 and Blue 0. With a File, the raw mask is used and Channel='Blue'
    // is not taken, so that case expects 3 and the alpha bytes.
    EXPECT_EQ(resource->GetMaskSettings().m_nChannel, c.channel) << c.mask;
    const Kestrom::CTextureMask* mask = resource->GetTextureObject()->GetMask();
    ASSERT_NE(mask, nullptr) << c.mask;
    EXPECT_EQ(mask->GetDepth(), c.depth) << c.mask;
    // Rows are 16 pixels wide and stored bottom up. At one byte per pixel, row 31 starts at 31 *
    // 16 = 496. At depth 0 each pixel takes one bit, so row 31 starts at byte 496 / 8 = 62.
    const size_t topRow = c.depth == 1 ? 31 * 16 : 31 * 16 / 8;
    // The tolerance lets decoded bytes differ by one from 0 or 255.
    EXPECT_NEAR(mask->GetData()[0], c.bottom, 1) << c.mask;
    EXPECT_NEAR(mask->GetData()[topRow], c.top, 1) << c.mask;
  }
  // A mask file name is resolved like the texture's own: into the Textures directory, with a
  // backslash.
  EXPECT_STREQ(Jpt("<TextureJpt Name='F' FileName='pair'><Mask File='pair.raw'/></TextureJpt>")
                   ->GetMaskSettings()
                   .m_szFile.GetText(),
               "Textures\\pair.raw");
}

TEST_F(CompressedTextureResource, AJpegTakesItsOpacityFromItsAlphaFile) {
  CResourceJpegTexture* resource = Jpeg("<TextureJpeg Name='P' FileName='photo' AlphaFile='photo_a'/>");
  // AlphaFile is resolved into the Textures directory with the .jpg extension, both on the
  // resource and on its texture object.
  EXPECT_STREQ(resource->GetAlphaFile().GetText(), "Textures\\photo_a.jpg");
  EXPECT_STREQ(resource->GetTextureObject()->GetAlphaFile().GetText(), "Textures\\photo_a.jpg");
  resource->Load();  // again: the texture object is made anew with the alpha file
  // Without a Mask element, no mask is made even though an alpha file is present.
  const Kestrom::CTextureMask* none = resource->GetTextureObject()->GetMask();
  EXPECT_EQ(none, nullptr);
  CResourceJpegTexture* masked = Jpeg(
      "<TextureJpeg Name='M' FileName='photo' AlphaFile='photo_a'><Mask Depth='0' Threshold='128'/></TextureJpeg>");
  // A depth-0 mask at threshold 128 is taken from the alpha file: the transparent bottom row gives
  // 0 bits and the opaque top row gives 0xFF.
  const Kestrom::CTextureMask* mask = masked->GetTextureObject()->GetMask();
  EXPECT_EQ(mask->GetData()[0], 0);
  EXPECT_EQ(mask->GetData()[31 * 16 / 8], 0xFF);
  EXPECT_EXIT(Jpeg("<TextureJpeg Name='X' FileName='photo' AlphaFile='none'/>"), testing::ExitedWithCode(1),
              "ksJpegTexture\\.cpp\\([0-9]+\\): No such file: Textures\\\\none\\.jpg");
  EXPECT_EXIT(Jpt("<TextureJpt Name='Y' FileName='none'/>"), testing::ExitedWithCode(1),
              "ksJptTexture\\.cpp\\([0-9]+\\): No such file: Textures\\\\none\\.jpt");
}
