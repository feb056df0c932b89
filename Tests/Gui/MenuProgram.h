#pragma once

// The real program over the demo content beside the test build, driven by pushed SDL events
// at the pixels where the menu's layout objects lie.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksLoadScreen.h"
#include "Framework/App/ksLoading.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Fulcra/Program/EngineClock.h"
#include "Src/Gui/PN_Screens.h"
#include "Support/EngineFixture.h"
#include "Support/Game/KitchenPlayer.h"
#include "Support/RenderEngine.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScriptedInput.h"
#include "Support/SteppedClock.h"
#include "Support/SdlEvents.h"
#include "Support/TempFolder.h"
#include "Tests/Framework/Scene/SceneFrame.h"

namespace {

const Kestrom::SContentRoots kLooseRoots = {"../Content", "../Content", Kestrom::SContentRoots::kModeGiven};
// Frames for the menu's first screen to come in once the menu is entered.
const int kFirstScreenFrames = 20;
// Frames, at the kit's pass, a little over the quarter of a second in which an opened screen
// has come in.
const int kScreenInFrames = 3;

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

// A colour as the back buffer holds it, without alpha.
inline uint32_t Rgb(const uint8_t (&rgb)[3]) { return uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]; }

// The pixel of the frame at a point of the layout's object, given in parts of its size from
// its centre.
inline uint32_t PixelIn(const CBackBufferPixels& frame, const Kestrom::CLayout2D& layout, const char* object,
                        float across, float up) {
  const Kestrom::SLayoutObject* found = layout.Find(object);
  EXPECT_NE(found, nullptr) << object;
  if (!found) return 0;
  const SPlace place = OnScreen(found->m_fX + across * found->m_fWidth, found->m_fY + up * found->m_fHeight);
  return frame.At2D(place.x, place.y);
}

inline void Append(std::vector<SInputStep>& steps, const std::vector<SInputStep>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
}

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

// A key that types a letter, as a keyboard sends it: the key going down, then its text (which
// the Russian name input takes), then the key coming up.
inline void TypeLetter(std::vector<SInputStep>& steps, SDL_Scancode key, const char* text) {
  steps.push_back(KeyStep(key, true));
  steps.push_back(CheckStep([text] { PushText(text); }));
  steps.push_back(KeyStep(key, false));
  Wait(steps, 2);
}

// The program's frames while the steps last; the quit that ends them is taken back, so that
// the program can run on. Whether the run went on to the script's end.
inline bool RunProgramFrames(Kestrom::CApplication& application, std::vector<SInputStep> steps) {
  CScriptedInput input(std::move(steps));
  application.Run();
  TestSupport::TakeBackQuit();
  return input.HasEnded();
}

// The start-up, until it has entered the menu (the menu makes the game's context), then
// frames for the menu's first screen to come in.
inline void WaitForTheMenu(std::vector<SInputStep>& steps) {
  steps.push_back(UntilStep([] { return Pannato::CContext::Get() && !Kestrom::GetLoadScreen(); }));
  Wait(steps, kFirstScreenFrames);
}

inline void SkipComic(std::vector<SInputStep>& steps) {
  for (int panel = 0; panel < 3; ++panel) Type(steps, SDL_SCANCODE_SPACE);
  Wait(steps, 5);
}

// Where a point of a layout is drawn under the current camera as it stands: the menu's, or
// the game's, whose screens lie in the plane z = 0 of the kitchen's camera.
inline SPlace Projected(float x, float y) {
  GetCurrentCamera()->Apply();
  Vector4 screen = {};
  EXPECT_TRUE(ProjectToScreen(Vector3{x, y, 0, 0}, &screen));
  return {screen.x, screen.y};
}

// An object of a layout the current resources hold; null, with a failure, when there is none.
inline Kestrom::SLayoutObject* FindLoadedObject(const char* layout, const char* object) {
  Kestrom::CResourceLayout2D* resource = Kestrom::GetLayout2DResource(Kestrom::CResourceManager::Get(), layout);
  Kestrom::SLayoutObject* found = resource && resource->GetLayout() ? resource->GetLayout()->Find(object) : nullptr;
  if (!found) ADD_FAILURE() << "no object " << object << " in layout " << layout;
  return found;
}

// A click on a layout object, at the place it has when the click's turn comes, and frames
// for what it opens to come in.
inline void ClickObject(std::vector<SInputStep>& steps, const char* layout, const char* object, int framesAfter = 5) {
  steps.push_back(CheckStep([layout, object] {
    if (const Kestrom::SLayoutObject* found = FindLoadedObject(layout, object)) {
      const SPlace place = Projected(found->m_fX, found->m_fY);
      DeliverInputStep(MoveStep(place.x, place.y));
    }
  }));
  steps.push_back(ButtonStep(true));
  steps.push_back(ButtonStep(false));
  Wait(steps, framesAfter);
}

// The share of the frames' pixels, on a grid of 16, that differ.
inline float ChangedShare(const CBackBufferPixels& a, const CBackBufferPixels& b, int width, int height) {
  int changed = 0, all = 0;
  for (int y = 8; y < height; y += 16) {
    for (int x = 8; x < width; x += 16, ++all) changed += a.At(x, y) != b.At(x, y);
  }
  return float(changed) / float(all);
}

// Bright pixels within the middle of a button, where only its caption can put them.
inline int CaptionPixels(const CBackBufferPixels& frame, const char* layout, const char* object) {
  const Kestrom::SLayoutObject* button = FindLoadedObject(layout, object);
  if (!button) return 0;
  const SPlace low = Projected(button->m_fX - button->m_fWidth / 4, button->m_fY - button->m_fHeight / 3);
  const SPlace high = Projected(button->m_fX + button->m_fWidth / 4, button->m_fY + button->m_fHeight / 3);
  int bright = 0;
  for (float y = high.y; y <= low.y; y += 0.5f) {
    for (float x = low.x; x <= high.x; x += 0.5f) {
      const uint32_t pixel = frame.At2D(x, y);
      bright += ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) > 200;
    }
  }
  return bright;
}

inline void ExpectCaptions(const char* layout, const std::vector<const char*>& buttons) {
  const CBackBufferPixels frame = DrawProgramFrame();
  for (const char* button : buttons) EXPECT_GT(CaptionPixels(frame, layout, button), 10) << button << "'s caption";
}

// The program's loading screen, which hands one of its frames to a test that asks for it: a
// frame the loading thread draws once a few have gone by, as a player sees it.
class CLookedAtLoadingScreen : public Pannato::CLoadingScreen {
 public:
  void Draw() override {
    Pannato::CLoadingScreen::Draw();
    if (GetFrameCount() < kFramesBefore || !s_bWanted.exchange(false)) return;
    s_Frame.emplace();
  }
  // The next loading screen keeps a frame.
  static void Want() {
    s_Frame.reset();
    s_bWanted = true;
  }
  // The frame kept, once the loading is over (its thread has stopped); none when the loading
  // ended before it.
  static std::optional<CBackBufferPixels> TakeFrame() {
    s_bWanted = false;
    return std::exchange(s_Frame, std::nullopt);
  }

 private:
  static constexpr int32_t kFramesBefore = 3;
  static inline std::atomic<bool> s_bWanted = false;
  static inline std::optional<CBackBufferPixels> s_Frame;
};

// The program's application over the demo content, set up and past its start-up script.
// It lives on the stepped clock at the game's longest frame, its splash included, so that
// a frame costs its drawing only and never waits out the frame rate's limit.
struct CMenuProgram {
  explicit CMenuProgram(const Kestrom::SContentRoots& roots = kLooseRoots,
                        Pannato::IScreenFactory& screens = Pannato::GetProgramScreens())
      : m_Application(roots, m_Factory), m_States(SetUpGame(m_Application, &m_Loading, screens)) {
    m_Application.Init();
  }
  // Runs until the steps or the program end it.
  void Run(const std::vector<SInputStep>& steps) {
    CScriptedInput input(steps);
    m_Application.Run();
  }
  CSteppedClock m_Clock{kPlayedPass};
  Kestrom::CFrameworkFactory m_Factory;
  Kestrom::CLoading<CLookedAtLoadingScreen> m_Loading;
  Kestrom::CApplication m_Application;
  SGameStates m_States;
};

// Profile 0 "ADA" in use and current, the first cook, day 1 won and day 2 open, every lesson
// seen; written through the data saver.
inline void WriteFirstDayWonSave() {
  Kestrom::CDataSaver& saver = *Kestrom::g_pSaveModule->GetDataSaver();
  auto& save = *static_cast<Pannato::SSaveData*>(saver.GetRecord());
  Pannato::SProfile& profile = save.m_aProfiles[0];
  Pannato::CDataIniter::InitProfile(profile);
  std::strcpy(profile.m_szName, "ADA");
  profile.m_bInUse = 1;
  profile.m_nAvatar = 0;
  profile.m_nReachedLevel = 1;
  profile.m_afLevelProgress[0] = 1.2f;
  std::memset(profile.m_abTutorialSeen, 1, sizeof(profile.m_abTutorialSeen));
  save.m_nCurrentProfile = 0;
  save.m_nProfileCounter = 1;
  saver.SetOverwrite(true);
  ASSERT_TRUE(saver.Save());
}

// A scratch APPDATA for the runs of a test, the working folder given back after them.
struct SScratchSave {
  CWorkingFolder restore{std::filesystem::current_path().string()};
  CTempFolder data;
  CScopedEnvironment appData{"APPDATA", data.GetPath().c_str()};
};

}  // namespace
