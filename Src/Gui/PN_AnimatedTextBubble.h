#pragma once

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {
class CSceneManager;
}

namespace Pannato {

class CTextBubble;

// An announcement: one bubble that slides down from above the screen, stays, and slides
// back up within its duration, then ends. Main thread only.
class CAnimatedTextBubble : public CMemWatch {
 public:
  static constexpr float kDuration = 2.0f;

  // Makes and creates its bubble "achievement bubble" (text size 25, wrap width 400) and
  // gives it to the scene's group "HUD", which owns it from then on.
  void Init(Kestrom::CSceneManager& scene);
  void SetText(const char* text);
  // Its own and its bubble's. Activated, it starts from the beginning, its bubble at once
  // where the slide begins (above the screen).
  void SetActive(bool active);
  bool IsActive() const { return m_bActive; }
  // time / duration.
  float GetProgress() const { return m_fTime / m_fDuration; }
  // Seconds from sliding in to sliding out again.
  void SetDuration(float seconds) { m_fDuration = seconds; }
  float GetDuration() const { return m_fDuration; }
  void SetProgress(float fraction) { m_fTime = m_fDuration * fraction; }
  void Update(float step);

  CTextBubble* GetBubble() const { return m_pBubble; }

 private:
  // The bubble where the slide has it at the announcement's time.
  void PlaceBubble();

  CTextBubble* m_pBubble = nullptr;
  bool m_bActive = false;
  float m_fTime = 0.0f;
  float m_fDuration = kDuration;
};

}  // namespace Pannato
