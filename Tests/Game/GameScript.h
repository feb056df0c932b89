#pragma once

// Playing the real "Game" state (GameKit.h) through pushed SDL events: a script of steps run
// frame by frame, the places on the virtual screen where the game's world and its interface
// layouts are drawn (both lie on z = 0 under the game's camera), and frames drawn as the
// program draws them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Framework/App/ksRenderModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Support/PixelColours.h"
#include "Support/RenderEngine.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Game/GameKit.h"

struct SPlace {
  float x, y;
};

// Where a point of the game's world is drawn on the virtual screen.
inline SPlace OnScreen(float x, float y, float z = 0.0f) {
  Vector4 screen = {};
  EXPECT_TRUE(ProjectToScreen(Vector3{x, y, z, 0}, &screen));
  return {screen.x, screen.y};
}

// The pixel a frame of the game shows at the world point (x, y, 0).
inline uint32_t GamePixelAt(float x, float y) {
  const SPlace place = OnScreen(x, y);
  return DrawProgramFrame().At2D(place.x, place.y);
}

// A script of steps, each run in a frame of its own once the one before it has answered
// true; a step that answers false is tried again in the next frame, up to a limit.
class CScript {
 public:
  using Action = std::function<bool(CGameRun&)>;
  CScript& Then(Action action) {
    m_aSteps.push_back(std::move(action));
    return *this;
  }
  // Whether to go on.
  bool operator()(CGameRun& run) {
    if (m_nNext >= m_aSteps.size()) return false;
    if (m_aSteps[m_nNext](run)) {
      ++m_nNext;
      m_nTries = 0;
    } else if (++m_nTries > 600) {
      ADD_FAILURE() << "step " << m_nNext << " never came true";
      return false;
    }
    return true;
  }
  size_t Done() const { return m_nNext; }
  size_t Count() const { return m_aSteps.size(); }

 private:
  std::vector<Action> m_aSteps;
  size_t m_nNext = 0;
  int m_nTries = 0;
};

inline CScript::Action Wait(int frames) {
  auto left = std::make_shared<int>(frames);
  return [left](CGameRun&) { return (*left)-- <= 0; };
}

inline CScript::Action PressKey(SDL_Scancode key) {
  auto down = std::make_shared<bool>(false);
  return [down, key](CGameRun&) {
    PushKey(key, !*down);
    return std::exchange(*down, true);
  };
}

// A pushed click where the screen's item is drawn; the screen is read when the step runs.
inline CScript::Action ClickItem(Pannato::CGenericMenu* const& menu, const char* item) {
  return [&menu, item](CGameRun& run) {
    const Kestrom::SLayoutObject& object = *menu->GetScreen()->FindItem(item)->m_pObject;
    const SPlace place = OnScreen(object.m_fX, object.m_fY);
    run.PushClick(place.x, place.y);
    return true;
  };
}

// The pixel a frame shows at the screen's layout object, moved by those shares of its size.
inline uint32_t ObjectPixel(const Pannato::CGenericMenu& menu, const char* name, float dx, float dy) {
  const Kestrom::SLayoutObject& object = *menu.GetScreen()->GetLayoutData()->Find(name);
  return GamePixelAt(object.m_fX + dx * object.m_fWidth, object.m_fY + dy * object.m_fHeight);
}
