#pragma once

#include <cstdint>

#include "Framework/Scene/ksSceneNode.h"

class CAnimator;
struct TextureRecord;

namespace Kestrom {
class CAnimatedNode;
}

namespace Pannato {

// The banner that swings into view at the start and the end of a working day, showing
// "open" or "closed" in the player's language, and swings out again: the model "OpeningSign"
// on two tracks, "BannerIn" and "BannerOut", its replaceable texture standing for the open or
// the closed picture.
// It runs hidden, banner in (phase 0), banner out (phase 1), hidden. Main thread only.
class COpeningSign : public Kestrom::ISceneNode {
 public:
  enum EPhase : int32_t { kNoPhase = -1, kBannerIn = 0, kBannerOut = 1 };
  static constexpr int32_t kOpenSound = 47;

  COpeningSign();
  // Clears the texture's redirect before anything it points at can go.
  ~COpeningSign() override;

  // The animations, the model, the replaceable texture and both pictures (resident); a
  // missing resource is fatal. The model stands twice its size, laid up to face the camera.
  void Create();
  // Phase banner in, both tracks stopped at their start: a stopped track adds nothing to the
  // pose.
  void Reset() override;
  using ISceneNode::Show;
  // Shows the sign with the closed or the open picture and swings it in; the open one plays
  // "sound_go".
  void Show(bool closed);
  // Banner in from its start, the banner out stopped at its start.
  void StartBannerIn();
  // Banner out from its start, the banner in stopped where it is.
  void StartBannerOut();
  // While shown: the banner in goes on to the banner out, whose end hides the sign.
  void Update();
  // Held (the game paused), the sign stands where it is though the clock its tracks play by
  // runs on; let go, it swings on from there.
  void Hold(bool held) { m_bHeld = held; }
  // The mean of both tracks' played fractions.
  float GetProgress() const;
  // 0..0.5 covers the banner in, 0.5..1 the banner out: the current phase's track there.
  void SetProgress(float progress);
  void Render() override;

  int32_t GetPhase() const { return m_nPhase; }
  int32_t GetClosed() const { return m_nClosed; }
  Kestrom::CAnimatedNode* GetModelNode() const { return m_pNode; }
  TextureRecord* GetReplaceableTexture() const { return m_pReplaceable; }

 private:
  void Rewind(int32_t track);

  CAnimator* m_pBannerIn = nullptr;
  CAnimator* m_pBannerOut = nullptr;
  TextureRecord* m_pReplaceable = nullptr;
  TextureRecord* m_pOpen = nullptr;
  TextureRecord* m_pClosed = nullptr;
  Kestrom::CAnimatedNode* m_pNode = nullptr;
  int32_t m_nPhase = kNoPhase;
  int32_t m_nClosed = -1;
  bool m_bHeld = false;
};

}  // namespace Pannato
