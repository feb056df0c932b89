/*
 * Tests CTextureAnimation on its own, without resources. It checks how a sheet is cut into frame
 * rectangles, how progress chooses a frame and fills a sprite, how duration, speed and frames per
 * second depend on each other, and how Update, Play, Restart and Stop move progress and playback.
 * Most tests use Sheet(), eight frames in two rows of four, all on one texture record that is
 * compared only by address.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Render/TextureRecord.h"

using Kestrom::CSpriteData;
using Kestrom::CTextureAnimation;
using Kestrom::STextureAnimFrame;

namespace {

TextureRecord g_Sheet{1, 0, TEXTURE_KIND_PIXELS, nullptr, nullptr};

std::unique_ptr<CTextureAnimation> Sheet() {
  // The arguments are the frame count, the texture, the rows and the columns; the caller owns the
  // result, which the unique_ptr deletes.
  return std::unique_ptr<CTextureAnimation>(CTextureAnimation::Create(8, &g_Sheet, 2, 4));
}

// Collects u and v of each corner in corner order, giving 2 * kCornerCount floats.
std::vector<float> Corners(const CSpriteData& sprite) {
  std::vector<float> corners;
  for (int c = 0; c < CSpriteData::kCornerCount; ++c)
    corners.insert(corners.end(), {sprite.GetUV(c).u, sprite.GetUV(c).v});
  return corners;
}

}  // namespace

// Frame f sits in column f % 4 and row f / 4. Its left edge is column/4, and its top edge is 1 -
// row/2 because v runs upwards. Frame 3 is column 3, row 0: u 0.75..1, v 1..0.5.
TEST(TextureAnimation, ASheetRunsLeftToRightThenTopToBottom) {
  const std::unique_ptr<CTextureAnimation> animation = Sheet();
  EXPECT_EQ(animation->GetKind(), CTextureAnimation::kSheet);
  const struct {
    int frame;
    float left, top, right, bottom;
  } kCases[] = {{0, 0.0f, 1.0f, 0.25f, 0.5f},
                {3, 0.75f, 1.0f, 1.0f, 0.5f},
                {5, 0.25f, 0.5f, 0.5f, 0.0f},
                {7, 0.75f, 0.5f, 1.0f, 0.0f}};
  for (const auto& c : kCases) {
    const STextureAnimFrame& frame = animation->GetFrame(c.frame);
    EXPECT_EQ(frame.texture, &g_Sheet);
    EXPECT_FLOAT_EQ(frame.left, c.left) << c.frame;
    EXPECT_FLOAT_EQ(frame.top, c.top) << c.frame;
    EXPECT_FLOAT_EQ(frame.right, c.right) << c.frame;
    EXPECT_FLOAT_EQ(frame.bottom, c.bottom) << c.frame;
  }
}

TEST(TextureAnimation, TheSpriteGetsTheCurrentFramesTextureAndCorners) {
  const std::unique_ptr<CTextureAnimation> animation = Sheet();
  CSpriteData sprite;
  EXPECT_EQ(sprite.GetTexture(), nullptr);
  // A fresh sprite has no texture and corners (0,0), (1,0), (1,1), (0,1), so the corners go
  // bottom-left, bottom-right, top-right, top-left.
  EXPECT_EQ(Corners(sprite), (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}));
  animation->SetProgress(0.7f);  // 8 x 0.7 = 5.6: frame 5
  animation->FillSpriteFrame(sprite);
  EXPECT_EQ(sprite.GetTexture(), &g_Sheet);
  // The corners become (left,bottom), (right,bottom), (right,top), (left,top) of frame 5.
  EXPECT_EQ(Corners(sprite), (std::vector<float>{0.25f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.25f, 0.5f}));
}

TEST(TextureAnimation, ProgressOutsideAPassStillNamesAFrame) {
  const std::unique_ptr<CTextureAnimation> animation = Sheet();
  const struct {
    float progress;
    int frame;
  } kCases[] = {{0.0f, 0}, {0.99f, 7}, {1.0f, 7}, {7.5f, 7}, {-0.5f, 0}, {NAN, 0}, {INFINITY, 7}};
  for (const auto& c : kCases) {
    animation->SetProgress(c.progress);
    EXPECT_EQ(animation->GetCurrentFrameIndex(), c.frame) << c.progress;
  }
}

// Init gives five frames and a duration of one second, so 5 frames per second. Speed is
// 1/duration, and frames per second is the frame count times the speed.
TEST(TextureAnimation, DurationSpeedAndFramesPerSecondStayTied) {
  CTextureAnimation animation;
  animation.Init(CTextureAnimation::kFiles, 5);
  EXPECT_FLOAT_EQ(animation.GetFramesPerSecond(), 5.0f);
  animation.SetDuration(0.5f);
  EXPECT_FLOAT_EQ(animation.GetSpeed(), 2.0f);
  EXPECT_FLOAT_EQ(animation.GetFramesPerSecond(), 10.0f);
  animation.SetSpeed(4.0f);
  EXPECT_FLOAT_EQ(animation.GetDuration(), 0.25f);
  EXPECT_FLOAT_EQ(animation.GetFramesPerSecond(), 20.0f);
}

TEST(TextureAnimation, UpdateWrapsALoopAndStopsAnotherAtTheEndOfItsPass) {
  const struct {
    bool loop;
    float start, dt;
    float progress;
    bool playing;
  } kCases[] = {
      {true, 0.9f, 0.3f, 0.2f, true},
      {true, 0.9f, 2.5f, 0.4f, true},  // more than a whole pass in one step
      {false, 0.9f, 0.3f, 0.0f, false},
      {false, 0.2f, 0.3f, 0.5f, true},
  };
  for (const auto& c : kCases) {
    const std::unique_ptr<CTextureAnimation> animation = Sheet();
    animation->SetLoop(c.loop);
    animation->Play();
    animation->SetProgress(c.start);
    animation->Update(c.dt);
    EXPECT_NEAR(animation->GetProgress(), c.progress, 1e-5) << c.loop << " " << c.dt;
    EXPECT_EQ(animation->IsPlaying(), c.playing) << c.loop << " " << c.dt;
  }
}

// Update does nothing while stopped, and Play on a playing animation keeps its progress. Restart
// rewinds to 0 and plays only when AutoPlay is set, and Stop rewinds to 0 as well.
TEST(TextureAnimation, PlayKeepsTheProgressOfAPlayingAnimationAndRestartRewinds) {
  const std::unique_ptr<CTextureAnimation> animation = Sheet();
  animation->Update(0.3f);
  EXPECT_EQ(animation->GetProgress(), 0.0f);  // stopped: nothing moves
  animation->Play();
  animation->Update(0.3f);
  animation->Play();
  EXPECT_FLOAT_EQ(animation->GetProgress(), 0.3f);
  animation->Restart();
  EXPECT_EQ(animation->GetProgress(), 0.0f);
  EXPECT_FALSE(animation->IsPlaying());
  animation->SetAutoPlay(true);
  animation->Restart();
  EXPECT_TRUE(animation->IsPlaying());
  animation->Update(0.25f);
  animation->Stop();
  EXPECT_EQ(animation->GetProgress(), 0.0f);
  EXPECT_FALSE(animation->IsPlaying());
}
