#pragma once

#include <memory>

#include "Framework/App/ksModule.h"

class CViewCamera;

namespace Kestrom {

class CSceneManager;
class CSystemInfoNode;

// Gives the camera the screen's aspect (width / height, explicit), and the engine the
// widescreen flag of an aspect of 1.45 and more. Without a height the camera keeps its
// projection and the flag stays as it was.
void FitCameraToScreen(CViewCamera& camera, int width, int height);

// Draws the program: owns the scene manager and the camera, fitted to the window's client
// area (in a window) or the desktop (in full screen), and current from the module's creation
// on; updates the running particle effects once a frame. While it runs, its scene layer
// "System" holds the hidden system message node. Runs while a state wants it. Main thread
// only.
class CRenderModule : public IModule {
 public:
  CRenderModule();
  ~CRenderModule() override;

  // The particle effects advance by the frame timer's step.
  void Update() override;

  // After a switch between window and full screen.
  void FitCamera();
  CViewCamera* GetCamera() const { return m_pCamera.get(); }
  CSceneManager* GetSceneManager() const { return m_pSceneManager.get(); }
  // Null while the module is stopped.
  CSystemInfoNode* GetSystemInfoNode() const { return m_pSystemInfoNode; }

 protected:
  // The "System" font draws the system message; the layer "System" stays current.
  void OnStart() override;
  // The module's camera is current again, so that there always is one.
  void OnStop() override;

 private:
  std::unique_ptr<CSceneManager> m_pSceneManager;
  std::unique_ptr<CViewCamera> m_pCamera;
  CSystemInfoNode* m_pSystemInfoNode = nullptr;  // owned by the scene manager
};

extern CRenderModule* g_pRenderModule;

// The render module's scene manager; null without a render module.
CSceneManager* GetSceneManager();

}  // namespace Kestrom
