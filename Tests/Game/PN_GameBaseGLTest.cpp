/*
 * Tests that a Pannato::CGameBase, once entered, sends one event of type 1 per Escape press and
 * toggles the profiler on F1, and that leaving it unbinds Escape. The fixture starts input, sets a
 * current camera, adds a recording handler and registers the state with the event manager. Its
 * destructor undoes these steps in reverse. Step advances one 0.02 s frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Framework/App/ksEventManager.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Fulcra/Debug/CProfiler.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_GameBase.h"
#include "Support/InputEngine.h"
#include "Support/SdlEvents.h"

namespace {

// Keeps the types of the events it is sent.
class CRecordingHandler : public Kestrom::IEventHandler {
 public:
  int HandleEvent(const Kestrom::SEvent& event) override {
    m_aTypes.push_back(event.m_nType);
    // Recording never stops delivery, so other handlers still receive the event.
    return kKeepDelivering;
  }
  // Accepting every type lets the handler record any event the state sends.
  bool AcceptsType(int32_t) override { return true; }
  std::vector<int32_t> m_aTypes;
};

struct SBaseFixture {
  SBaseFixture() {
    m_Input.Start();
    SetCurrentCamera(&m_Camera);
    m_Events.AddHandler(&m_Handler);
    m_State.Register(nullptr, &m_Events, nullptr, 5);
  }
  ~SBaseFixture() {
    m_Events.RemoveHandler(&m_Handler);
    SetCurrentCamera(nullptr);
    m_Input.Stop();
  }
  void Step() {
    Frame();
    // Input is updated before the state, so the state's Update reads the keys pushed before this
    // step.
    m_Input.GetInput()->Update(0.02f);
    m_State.Update(0.02f);
    m_State.PostUpdate(0.02f);
  }
  // One step runs with the key down and one after its release, so each call is a single full
  // press.
  void Press(SDL_Scancode key) {
    PushKey(key, true);
    Step();
    PushKey(key, false);
    Step();
  }

  Kestrom::CInputModule m_Input;
  CViewCamera m_Camera{0.01f, 1000.0f};
  Kestrom::CEventManager m_Events;
  CRecordingHandler m_Handler;
  Pannato::CGameBase m_State;
};

}  // namespace

TEST(GameBase, EscapeTogglesThePauseAndF1TheProfilerWhileEntered) {
  RunWithInput([] {
    SBaseFixture fixture;
    fixture.m_State.Enter();
    EXPECT_NE(fixture.m_State.Kestrom::IEventHandler::GetId(), -1) << "registered with the event manager";
    fixture.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(fixture.m_Handler.m_aTypes, std::vector<int32_t>{1});
    // Entries without a game function are bound to a key that is never down.
    for (int32_t entry : {0, 1, 4, 5, 6}) {
      const Kestrom::SInputAction* action = fixture.m_Input.GetInput()->GetAction(0, entry);
      EXPECT_NE(action->m_pfnPredicate, nullptr) << entry;
      EXPECT_FALSE(action->m_pfnPredicate()) << entry;
    }

    const bool profiling = CProfiler::GetInstance()->IsActive();
    fixture.Press(SDL_SCANCODE_F1);
    // The profiler is a shared singleton, so the check compares against its starting state rather
    // than a fixed value.
    EXPECT_NE(CProfiler::GetInstance()->IsActive(), profiling);
    fixture.Press(SDL_SCANCODE_F1);
    EXPECT_EQ(CProfiler::GetInstance()->IsActive(), profiling);
    EXPECT_EQ(fixture.m_Handler.m_aTypes.size(), 1u) << "F1 sends nothing";

    fixture.m_State.Leave();
    EXPECT_EQ(fixture.m_Input.GetInput()->GetAction(0, Pannato::CGameBase::kPauseKeyEntry)->m_pfnPredicate, nullptr);
    fixture.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(fixture.m_Handler.m_aTypes.size(), 1u) << "left: Escape is unbound";
    EXPECT_FALSE(fixture.m_State.AcceptsType(1));
    // A left state accepts no type, and handling an empty event returns 3.
    EXPECT_EQ(fixture.m_State.HandleEvent(Kestrom::SEvent()), 3);
  });
}
