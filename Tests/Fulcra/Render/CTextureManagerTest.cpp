/*
 * Writes one texture file per format with the content builder writers into a virtual folder,
 * mounts it, and drives a CTextureManager rooted at "Tex\\". The tests cover loading, fallback to
 * an MPT of the same stem, case-insensitive sharing with reference counts, lookups, creation from
 * raw pixels, palettes and 565 words, pixel updates, redirects and fatal errors. Records keep
 * their texels as B, G, R, A, so each expectation swaps the red and blue of the colours written.
 * Every test releases each record it got, since Load, Find and the Create calls all hand out a
 * reference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Fulcra/Render/CResource_Texture.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

// Without a device the textures keep only their pixel copies, which is what these tests read.
namespace {

// Turns writer output into the string form that the folder's Add takes.
std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every texel gets the same four bytes, in R, G, B, A order at offset i x 4.
SRgbaImage Flat(int width, int height, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  SRgbaImage image(width, height);
  for (int i = 0; i < width * height; ++i) {
    uint8_t* t = image.rgba.data() + i * 4;
    t[0] = red, t[1] = green, t[2] = blue, t[3] = alpha;
  }
  return image;
}

// The kept B, G, R, A bytes of texel i.
std::vector<int> Texel(TextureRecord* record, int i) {
  // Reads through the memory resource that a record keeps when there is no device, so it only
  // suits records made in these tests.
  const uint8_t* t = static_cast<CResource_TextureMemory*>(record->m_pResource)->GetPixels() + i * 4;
  return {t[0], t[1], t[2], t[3]};
}

class TextureManager : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder stores paths with '/' while the manager joins its base "Tex\\" with the name, yet
    // the loads succeed, so both separators reach the same file.
    m_Folder.Add("Tex/wide.DCTZ", Bytes(WriteDCTZ(Flat(32, 16, 90, 90, 90, 255))));
    m_Folder.Add("Tex/only.MPT", Bytes(WriteMPT(Flat(3, 1, 10, 20, 30, 40))));
    m_Folder.Add("Tex/both.MPT", Bytes(WriteMPT(Flat(5, 1, 0, 0, 0, 0))));
    m_Folder.Add("Tex/both.BMP", Bytes(WriteBMP(Flat(4, 2, 1, 2, 3, 4), {32})));
    // fake.BMP is not a bitmap and fake.MPT is 7 wide, a width no other file has, so a fallback
    // shows in the width.
    m_Folder.Add("Tex/fake.BMP", "this is no bitmap");
    m_Folder.Add("Tex/fake.MPT", Bytes(WriteMPT(Flat(7, 1, 0, 0, 0, 0))));
    // odd.DCTZ holds MPT bytes under a DCTZ name; unlike a foreign BMP, it is fatal rather than
    // falling back.
    m_Folder.Add("Tex/odd.DCTZ", Bytes(WriteMPT(Flat(1, 1, 0, 0, 0, 0))));
    m_Folder.Mount(false);
  }

  CVfsFolder m_Folder;
  CTextureManager m_Manager{"Tex\\"};
};

}  // namespace

// only.MPT was written as R 10, G 20, B 30, A 40 and is kept as 30, 20, 10, 40.
TEST_F(TextureManager, LoadsEachFormatThroughTheFileSystem) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<int> firstTexel;  // B, G, R, A
  } kCases[] = {
      {"wide.DCTZ", 32, 16, {90, 90, 90, 255}}, {"only.MPT", 3, 1, {30, 20, 10, 40}}, {"both.bmp", 4, 2, {3, 2, 1, 4}}};
  for (const Case& c : kCases) {
    // both.bmp has a BMP of 4 x 2 and an MPT of 5 x 1; getting 4 x 2 shows that the BMP wins, and
    // the lower-case extension still finds both.BMP.
    TextureRecord* record = m_Manager.Load(c.name);
    ASSERT_NE(record, nullptr) << c.name;
    EXPECT_EQ(record->GetWidth(), c.width) << c.name;
    EXPECT_EQ(record->GetHeight(), c.height) << c.name;
    EXPECT_EQ(record->m_nKind, uint32_t{TEXTURE_KIND_PIXELS});
    EXPECT_EQ(Texel(record, 0), c.firstTexel) << c.name;
    m_Manager.Release(record);
  }
}

TEST_F(TextureManager, MissingOrForeignFilesFallBackToTheMptOfTheSameName) {
  const struct {
    const char* name;
    int width;
  } kCases[] = {{"only.BMP", 3}, {"only.DCTZ", 3}, {"fake.BMP", 7}};
  // only.BMP and only.DCTZ don't exist and fake.BMP doesn't decode; each loads the MPT of the same
  // stem, which shows as width 3 or 7.
  for (const auto& c : kCases) {
    TextureRecord* record = m_Manager.Load(c.name);
    EXPECT_EQ(record->GetWidth(), c.width) << c.name;
    m_Manager.Release(record);
  }
}

// The reference count goes from 2 after two loads, to 1 after a release, to 2 again after Find,
// then to 0 after two more releases, at which point the name is gone.
TEST_F(TextureManager, TheSameNameSharesOneRecordUntilTheLastRelease) {
  TextureRecord* first = m_Manager.Load("only.MPT");
  // Names that differ only in case map to one record.
  TextureRecord* second = m_Manager.Load("ONLY.mpt");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->m_nRefCount, 2u);
  m_Manager.Release(first);
  TextureRecord* found = m_Manager.Find("only.MPT");
  EXPECT_EQ(found, first);
  m_Manager.Release(found);
  m_Manager.Release(second);
  EXPECT_EQ(m_Manager.Find("only.MPT"), nullptr);
}

TEST_F(TextureManager, FindNeverReadsAFileAndTriesMptForBmp) {
  // Nothing is loaded yet and Find doesn't read the folder, so it returns nullptr.
  EXPECT_EQ(m_Manager.Find("only.MPT"), nullptr);
  TextureRecord* mpt = m_Manager.Load("only.MPT");
  // A BMP name that isn't loaded is looked up again as the MPT of the same stem, and the hit adds
  // a reference.
  TextureRecord* found = m_Manager.Find("only.BMP");
  EXPECT_EQ(found, mpt);
  EXPECT_EQ(mpt->m_nRefCount, 2u);
  m_Manager.Release(found);
  m_Manager.Release(mpt);
}

TEST_F(TextureManager, IdsHoldTheDirectoryWhenAsked) {
  TextureRecord* plain = m_Manager.CreateEmpty("x", 1, 1);
  // With the directory in the id, "x" gets a different key from the plain record, so a second
  // record is made.
  m_Manager.m_bDirectoryInId = true;
  TextureRecord* withDirectory = m_Manager.CreateEmpty("x", 2, 1);
  EXPECT_NE(plain, withDirectory);
  // Find now builds its key with "Other\\", which matches neither record.
  strcpy(m_Manager.m_szBaseDirectory, "Other\\");
  EXPECT_EQ(m_Manager.Find("x"), nullptr);
  m_Manager.Release(withDirectory);
  m_Manager.Release(plain);
}

TEST_F(TextureManager, TexturesFromPixelsPalettesAnd565) {
  const uint8_t rgba[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // With the last argument false, the bytes are taken as R, G, B, A and swapped: texel 1, which is
  // 5, 6, 7, 8, is kept as 7, 6, 5, 8.
  TextureRecord* swapped = m_Manager.CreateFromPixels("rgba", 2, 1, rgba, false);
  EXPECT_EQ(Texel(swapped, 1), (std::vector<int>{7, 6, 5, 8}));
  // The same name in another case returns the existing record, whatever the order flag says.
  TextureRecord* again = m_Manager.CreateFromPixels("RGBA", 2, 1, rgba, true);
  EXPECT_EQ(again, swapped);
  // With true, the bytes are kept as given, so texel 0 stays 1, 2, 3, 4.
  TextureRecord* direct = m_Manager.CreateFromPixels("bgra", 2, 1, rgba, true);
  EXPECT_EQ(Texel(direct, 0), (std::vector<int>{1, 2, 3, 4}));

  uint32_t palette[256] = {};
  // Entry 7 is read as A 0x80, R 0x10, G 0x20, B 0x30 and is kept as B, G, R, A.
  palette[7] = 0x80102030;
  const uint8_t indices[2] = {7, 0};
  TextureRecord* paletted = m_Manager.CreateFromPalette("palette", 2, 1, indices, palette);
  EXPECT_EQ(Texel(paletted, 0), (std::vector<int>{0x30, 0x20, 0x10, 0x80}));

  // Red in bits 11..15, green in 5..10, blue in 0..4; each widened by repeating its top bits.
  const uint16_t values[2] = {0xF800 | 0x07E0, 0x0001 | 0x0020 | 0x0800};
  TextureRecord* rgb565 = m_Manager.CreateFromRGB565("565", 2, 1, values);
  // 0xFFE0 has red and green all ones, which widen to 255, and blue 0.
  EXPECT_EQ(Texel(rgb565, 0), (std::vector<int>{0, 255, 255, 255}));
  // Each field holds 1: a 5-bit 1 becomes 1 x 8 + 1 / 4 = 8 for red and blue, and a 6-bit 1
  // becomes 1 x 4 + 1 / 16 = 4 for green.
  EXPECT_EQ(Texel(rgb565, 1), (std::vector<int>{8, 4, 8, 255}));
  for (TextureRecord* record : {swapped, again, direct, paletted, rgb565}) m_Manager.Release(record);
}

TEST_F(TextureManager, UpdateFromRgbaChangesTheKeptCopySoItOutlivesAReset) {
  TextureRecord* record = m_Manager.CreateEmpty("canvas", 2, 1);
  const uint8_t rgba[8] = {10, 20, 30, 40, 50, 60, 70, 80};
  // The RGBA input is swapped into the kept B, G, R, A copy, the same as CreateFromPixels with
  // false.
  m_Manager.UpdateFromRGBA(record, rgba);
  EXPECT_EQ(Texel(record, 0), (std::vector<int>{30, 20, 10, 40}));
  EXPECT_EQ(Texel(record, 1), (std::vector<int>{70, 60, 50, 80}));
  m_Manager.Release(record);
}

TEST_F(TextureManager, UpdateFromRgbaOfARenderTargetIsFatal) {
  // The render target's id is upper case with an "ID$" prefix, as the fatal message shows.
  TextureRecord* target = m_Manager.CreateRenderTarget("Shadow", 2, 1);
  const uint8_t rgba[8] = {};
  EXPECT_EXIT(m_Manager.UpdateFromRGBA(target, rgba), testing::ExitedWithCode(1),
              "CTextureManager\\.cpp\\([0-9]+\\): Texture \"ID\\$SHADOW\" is a render target: its pixels can't be "
              "written");
  // EXPECT_EXIT ran the fatal call in a child process, so the record still exists here and needs
  // its release.
  m_Manager.Release(target);
}

TEST_F(TextureManager, RedirectsStandForTheirTargetUntilCleared) {
  TextureRecord* a = m_Manager.CreateEmpty("a", 1, 1);
  TextureRecord* b = m_Manager.CreateEmpty("b", 1, 1);
  TextureRecord* c = m_Manager.CreateEmpty("c", 1, 1);
  // Without a redirect, a record resolves to itself.
  EXPECT_EQ(ResolveTexture(a), a);
  SetTextureRedirect(b, c);
  SetTextureRedirect(a, b);  // the target's own redirect goes
  EXPECT_EQ(ResolveTexture(a), b);
  // b's redirect to c was dropped when a was pointed at b, so b resolves to itself.
  EXPECT_EQ(ResolveTexture(b), b);
  // Pointing a record at itself clears its redirect.
  SetTextureRedirect(a, a);
  EXPECT_EQ(ResolveTexture(a), a);
  SetTextureRedirect(b, c);
  // nullptr clears a redirect too.
  SetTextureRedirect(b, nullptr);
  EXPECT_EQ(ResolveTexture(b), b);
  for (TextureRecord* record : {a, b, c}) m_Manager.Release(record);
}

TEST_F(TextureManager, ReleasingTheLastReferenceDeletesTheDeviceTexture) {
  // Each loaded texture holds one device resource, which is freed when the last reference goes.
  const uint32_t before = GetDeviceResourceCount();
  TextureRecord* record = m_Manager.Load("only.MPT");
  EXPECT_EQ(GetDeviceResourceCount(), before + 1);
  m_Manager.Release(record);
  EXPECT_EQ(GetDeviceResourceCount(), before);
}

TEST_F(TextureManager, UnknownExtensionsAndMissingFilesAreFatal) {
  const struct {
    const char* name;
    const char* message;
  } kCases[] = {
      {"only.png", "(^|/)CTextureManager\\.cpp\\([0-9]+\\): Texture \"Tex\\\\only\\.png\" not found\\.\n$"},
      {"only", "Texture \"Tex\\\\only\" not found\\."},
      {"none.BMP", "Texture \"Tex\\\\none\\.BMP\" not found\\."},
      {"none.DCTZ", "Texture \"Tex\\\\none\\.DCTZ\" not found\\."},
      {"odd.DCTZ", "CTextureManager_DecodeDCTZ\\.cpp\\([0-9]+\\): Tex\\\\odd\\.DCTZ: Not a DCTZ"},
  };
  // Unknown or missing extensions, and files with no MPT to fall back on, end in "not found"
  // naming the joined path; odd.DCTZ instead fails inside the DCTZ decoder. The first pattern
  // anchors the end of the line, so nothing may follow that message.
  for (const auto& c : kCases) EXPECT_EXIT(m_Manager.Load(c.name), testing::ExitedWithCode(1), c.message) << c.name;
}
