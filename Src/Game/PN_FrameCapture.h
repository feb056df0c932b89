#pragma once

#include "Fulcra/Core/CMemWatch.h"

struct TextureRecord;

namespace Kestrom {
class CQuickNode;
class CSceneManager;
}  // namespace Kestrom

namespace Pannato {

// The frozen picture behind the end-of-day screens: once started, the screen frame of the
// next frame is copied as it stands at the capture's scene group into a render target, which
// is then drawn over the whole frame in every frame, swaying a little, until it is stopped. Its two nodes
// belong to the scene. Main thread only.
class CFrameCapture : public CMemWatch {
 public:
  // The capture node and the "framebuffer capture" node in the group, both hidden; the
  // target may be null (nothing is copied nor drawn).
  void Create(Kestrom::CSceneManager& scene, const char* group, TextureRecord* target);
  void Start();
  void Stop();
  // Seconds of the game's running time: the sway follows them.
  void SetTime(float time) { m_fTime = time; }
  bool IsShowing() const;

 private:
  void CaptureFrame();
  void DrawCapture();

  Kestrom::CQuickNode* m_pCaptureNode = nullptr;
  Kestrom::CQuickNode* m_pDrawNode = nullptr;
  TextureRecord* m_pTarget = nullptr;
  float m_fTime = 0.0f;
};

}  // namespace Pannato
