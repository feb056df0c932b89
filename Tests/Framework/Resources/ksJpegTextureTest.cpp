/*
 * Checks CJpegTexture, which builds a texture from one JPEG file and can either take its opacity
 * from a second JPEG named with SetAlphaFile or resample the picture to 512 x 512. The fixture
 * writes three pictures into a mounted folder and points the global texture manager at its own;
 * each test then constructs a texture on the shared decoder. Tests delete the loose files after
 * loading to show that the decoded texels stay in memory. Death tests cover the exits for a
 * missing file and for an alpha picture of another size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksJpegTexture.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Support/JpegPictures.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"

using Kestrom::CJpegTexture;

namespace {

const SColour kGreen = {0, 255, 0, 255};

// Opaque in the top 16 rows, transparent below.
SRgbaImage HalfOpaque() { return SplitPicture(16, 32, 16, {0, 0, 0, 255}, {0, 0, 0, 0}); }

class JpegTexture : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pTextureManager = &m_Manager;
    m_Folder.Add("Textures/photo.jpg", WriteJPEG(FlatPicture(16, 32, kGreen), {kExactQuality}));
    m_Folder.Add("Textures/photo_a.jpg", WriteAlphaJPEG(HalfOpaque(), kExactQuality));
    m_Folder.Add("Textures/small_a.jpg", WriteAlphaJPEG(FlatPicture(8, 8, kGreen), kExactQuality));
    m_Folder.Mount(false);
  }
  void TearDown() override { g_pTextureManager = nullptr; }

  // Deletes the loose copy under the folder's temporary Content directory, so any later read of
  // that file would fail.
  void RemoveFile(const char* name) {
    std::filesystem::remove(m_Folder.GetTemp().GetPath() + "/Content/Textures/" + name);
  }

  CVfsFolder m_Folder;
  CTextureManager m_Manager{""};
  CJpegDecoder m_Decoder;
};

}  // namespace

TEST_F(JpegTexture, AnAlphaFileGivesTheOpacityAndBothStayInMemory) {
  CJpegTexture texture("Textures\\photo.jpg", &m_Decoder);
  texture.SetAlphaFile("Textures\\photo_a.jpg");
  texture.Load();
  RemoveFile("photo.jpg");
  RemoveFile("photo_a.jpg");
  // The second pass runs after ReleaseTexture with both files gone, so its texels must come from
  // what Load kept. Memory row 0 is the picture's bottom row.
  for (int pass = 0; pass < 2; ++pass) {
    const uint8_t* texels = KeptTexels(texture.GetTexture());
    EXPECT_TRUE(Near(TexelAt(texels, 16, 3, 0), {0, 255, 0, 0})) << pass;  // the bottom: transparent
    EXPECT_TRUE(Near(TexelAt(texels, 16, 3, 31), {0, 255, 0, 255})) << pass;
    texture.ReleaseTexture();
  }
}

TEST_F(JpegTexture, WithoutAnAlphaFileTheTextureIsOpaque) {
  CJpegTexture texture("Textures\\photo.jpg", &m_Decoder);
  EXPECT_TRUE(Near(TexelAt(KeptTexels(texture.GetTexture()), 16, 3, 0), {0, 255, 0, 255}));
}

TEST_F(JpegTexture, ResampledTo512FromTheFile) {
  CJpegTexture texture("Textures\\photo.jpg", &m_Decoder);
  texture.SetDecodeTo512();
  TextureRecord* record = texture.GetTexture();
  EXPECT_EQ(record->GetWidth(), 512);
  EXPECT_EQ(record->GetHeight(), 512);
  EXPECT_TRUE(Near(TexelAt(KeptTexels(record), 512, 511, 511), {0, 255, 0, 255}));
  // Loading through the 512 path leaves the shared decoder with no output buffer.
  EXPECT_EQ(m_Decoder.GetOutput(), nullptr);
}

TEST_F(JpegTexture, MissingFilesAndAnAlphaPictureOfAnotherSizeAreFatal) {
  // A missing file causes an exit already in the constructor, and in SetAlphaFile. The 8 x 8 alpha
  // picture against the 16 x 32 colour one is refused only when Load decodes.
  EXPECT_EXIT(CJpegTexture("Textures\\none.jpg", &m_Decoder), testing::ExitedWithCode(1),
              "ksJpegTexture\\.cpp\\([0-9]+\\): No such file: Textures\\\\none\\.jpg");
  CJpegTexture texture("Textures\\photo.jpg", &m_Decoder);
  EXPECT_EXIT(texture.SetAlphaFile("Textures\\none_a.jpg"), testing::ExitedWithCode(1),
              "ksJpegTexture\\.cpp\\([0-9]+\\): No such file: Textures\\\\none_a\\.jpg");
  texture.SetAlphaFile("Textures\\small_a.jpg");
  EXPECT_EXIT(
      texture.Load(), testing::ExitedWithCode(1),
      "ksJpegDecoder\\.cpp\\([0-9]+\\): Error while decompressing Textures\\\\small_a\\.jpg: the alpha picture's size");
}
