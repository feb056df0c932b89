/*
 * Drives CAS_DebugMenu through real input frames and checks how its selection and per-entry counts
 * move, what it asks of the application, when Escape finishes it, where it puts the current camera
 * and what it draws. SMenuFixture owns the input module, a recording application and the menu, and
 * feeds keys in as two-frame presses. The camera and binding tests call the menu directly. The
 * drawing test builds a menu with no application inside a render module.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Framework/App/ksAS_DebugMenu.h"
#include "Framework/App/ksApplicationEvent.h"
#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksKeyPredicates.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/BuiltContent.h"
#include "Support/InputEngine.h"
#include "Support/RenderEngine.h"
#include "Support/SdlEvents.h"

using namespace Kestrom;

namespace {

// The fixture's third AddState call also gives the "DebugMenu" entry this index.
const int32_t kMenuId = 2;

// Keeps what the menu asks of the application.
class CRecordingApplication : public CAppEventHandler<CApplicationEvent> {
 public:
  // The defaulted == lets a whole list of requests be compared in one expectation.
  struct SRequest {
    int32_t kind;
    int32_t target;
    float duration;
    bool operator==(const SRequest&) const = default;
  };
  void OnEvent(const CApplicationEvent& event) override {
    m_aRequests.push_back({event.m_nKind, event.m_nTargetState, event.m_fDuration});
  }
  std::vector<SRequest> m_aRequests;
};

// A menu of "Start" (0), "Exit" (1) and itself, entered with the input module running.
struct SMenuFixture {
  // Input starts before the menu registers and enters, and Reset follows Enter, so each test
  // begins with entry 0 selected and the menu's keys bound.
  SMenuFixture() {
    m_Input.Start();
    m_Menu.Register(&m_Application, nullptr, nullptr, kMenuId);
    for (const char* name : {"Start", "Exit", "DebugMenu"})
      m_Menu.AddState(name, static_cast<int32_t>(m_Menu.GetEntries().size()));
    m_Menu.Enter();
    m_Menu.Reset();
  }
  ~SMenuFixture() { m_Input.Stop(); }

  // A frame of the menu with the input as the key tables have it now.
  void Step(float dt = 0.02f) {
    // The frame and the input update come before the menu's Update, so the menu reads key states
    // that include the last PushKey.
    Frame();
    m_Input.GetInput()->Update(dt);
    m_Menu.Update(dt);
    m_Menu.PostUpdate(dt);
  }
  // The key goes down in one frame and up in the next.
  void Press(SDL_Scancode key) {
    // Each press costs two Steps of 0.02 s, which is 0.04 s of menu time; the Escape test relies
    // on this.
    PushKey(key, true);
    Step();
    PushKey(key, false);
    Step();
  }
  // Counts start at 1, as the untouched entry 1 shows at the end of the first test.
  int32_t Count(int32_t entry) const { return m_Menu.GetEntries()[static_cast<size_t>(entry)].m_nCount; }

  CInputModule m_Input;
  CRecordingApplication m_Application;
  CAS_DebugMenu m_Menu;
};

using Request = CRecordingApplication::SRequest;

}  // namespace

TEST(DebugMenu, UpAndDownWrapLeftAndRightStopAtTheLimits) {
  RunWithInput([] {
    SMenuFixture fixture;
    const struct {
      SDL_Scancode key;
      int32_t selected;
    } kMoves[] = {{SDL_SCANCODE_UP, 2},   {SDL_SCANCODE_UP, 1},   {SDL_SCANCODE_DOWN, 2},
                  {SDL_SCANCODE_DOWN, 0}, {SDL_SCANCODE_DOWN, 1}, {SDL_SCANCODE_UP, 0}};
    // Starting from entry 0, Up wraps to entry 2 and Down from 2 wraps to 0.
    for (const auto& move : kMoves) {
      fixture.Press(move.key);
      EXPECT_EQ(fixture.m_Menu.GetSelectedIndex(), move.selected) << move.key;
    }
    // Entry 0 is selected again here, so the first Left lowers its count from 1 to 0 and the
    // second stays at the floor of 0.
    fixture.Press(SDL_SCANCODE_LEFT);
    fixture.Press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(fixture.Count(0), 0);
    // From 0, the first 100 Rights reach 100 and the last two stay there.
    for (int i = 0; i < 102; ++i) fixture.Press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(fixture.Count(0), 100);
    EXPECT_EQ(fixture.Count(1), 1) << "only the selected entry changes";
    EXPECT_TRUE(fixture.m_Application.m_aRequests.empty());
  });
}

TEST(DebugMenu, ReturnQueuesTheStateCountTimesThenTheMenuAndFinishes) {
  RunWithInput([] {
    SMenuFixture fixture;
    // Down selects "Exit" and Right takes its count from 1 to 2, so Return queues state 1 twice,
    // then the menu's own id, then the finished event.
    fixture.Press(SDL_SCANCODE_DOWN);
    fixture.Press(SDL_SCANCODE_RIGHT);
    fixture.Press(SDL_SCANCODE_RETURN);
    const std::vector<Request> twice = {{AE_ADD_STATE, 1, -1.0f},
                                        {AE_ADD_STATE, 1, -1.0f},
                                        {AE_ADD_STATE, kMenuId, -1.0f},
                                        {AE_STATE_FINISHED, -1, 0.0f}};
    EXPECT_EQ(fixture.m_Application.m_aRequests, twice);

    // The selection stays on "Exit"; two Lefts take its count from 2 to 0, and with a count of 0
    // only the menu itself is queued.
    fixture.m_Application.m_aRequests.clear();
    fixture.Press(SDL_SCANCODE_LEFT);
    fixture.Press(SDL_SCANCODE_LEFT);
    fixture.Press(SDL_SCANCODE_RETURN);
    const std::vector<Request> menuOnly = {{AE_ADD_STATE, kMenuId, -1.0f}, {AE_STATE_FINISHED, -1, 0.0f}};
    EXPECT_EQ(fixture.m_Application.m_aRequests, menuOnly);
  });
}

TEST(DebugMenu, EscapeFinishesOnlyAfterTheFirstSecondOfTheCircle) {
  RunWithInput([] {
    SMenuFixture fixture;
    // Pressed within the first 0.04 s of running time, Escape sends nothing.
    fixture.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(fixture.m_Application.m_aRequests.empty());
    EXPECT_FALSE(fixture.m_Menu.IsQuitting()) << "a frame without Escape clears the flag";
    // One more second takes the running time past 1 s, and after that the same press finishes the
    // menu with no state queued.
    fixture.Step(1.0f);
    fixture.Press(SDL_SCANCODE_ESCAPE);
    const std::vector<Request> finished = {{AE_STATE_FINISHED, -1, 0.0f}};
    EXPECT_EQ(fixture.m_Application.m_aRequests, finished);
  });
}

TEST(DebugMenu, TheCameraCirclesTheOriginEveryTenSeconds) {
  RunWithInput([] {
    SMenuFixture fixture;
    CViewCamera camera(0.5f, 5000.0f);
    SetCurrentCamera(&camera);
    const struct {
      float dt;
      float runningTime;
      Vector4 eye;
    } kSteps[] = {{1.25f, 1.25f, {3.536f, 20.0f, 12.0f}},
                  {1.25f, 2.5f, {5.0f, 20.0f, 10.0f}},
                  {7.5f, 10.0f, {0.0f, 20.0f, 10.0f}},
                  {2.5f, 2.5f, {5.0f, 20.0f, 10.0f}}};
    // Running time wraps at 10 s: the third step reaches exactly 10.0 without wrapping, and the
    // next 2.5 s gives 12.5 − 10 = 2.5. The expected x values fit 5·sin(2π·t/10): 3.536 at t =
    // 1.25, 5 at 2.5 and 0 at 10.
    for (const auto& step : kSteps) {
      fixture.m_Menu.PostUpdate(step.dt);
      EXPECT_NEAR(fixture.m_Menu.GetRunningTime(), step.runningTime, 1e-4f);
      EXPECT_NEAR(camera.GetEye().x, step.eye.x, 1e-3f) << step.runningTime;
      EXPECT_NEAR(camera.GetEye().y, step.eye.y, 1e-3f) << step.runningTime;
      EXPECT_NEAR(camera.GetEye().z, step.eye.z, 1e-3f) << step.runningTime;
    }
    // The target's coordinates are expected to sum to zero, as they do at the origin.
    EXPECT_NEAR(camera.GetTarget().x + camera.GetTarget().y + camera.GetTarget().z, 0.0f, 1e-6f);
    SetCurrentCamera(nullptr);
  });
}

TEST(DebugMenu, LeaveUnbindsTheMenuKeysOnly) {
  RunWithInput([] {
    SMenuFixture fixture;
    CInput& input = *fixture.m_Input.GetInput();
    input.SetActionPredicate(8, AlwaysDown);
    for (int32_t action = 0; action < 8; ++action) EXPECT_NE(input.GetAction(0, action)->m_pfnPredicate, nullptr);
    // Leave must clear actions 0 to 7 of player 0 and keep action 8 as the test set it.
    fixture.m_Menu.Leave();
    for (int32_t action = 0; action < 8; ++action) EXPECT_EQ(input.GetAction(0, action)->m_pfnPredicate, nullptr);
    EXPECT_NE(input.GetAction(0, 8)->m_pfnPredicate, nullptr);
  });
}

namespace {

// The brightest blue of a row's first column ("state: ..."); the grid has little blue.
uint32_t RowBrightness(const CBackBufferPixels& pixels, float top) {
  // Samples on a half-pixel grid across columns 1812 to 1900 and one row step down from top, and
  // keeps the largest low byte found.
  uint32_t brightest = 0;
  for (float y = top; y < top + CAS_DebugMenu::kRowStep; y += 0.5f) {
    for (float x = 1812; x < 1900; x += 0.5f) brightest = std::max(brightest, pixels.At2D(x, y) & 0xFF);
  }
  return brightest;
}

}  // namespace

TEST(DebugMenu, DrawsInItsGroupBeforeTheDebugInfoWithTheSelectedRowBrighter) {
  OverBuiltContent(kBuiltLooseRoots, [] {
    CAssetModule assets;
    assets.Start();
    {
      CRenderModule render;
      render.Start();
      CSceneManager* scene = render.GetSceneManager();
      CAS_DebugMenu menu;
      for (const char* name : {"Start", "Exit", "DebugMenu"})
        menu.AddState(name, static_cast<int32_t>(menu.GetEntries().size()));
      menu.Enter();
      std::vector<std::string> groups;
      for (const SSceneGroup* group : scene->GetGroups()) groups.push_back(group->m_szName.GetText());
      EXPECT_EQ(groups, (std::vector<std::string>{"Default", "SystemInfo", "DebugMenu", "DebugInfo"}));
      const SSceneGroup* group = scene->FindGroup("DebugMenu");
      ASSERT_EQ(group->m_Members.GetCount(), 1u);
      EXPECT_STREQ(group->m_Members.GetHead()->m_pValue->m_pValue->m_szName.GetText(), "DebugRender");

      EXPECT_TRUE(RenderBegin());
      ClearScreen();
      render.GetCamera()->Apply();
      scene->Render();
      const CBackBufferPixels pixels;
      RenderEnd();
      // Entry 0 is selected after Enter, so its row at kTop is compared with entry 1's row one
      // step below.
      const uint32_t selected = RowBrightness(pixels, CAS_DebugMenu::kTop);
      const uint32_t other = RowBrightness(pixels, CAS_DebugMenu::kTop + CAS_DebugMenu::kRowStep);
      EXPECT_GT(other, 64u);
      EXPECT_GT(selected, other + 30);
      menu.Leave();
      render.Stop();
    }
    assets.Stop();
  });
}
