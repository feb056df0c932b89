#pragma once

#include <memory>

#include "Framework/App/ksModule.h"

class CViewCamera;

namespace Kestrom {

// Gives the camera the screen's aspect (width / height, explicit), and the engine the
// widescreen flag of an aspect of 1.45 and more. Without a height the camera keeps its
// projection and the flag stays as it was.
void FitCameraToScreen(CViewCamera& camera, int width, int height);

// Draws the program: owns the camera, fitted to the window's client area (in a window) or
// the desktop (in full screen), and current from the module's creation on; updates the
// running particle effects once a frame. Runs while a state wants it. Main thread only.
class CRenderModule : public IModule {
 public:
  CRenderModule();
  ~CRenderModule() override;

  // The particle effects advance by the frame timer's step.
  void Update() override;

  // After a switch between window and full screen.
  void FitCamera();
  CViewCamera* GetCamera() const { return m_pCamera.get(); }

 protected:
  void OnStart() override;
  // The module's camera is current again, so that there always is one.
  void OnStop() override;

 private:
  std::unique_ptr<CViewCamera> m_pCamera;
};

extern CRenderModule* g_pRenderModule;

}  // namespace Kestrom
