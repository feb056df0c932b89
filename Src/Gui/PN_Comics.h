#pragma once

#include <cstdint>
#include <memory>

#include "Framework/App/ksEventHandler.h"
#include "Src/Gui/PN_Screens.h"

class CCameraSpline;
class CViewCamera;
struct TextureRecord;

namespace Kestrom {
class CAnimatedNode;
class CQuickNode;
class CSceneManager;
}  // namespace Kestrom

namespace Pannato {

class CGenericMenu;

// Plays a comic: an animated model scene seen through a camera of its own gliding along a
// camera flight, under a frame layout whose panels ("root/1".."root/9") show one after
// another, each for a fixed time or until the player skips it, with a "Skip" button that
// ends the comic. Comic n takes its resources by name from the current resource group:
// "ComicsModel_n", "ComicsCharReplaceable_n" (the texture the model's cook is drawn with,
// redirected to the played profile's cook "Comics_n_Char_1".."4"), "ComicsAnim_n",
// "ComicsCam_n" and "ComicsLayout_n", under the GUI document "Comics". Its scene node goes
// before the scene layer holding the group "Comics". Main thread only, while the context
// exists.
class CComics : public IComics, public Kestrom::IEventHandler {
 public:
  static constexpr float kPanelSeconds = 12.0f;
  static constexpr int32_t kMaxPanel = 9;

  // Registers with the context's event manager; no comic yet, panel 1 next.
  CComics();
  // Unloads, takes its node out of the scene and unregisters.
  ~CComics() override;
  CComics(const CComics&) = delete;
  CComics& operator=(const CComics&) = delete;

  // "Skip" ends the comic at once.
  int HandleEvent(const Kestrom::SEvent& event) override;
  bool AcceptsType(int32_t type) override;

  // The node that draws the comic, in the render module's scene, group "Comics".
  void CreateNode() override;
  // Comic n ready to show from its first panel (a comic loaded before goes first).
  void Load(int32_t comic) override;
  // Without the comic's redirect, model, camera and frame; its cook texture released.
  void Unload() override;
  // From the first panel, shown.
  void Play() override;
  // Playing or not: the frame and the node shown with it.
  void Show(bool on);
  // Back to the first panel, the animation and the flight at their starts, the node hidden.
  void Start() override;
  // Skips, panels, the animation and the flight, while playing.
  void Update(float step) override;
  // Space, Escape or a click this frame skips to the next panel.
  void PollSkip() override;
  // The scene through the comic's camera, while playing; the current camera stays.
  void Render();
  // The texture of cook 0..3 instead of the replaceable one; anything else keeps it drawn.
  void ApplyCharacterTexture(int32_t character) override;

  bool IsActive() const { return m_bActive; }
  bool IsPlaying() const override { return m_bActive; }
  int32_t GetPanel() const { return m_nPanel; }
  float GetPhase() const { return m_fPhase; }
  float GetFrameTime() const { return m_fFrameTime; }
  CViewCamera* GetCamera() const { return m_pCamera.get(); }
  CGenericMenu* GetFrame() const { return m_pFrame.get(); }
  Kestrom::CAnimatedNode* GetModelNode() const { return m_pModelNode.get(); }
  Kestrom::CQuickNode* GetNode() const { return m_pNode; }
  TextureRecord* GetReplaceableTexture() const { return m_pReplaceable; }

 private:
  // The next panel alone among "root/0".."root/9"; false, with panel 1 next, when the
  // layout has no such panel.
  bool ShowFrame();
  void End();
  void MakeCamera();
  void LoadFrame(int32_t comic);

  float m_fFrameTime = 0.0f;
  float m_fPhase = 0.0f;
  bool m_bActive = false;
  bool m_bSkipRequested = false;
  bool m_bWrapped = false;
  int32_t m_nComic = -1;
  int32_t m_nPanel = 1;
  int32_t m_nSkipId = -1;
  std::unique_ptr<CViewCamera> m_pCamera;
  const CCameraSpline* m_pSpline = nullptr;
  Kestrom::CQuickNode* m_pNode = nullptr;  // the scene's
  Kestrom::CSceneManager* m_pScene = nullptr;
  std::unique_ptr<Kestrom::CAnimatedNode> m_pModelNode;
  TextureRecord* m_pReplaceable = nullptr;
  std::unique_ptr<CGenericMenu> m_pFrame;
};

}  // namespace Pannato
