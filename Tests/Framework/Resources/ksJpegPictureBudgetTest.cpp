// Every way a JPEG stream becomes texels (JPT colour and alpha streams, JPEG files, JPEG files
// resampled to 512) checks the picture's sides against the picture budget once the stream's
// header is read, before the decoder makes room for its texels: a small file claiming a huge
// picture is refused naming the file; a picture at the budget (4096 x 4096) is read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksJpegTexture.h"
#include "Framework/Resources/ksJptTexture.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Support/ClaimedPictures.h"
#include "Support/JpegPictures.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"

using Kestrom::CJpegTexture;
using Kestrom::CJptTexture;

namespace {

const SColour kPictureGrey = {128, 128, 128, 255};

// The fixture points the global texture manager at its own manager for each test and clears the
// pointer afterwards, so no test keeps a pointer to a member that has been destroyed.
class JpegPictureBudget : public ::testing::Test {
 protected:
  void SetUp() override { g_pTextureManager = &m_Manager; }
  void TearDown() override { g_pTextureManager = nullptr; }

  CVfsFolder m_Folder;
  CTextureManager m_Manager{""};
  CJpegDecoder m_Decoder;
};

using JpegPictureBudgetDeathTest = JpegPictureBudget;

}  // namespace

TEST_F(JpegPictureBudgetDeathTest, ASmallFileClaimingAHugePictureIsRefusedByName) {
  // This is a genuine 16 x 16 picture. The alpha case uses it as the colour stream so that only
  // the alpha stream's claimed size breaks the budget.
  const std::vector<uint8_t> small = WriteJPEG(FlatPicture(16, 16, kPictureGrey));
  using Load = std::function<void(CJpegDecoder&)>;
  // Each case pairs the file as added to the folder, with forward slashes, with a loader that
  // names it with backslashes. The expected message fragment is a regular expression, hence the
  // doubled backslashes and escaped dots.
  const struct {
    const char* name;
    const char* file;
    std::vector<uint8_t> bytes;
    Load load;
    const char* message;
  } kCases[] = {
      {"JPT", "Textures/cursor.jpt", WriteJPT(JpegClaiming(8192, 8192), {}),
       [](CJpegDecoder& decoder) { CJptTexture("Textures\\cursor.jpt", &decoder).Load(); },
       "Textures\\\\cursor\\.jpt: 8192 x 8192 texels"},
      {"JPT alpha", "Textures/alpha.jpt", WriteJPT(small, JpegClaiming(8192, 8192)),
       [](CJpegDecoder& decoder) { CJptTexture("Textures\\alpha.jpt", &decoder).Load(); },
       "Textures\\\\alpha\\.jpt: 8192 x 8192 texels"},
      {"JPEG", "Logos/SplashEN.jpg", JpegClaiming(8192, 8192),
       [](CJpegDecoder& decoder) { CJpegTexture("Logos\\SplashEN.jpg", &decoder).Load(); },
       "Logos\\\\SplashEN\\.jpg: 8192 x 8192 texels"},
      {"JPEG a row past", "Textures/tall.jpg", JpegClaiming(4096, 4097),
       [](CJpegDecoder& decoder) { CJpegTexture("Textures\\tall.jpg", &decoder).Load(); },
       "Textures\\\\tall\\.jpg: 4096 x 4097 texels"},
      {"JPEG to 512", "Textures/wide.jpg", JpegClaiming(8192, 2049),
       [](CJpegDecoder& decoder) {
         // The budget applies to the size the stream claims, not to the 512 x 512 result: 8192 x
         // 2049 is 16785408 texels, which is 8192 over the budget.
         CJpegTexture texture("Textures\\wide.jpg", &decoder);
         texture.SetDecodeTo512();
         texture.Load();
       },
       "Textures\\\\wide\\.jpg: 8192 x 2049 texels"},
  };
  for (const auto& c : kCases) m_Folder.Add(c.file, c.bytes);
  m_Folder.Mount(false);
  for (const auto& c : kCases) {
    // Each load runs in a death-test child. 4096 x 4097 is 16781312 texels, one row of 4096 over
    // 16777216 = 4096 x 4096, so a picture past the budget by a single row is refused.
    EXPECT_EXIT(c.load(m_Decoder), testing::ExitedWithCode(1),
                std::string("ContentBudget\\.cpp\\([0-9]+\\): ") + c.message +
                    ", more than the 16777216 texels pictures may have")
        << c.name;
  }
}

TEST_F(JpegPictureBudget, APictureAtTheBudgetIsRead) {
  // 4096 x 4096 is exactly 16777216 texels, so a picture equal to the budget is accepted.
  m_Folder.Add("Textures/large.jpg", WriteJPEG(FlatPicture(4096, 4096, kPictureGrey)));
  m_Folder.Mount(false);
  CJpegTexture texture("Textures\\large.jpg", &m_Decoder);
  // GetTexture is called with no Load before it and still returns the decoded record, so it loads
  // on demand.
  const TextureRecord* record = texture.GetTexture();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetWidth(), 4096);
  EXPECT_EQ(record->GetHeight(), 4096);
}
