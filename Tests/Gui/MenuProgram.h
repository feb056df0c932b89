#pragma once

// The real program over the demo content beside the test build, driven by pushed SDL events
// at the pixels where the menu's layout objects lie.

#include <vector>

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksLoading.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Gui/PN_Screens.h"
#include "Support/ScriptedInput.h"

namespace {

const Kestrom::SContentRoots kLooseRoots = {"../Content", "../Content", Kestrom::SContentRoots::kModeGiven};
// Frames for the start-up script's logo and the menu's loading.
const int kStartFrames = 400;

struct SPlace {
  float x, y;
};

// Where a point of the menu's layouts is drawn, under the menu's camera.
inline SPlace OnScreen(float x, float y) {
  CViewCamera* camera = GetCurrentCamera();
  camera->LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
  camera->SetNearFar(0.01f, 1000.0f);
  camera->Apply();
  Vector4 screen = {};
  ProjectToScreen(Vector3{x, y, 0, 0}, &screen);
  return {screen.x, screen.y};
}

inline void Append(std::vector<SInputStep>& steps, const std::vector<SInputStep>& more) { steps.insert(steps.end(), more.begin(), more.end()); }

inline void Wait(std::vector<SInputStep>& steps, int frames) {
  for (int i = 0; i < frames; ++i) steps.push_back(WaitStep());
}

inline void Click(std::vector<SInputStep>& steps, SPlace place) {
  Append(steps, ClickAt(place.x, place.y));
  Wait(steps, 5);
}

// Held for a frame, as a hand does: the key tables see it down in the frame after the pump.
inline void Type(std::vector<SInputStep>& steps, SDL_Scancode key) {
  steps.push_back(KeyStep(key, true));
  steps.push_back(WaitStep());
  steps.push_back(KeyStep(key, false));
  Wait(steps, 2);
}

inline void SkipComic(std::vector<SInputStep>& steps) {
  for (int panel = 0; panel < 3; ++panel) Type(steps, SDL_SCANCODE_SPACE);
  Wait(steps, 5);
}

// The program's application over the demo content, set up and past its start-up script.
struct CMenuProgram {
  explicit CMenuProgram(const Kestrom::SContentRoots& roots = kLooseRoots,
                        Pannato::IScreenFactory& screens = Pannato::GetProgramScreens())
      : m_Application(roots, m_Factory), m_States(SetUpGame(m_Application, &m_Loading, screens)) {
    m_Application.Init();
  }
  Kestrom::CFrameworkFactory m_Factory;
  Kestrom::CLoading<Pannato::CLoadingScreen> m_Loading;
  Kestrom::CApplication m_Application;
  SGameStates m_States;
};

}  // namespace
