#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"

struct TextureRecord;

namespace Kestrom {

class CSpriteData;

// One frame: a texture and the rectangle of it to show (v grows upwards, so top is the
// larger v).
struct STextureAnimFrame {
  TextureRecord* texture;
  float left;
  float top;
  float right;
  float bottom;
};

// An animated sequence of texture frames: the frames of one sheet texture, or one texture
// per frame. It plays passes of its duration, its progress running from 0 to 1 through a
// pass; the current frame is the one at progress x frame count, kept within the frames.
// Every setter keeps duration = 1 / speed and frames per second = frame count x speed.
// It starts stopped; it borrows its textures.
class CTextureAnimation : public CMemWatch {
 public:
  enum EKind : int32_t { kNone = -1, kSheet = 0, kFiles = 1 };

  // A sheet animation: frames left to right, then top to bottom, over rows x columns
  // cells of the texture (both at least 1).
  static CTextureAnimation* Create(int32_t frameCount, TextureRecord* texture, int32_t rows, int32_t columns);

  // frameCount frames without texture, each showing the whole texture.
  void Init(int32_t kind, int32_t frameCount);
  void BuildSheetFrames(TextureRecord* texture, int32_t rows, int32_t columns);
  void SetFrame(int32_t index, TextureRecord* texture, float leftU, float topV, float rightU, float bottomV);
  // The current frame's texture and corners (left, bottom), (right, bottom), (right, top),
  // (left, top) into the sprite; nothing without frames.
  void FillSpriteFrame(CSpriteData& sprite) const;

  // Starts from the beginning unless it is playing already.
  void Play();
  void Stop();
  bool IsPlaying() const { return m_bPlaying; }
  // Back to the beginning, playing when it plays by itself.
  virtual void Restart();
  // Advances a playing animation by dt seconds: a looping one wraps its progress into
  // 0..1, another one stops at the end of its pass and rewinds.
  virtual void Update(float dt);

  void SetProgress(float progress) { m_fProgress = progress; }
  void SetLoop(bool loop) { m_bLoop = loop; }
  void SetAutoPlay(bool autoPlay) { m_bAutoPlay = autoPlay; }
  void SetDuration(float duration);
  void SetSpeed(float speed);

  int32_t GetKind() const { return m_nKind; }
  int32_t GetFrameCount() const { return m_nFrameCount; }
  const STextureAnimFrame& GetFrame(int32_t index) const { return m_Frames[size_t(index)]; }
  int32_t GetCurrentFrameIndex() const;
  float GetDuration() const { return m_fDuration; }
  float GetFramesPerSecond() const { return m_fFramesPerSecond; }
  float GetSpeed() const { return m_fSpeed; }
  float GetProgress() const { return m_fProgress; }
  bool GetLoop() const { return m_bLoop; }
  bool GetAutoPlay() const { return m_bAutoPlay; }

 private:
  int32_t m_nKind = kNone;
  int32_t m_nFrameCount = 0;
  float m_fDuration = 1.0f;
  float m_fFramesPerSecond = 30.0f;
  float m_fSpeed = 1.0f;
  bool m_bLoop = false;
  float m_fProgress = 0.0f;
  std::vector<STextureAnimFrame> m_Frames;
  bool m_bPlaying = false;
  bool m_bAutoPlay = false;
};

}  // namespace Kestrom
