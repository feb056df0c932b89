/*
 * Tests the texture animation resource, which builds a CTextureAnimation from an XML description:
 * either one sheet cut into a grid of frames ("UV"), or a run of numbered files or a listed set of
 * files ("File"). The fixture mounts an 8x4 MPT sheet and four walk frames, each written as JPT
 * and as JPEG with heights 8, 16, 24 and 32, so a frame's texture height tells which file fed it.
 * Each test creates resources from XML through the shared resource manager and reads back frame
 * textures, rectangles and playback settings. Settings that cannot make frames are checked as
 * death tests that exit with code 1 and a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksResourceTexAnim.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Support/JpegPictures.h"
#include "Support/TextureResources.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

using Kestrom::CResourceTexAnim;
using Kestrom::CTextureAnimation;
using Kestrom::STextureAnimFrame;

namespace {

class TexAnimResource : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sheet is 8 texels wide and 4 high in one flat colour; only its width and its rectangles
    // are checked.
    m_Folder.Add("Textures/sheet.MPT", WriteMPT(FlatPicture(8, 4, {1, 2, 3, 255})));
    for (int i = 1; i <= 4; ++i) {
      // Frame i is 8*i texels high, so walk001 is 8 high and walk004 is 32 high.
      const SRgbaImage frame = FlatPicture(8, 8 * i, {0, 0, 0, 255});
      m_Folder.Add("Textures/walk00" + std::to_string(i) + ".jpt", WriteJPT(frame));
      m_Folder.Add("Textures/walk00" + std::to_string(i) + ".jpg", WriteJPEG(frame));
    }
    // Mounts the files as a plain folder; everything added above becomes visible only from here
    // on.
    m_Folder.Mount(false);
  }

  // The manager hands back its base resource type, so the cast is right only for XML whose root
  // element is TexAnim.
  CResourceTexAnim* Create(const std::string& xml) {
    return static_cast<CResourceTexAnim*>(m_Resources.Create(xml.c_str()));
  }
  // The heights of the frames' textures, 0 for a frame without one.
  static std::vector<int> FrameHeights(const CTextureAnimation& animation) {
    std::vector<int> heights;
    for (int i = 0; i < animation.GetFrameCount(); ++i) {
      const STextureAnimFrame& frame = animation.GetFrame(i);
      // A frame can lack a texture, for example with an unknown file type or a file list shorter
      // than FrameCount; it counts as height 0.
      heights.push_back(frame.texture ? frame.texture->GetHeight() : 0);
    }
    return heights;
  }

  CVfsFolder m_Folder;
  TestSupport::CTextureResources m_Resources;
};

}  // namespace

// Two rows of four give eight frames. Frame 5 is row 1, column 1, so u spans 1/4 to 2/4, and
// because v runs upwards the lower row spans v 0.5 down to 0.
TEST_F(TexAnimResource, ASheetOfTwoRowsAndFourColumns) {
  CResourceTexAnim* resource =
      Create("<TexAnim Name='S' FileName='sheet' Type='UV' FrameCount='8' RowCount='2' ColCount='4'/>");
  // The path keeps no extension, and with no FileType given the sheet is read as "Mpt".
  EXPECT_STREQ(resource->GetPath().GetText(), "Textures\\sheet");
  EXPECT_STREQ(resource->GetSheetDesc().m_szFileType.GetText(), "Mpt");
  const CTextureAnimation* animation = resource->GetAnimation();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->GetKind(), CTextureAnimation::kSheet);
  const STextureAnimFrame& frame = animation->GetFrame(5);
  EXPECT_EQ(frame.texture->GetWidth(), 8);
  EXPECT_FLOAT_EQ(frame.left, 0.25f);
  EXPECT_FLOAT_EQ(frame.right, 0.5f);
  EXPECT_FLOAT_EQ(frame.top, 0.5f);
  EXPECT_FLOAT_EQ(frame.bottom, 0.0f);
  // The texture manager's base directory is the same after creation as it was before.
  EXPECT_STREQ(m_Resources.Textures().m_szBaseDirectory, "Root\\");
}

// DigitCount 3 replaces the last three characters of 'walk000' with the frame number counted from
// StartIndex, which gives walk001, walk002 and walk003.
TEST_F(TexAnimResource, NumberedFilesFromTheStartIndex) {
  for (const char* type : {"Jpt", "Jpg"}) {
    // The type is part of the resource name, so each pass creates a resource under its own name.
    CResourceTexAnim* resource = Create(
        std::string("<TexAnim Name='W") + type +
        "' FileName='walk000' Type='File' DigitCount='3' StartIndex='1' FrameCount='3' FileType='" + type + "'/>");
    const std::vector<CStr>& names = resource->GetFileListDesc().m_aFileNames;
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[0].GetText(), (std::string("Textures\\walk001.") + type).c_str());
    EXPECT_STREQ(names[2].GetText(), (std::string("Textures\\walk003.") + type).c_str());
    const CTextureAnimation& animation = *resource->GetAnimation();
    EXPECT_EQ(animation.GetKind(), CTextureAnimation::kFiles);
    // Heights 8, 16 and 24 show that the files were read in order from walk001, for JPT and JPEG
    // alike.
    EXPECT_EQ(FrameHeights(animation), (std::vector<int>{8, 16, 24})) << type;
    const STextureAnimFrame& frame = animation.GetFrame(1);
    // A frame taken from its own file covers the whole texture: left 0, top 1, right 1, bottom 0.
    EXPECT_EQ(std::vector<float>({frame.left, frame.top, frame.right, frame.bottom}), (std::vector<float>{0, 1, 1, 0}));
  }
}

// With FrameCount 2, the list fills frames in its own order. A third file is not used, and a
// single file leaves the second frame without a texture. A list whose length differs from
// FrameCount writes an assertion report to stderr instead of stopping.
TEST_F(TexAnimResource, AFileListFillsAtMostItsFramesAndAsksWhenItsCountDiffers) {
  const struct {
    const char* files;
    std::vector<int> heights;
    bool reported;
  } kCases[] = {
      {"<File FileName='walk004'/><File FileName='walk002'/>", {32, 16}, false},
      {"<File FileName='walk004'/><File FileName='walk002'/><File FileName='walk001'/>", {32, 16}, true},
      {"<File FileName='walk003'/>", {24, 0}, true},
  };
  int number = 0;
  for (const auto& c : kCases) {
    // Capture starts before Create, so any report written while the resource is built is
    // collected.
    testing::internal::CaptureStderr();
    CResourceTexAnim* resource = Create("<TexAnim Name='L" + std::to_string(number++) +
                                        "' FileName='x' Type='File' FrameCount='2' FileType='Jpt'><FileList>" +
                                        c.files + "</FileList></TexAnim>");
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(FrameHeights(*resource->GetAnimation()), c.heights) << c.files;
    EXPECT_EQ(reports.find("assertion: Texture animation L") != std::string::npos, c.reported) << reports;
  }
}

// FrameCount is 5. Fps 10 gives a duration of 5/10 = 0.5 s and a speed of 1/0.5 = 2. Duration 4
// wins over Fps and Speed and gives a speed of 0.25. Speed 4 gives a duration of 0.25. Loop and
// AutoPlay accept 'True' but not 'true', so the last case keeps the defaults.
TEST_F(TexAnimResource, ParamsGiveTheDurationAndThePlayback) {
  const struct {
    const char* params;
    float duration, speed;
    bool loop, autoPlay;
    float progress;
  } kCases[] = {
      {"<Params Fps='10'/>", 0.5f, 2.0f, false, false, 0.0f},
      {"<Params Duration='4' Fps='10' Speed='8'/>", 4.0f, 0.25f, false, false, 0.0f},
      {"<Params Speed='4' Loop='True' AutoPlay='True' Progress='0.5'/>", 0.25f, 4.0f, true, true, 0.5f},
      {"<Params Loop='true'/>", 1.0f, 1.0f, false, false, 0.0f},
  };
  int number = 0;
  for (const auto& c : kCases) {
    CResourceTexAnim* resource =
        Create("<TexAnim Name='P" + std::to_string(number++) +
               "' FileName='sheet' Type='UV' FrameCount='5' RowCount='1' ColCount='5'>" + c.params + "</TexAnim>");
    const CTextureAnimation& animation = *resource->GetAnimation();
    EXPECT_FLOAT_EQ(animation.GetDuration(), c.duration) << c.params;
    EXPECT_FLOAT_EQ(animation.GetSpeed(), c.speed) << c.params;
    // Frames per second is the frame count times the speed, for example 5 * 2 = 10.
    EXPECT_FLOAT_EQ(animation.GetFramesPerSecond(), 5 * c.speed) << c.params;
    EXPECT_EQ(animation.GetLoop(), c.loop) << c.params;
    EXPECT_EQ(animation.GetAutoPlay(), c.autoPlay) << c.params;
    EXPECT_FLOAT_EQ(animation.GetProgress(), c.progress) << c.params;
    // AutoPlay set from XML does not start playback while the resource is being created.
    EXPECT_FALSE(animation.IsPlaying());
  }
}

TEST_F(TexAnimResource, UnloadReleasesEverySourceAndAnUnknownFileTypeLeavesFramesWithoutTexture) {
  CResourceTexAnim* resource =
      Create("<TexAnim Name='S' FileName='sheet' Type='UV' FrameCount='2' RowCount='1' ColCount='2'/>");
  resource->Load();
  // Loading an already loaded resource does not take a second reference to the sheet.
  EXPECT_EQ(resource->GetAnimation()->GetFrame(0).texture->m_nRefCount, 1u);
  resource->Unload();
  EXPECT_FALSE(resource->IsLoaded());
  // With the base directory emptied, Find under the resource's full path returns nullptr, so the
  // unloaded texture no longer exists in the manager.
  strcpy(m_Resources.Textures().m_szBaseDirectory, "");
  EXPECT_EQ(m_Resources.Textures().Find("Textures\\sheet.Mpt"), nullptr);
  CResourceTexAnim* unknown =
      Create("<TexAnim Name='U' FileName='sheet' Type='UV' FrameCount='2' RowCount='1' ColCount='2' FileType='Dds'/>");
  EXPECT_EQ(FrameHeights(*unknown->GetAnimation()), (std::vector<int>{0, 0}));
  // Lookup by name ignores case: "u" finds the resource named 'U'.
  EXPECT_EQ(Kestrom::GetTexAnimResource(&m_Resources.Manager(), "u"), unknown);
}

// Only 'UV' and 'File' are types, and a missing Type is the same as an unknown one. FrameCount
// must lie in 1..4096, so a missing or 0 count fails as well as 99999. A sheet needs rows and
// columns, and DigitCount must fit the digits at the end of the file name.
TEST_F(TexAnimResource, TypesAndCountsThatCannotMakeFramesAreFatal) {
  const struct {
    const char* xml;
    const char* message;
  } kCases[] = {
      {"<TexAnim Name='A' FileName='sheet' Type='Sheet' FrameCount='2'/>",
       "ksResourceTexAnim\\.cpp\\([0-9]+\\): Unknown texture animation type!"},
      {"<TexAnim Name='B' FileName='sheet' FrameCount='2'/>", "Unknown texture animation type!"},
      {"<TexAnim Name='C' FileName='sheet' Type='UV' RowCount='1' ColCount='1'/>",
       "Texture animation C: FrameCount 0 is not within 1\\.\\.4096"},
      {"<TexAnim Name='D' FileName='sheet' Type='File' FrameCount='99999'/>", "Texture animation D: FrameCount 99999"},
      {"<TexAnim Name='E' FileName='sheet' Type='UV' FrameCount='2' RowCount='0' ColCount='2'/>",
       "Texture animation E: a sheet of 0 rows and 2 columns"},
      {"<TexAnim Name='F' FileName='walk000' Type='File' FrameCount='2' DigitCount='11'/>",
       "Texture animation F: DigitCount 11 doesn't fit the file name walk000"},
      {"<TexAnim Name='G' FileName='w1' Type='File' FrameCount='2' DigitCount='3'/>",
       "Texture animation G: DigitCount 3"},
      {"<TexAnim Name='H' FileName='w1' Type='File' FrameCount='2' DigitCount='-1'/>",
       "Texture animation H: DigitCount -1"},
  };
  // EXPECT_EXIT runs Create in a child process, and the message is a regular expression matched
  // against its stderr.
  for (const auto& c : kCases) EXPECT_EXIT(Create(c.xml), testing::ExitedWithCode(1), c.message) << c.xml;
}
