#pragma once

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Render/ScreenFrame.h"

struct TextureRecord;

namespace Kestrom {
class CQuickNode;
class CSceneManager;
}  // namespace Kestrom

namespace Pannato {

// The frozen picture behind the end-of-day screens: once started, what the next frame has
// drawn when it reaches the capture's scene group is copied into a render target (the frame,
// or as far beyond it as the group draws), which is then drawn back over the same place in
// every frame until it is stopped, so that the room stays exactly where it was. Its two nodes
// belong to the scene. Main thread only.
class CFrameCapture : public CMemWatch {
 public:
  // The capture node and the "framebuffer capture" node in the group, both hidden; the
  // target may be null (nothing is copied nor drawn).
  void Create(Kestrom::CSceneManager& scene, const char* group, TextureRecord* target);
  void Start();
  void Stop();
  bool IsShowing() const;

 private:
  void CaptureFrame();
  void DrawCapture();

  Kestrom::CQuickNode* m_pCaptureNode = nullptr;
  Kestrom::CQuickNode* m_pDrawNode = nullptr;
  TextureRecord* m_pTarget = nullptr;
  SScreenRect m_Place = kWholeVirtualScreen;
};

}  // namespace Pannato
