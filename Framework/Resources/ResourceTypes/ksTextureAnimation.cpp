/*
 * Builds and plays frame sequences for sprites. Create sizes the frame array through Init and then
 * fills each frame with one cell of a sheet texture. Update moves a progress value from 0 to 1 at
 * speed passes per second, and FillSpriteFrame turns that progress into a frame and writes the
 * frame's texture and UV corners into a sprite. Init must run before SetFrame or BuildSheetFrames,
 * because it sizes the array they index.
 */
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"

#include <algorithm>
#include <cmath>

#include "Framework/Scene/ksSpriteData.h"

namespace Kestrom {

CTextureAnimation* CTextureAnimation::Create(int32_t frameCount, TextureRecord* texture, int32_t rows,
                                             int32_t columns) {
  CTextureAnimation* animation = new CTextureAnimation;
  animation->Init(kSheet, frameCount);
  animation->BuildSheetFrames(texture, rows, columns);
  return animation;
}

void CTextureAnimation::Init(int32_t kind, int32_t frameCount) {
  m_nKind = kind;
  m_nFrameCount = std::max(frameCount, 0);
  // Each frame starts with no texture and the full 0..1 rectangle until SetFrame replaces it.
  m_Frames.assign(size_t(m_nFrameCount), STextureAnimFrame{nullptr, 0.0f, 0.0f, 1.0f, 1.0f});
  // Duration and frames per second come from the current speed. For example, speed 1 with 8 frames
  // gives 1 second and 8 frames per second.
  m_fDuration = 1.0f / m_fSpeed;
  m_fFramesPerSecond = float(m_nFrameCount) * m_fSpeed;
}

void CTextureAnimation::BuildSheetFrames(TextureRecord* texture, int32_t rows, int32_t columns) {
  const auto clamp = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
  for (int32_t i = 0; i < m_nFrameCount; ++i) {
    // Cells run left to right, then down. With 4 columns and 2 rows, frame 5 is column 1, row 1,
    // so u runs 0.25..0.5 and v runs from 0.5 down to 0.
    const float column = float(i % columns), row = float(i / columns);
    // Clamping keeps frames past rows x columns on the texture. Row 2 of 2 gives v 0 and -0.5,
    // which clamp to 0, so the rectangle has no height.
    SetFrame(i, texture, clamp(column / float(columns)), clamp(1.0f - row / float(rows)),
             clamp((column + 1) / float(columns)), clamp(1.0f - (row + 1) / float(rows)));
  }
}

void CTextureAnimation::SetFrame(int32_t index, TextureRecord* texture, float leftU, float topV, float rightU,
                                 float bottomV) {
  m_Frames[size_t(index)] = STextureAnimFrame{texture, leftU, topV, rightU, bottomV};
}

// Progress at or past the end of a pass, or not a number, still names a frame.
int32_t CTextureAnimation::GetCurrentFrameIndex() const {
  // With 8 frames, progress 0.99 gives 7.92 and so frame 7. Progress 1 gives 8, which is held to
  // the last frame, 7.
  const float position = float(m_nFrameCount) * m_fProgress;
  if (!(position >= 0.0f)) return 0;
  if (position >= float(m_nFrameCount)) return std::max(m_nFrameCount - 1, 0);
  return int32_t(position);
}

void CTextureAnimation::FillSpriteFrame(CSpriteData& sprite) const {
  if (m_Frames.empty()) return;
  const STextureAnimFrame& frame = m_Frames[size_t(GetCurrentFrameIndex())];
  sprite.SetTexture(frame.texture);
  sprite.SetUV(0, {frame.left, frame.bottom});
  sprite.SetUV(1, {frame.right, frame.bottom});
  sprite.SetUV(2, {frame.right, frame.top});
  sprite.SetUV(3, {frame.left, frame.top});
}

void CTextureAnimation::Play() {
  if (m_bPlaying) return;
  m_bPlaying = true;
  m_fProgress = 0.0f;
}

void CTextureAnimation::Stop() {
  m_bPlaying = false;
  m_fProgress = 0.0f;
}

void CTextureAnimation::Restart() {
  m_fProgress = 0.0f;
  // With auto play off, this leaves the animation stopped at its first frame.
  m_bPlaying = m_bAutoPlay;
}

void CTextureAnimation::Update(float dt) {
  if (!m_bPlaying) return;
  // Progress counts passes, so speed 0.5 and dt 0.5 add 0.25 of a pass.
  m_fProgress += m_fSpeed * dt;
  if (m_fProgress < 1.0f) return;
  if (m_bLoop) {
    // Only the fractional part is kept. 1.3 becomes 0.3, and a dt long enough to skip several
    // passes still lands within 0..1.
    m_fProgress = std::fmod(m_fProgress, 1.0f);
  } else {
    // Stop also rewinds, so a finished one-shot animation shows its first frame again, not its
    // last.
    Stop();
  }
}

void CTextureAnimation::SetDuration(float duration) {
  m_fDuration = duration;
  // For example, 8 frames over 2 seconds gives 4 frames per second and speed 0.5.
  m_fFramesPerSecond = float(m_nFrameCount) / duration;
  m_fSpeed = 1.0f / duration;
}

void CTextureAnimation::SetSpeed(float speed) {
  m_fSpeed = speed;
  m_fDuration = 1.0f / speed;
  m_fFramesPerSecond = speed * float(m_nFrameCount);
}

}  // namespace Kestrom
