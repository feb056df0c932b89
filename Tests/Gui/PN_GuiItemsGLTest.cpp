#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/App/ksCursor.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Game/SoundPlayerKit.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Support/InputEngine.h"
#include "Support/ScriptedInput.h"
#include "Tests/Gui/GuiDocuments.h"

using namespace Pannato;

namespace {

const float kPi = 3.14159265f;
const float kStep = 0.02f;
const int32_t kPressSound = 1;
const int32_t kEnterSound = 3;

// What happened, in order: events as "<type> <id>", sounds as "play <id>" and "stop <id>".
std::vector<std::string> g_Log;

std::string Event(int32_t type, int32_t id) { return std::to_string(type) + " " + std::to_string(id); }

class CLoggingOwner : public Kestrom::IEventHandler {
 public:
  int HandleEvent(const Kestrom::SEvent& event) override {
    if (const auto* id = dynamic_cast<const Kestrom::CIntEventArgs*>(event.m_pArgs))
      g_Log.push_back(Event(event.m_nType, id->m_nValue));
    if (const auto* item = dynamic_cast<const CGuiItemEventArgs*>(event.m_pArgs))
      g_Log.push_back(Event(event.m_nType, item->m_pItem->m_nId));
    return kKeepDelivering;
  }
  bool AcceptsType(int32_t) override { return true; }
};

class CLoggingSound : public CRecordingSound {
 public:
  explicit CLoggingSound(int32_t id) : m_nId(id) {}
  void Play(bool loop) override {
    g_Log.push_back("play " + std::to_string(m_nId));
    CRecordingSound::Play(loop);
  }
  void Stop() override {
    g_Log.push_back("stop " + std::to_string(m_nId));
    CRecordingSound::Stop();
  }

 private:
  int32_t m_nId;
};

// A screen of the interface tests' layout driven as the game drives it: events pushed to
// the window reach the framework input, whose cursor the frame projects into layout space
// under a menu camera of the given kind; the game's sound player plays through logging
// sounds for the button sounds.
class CDrivenScreen {
 public:
  CDrivenScreen(int32_t projection, const char* document)
      : m_Camera(0.01f, 1000.0f), m_Docs(false, {DocumentFile("Driven", document)}) {
    m_Camera.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    m_Camera.SetProjection(projection, kPi / 4, 1.0f);
    SetCurrentCamera(&m_Camera);
    m_Inputs.Start();
    m_Inputs.GetInput()->SetActionPredicate(Kestrom::CInput::kMainAction, IsLeftButtonPressed);
    m_Table.Set(kPressSound, &m_PressSound);
    m_Table.Set(kEnterSound, &m_EnterSound);
    m_Player.Init("Music/", false, m_Table);
    CContext::Get()->m_pSoundPlayer = &m_Player;
    m_Docs.m_Events.AddHandler(&m_Owner);
    m_pScreen = &m_Docs.Load("Driven", &m_Owner);
    m_pScreen->Show(true);
    g_Log.clear();
  }
  ~CDrivenScreen() {
    m_Docs.m_Events.RemoveHandler(&m_Owner);
    m_Inputs.Stop();
    SetCurrentCamera(nullptr);
  }

  int32_t Id(const char* item) const { return m_pScreen->GetItemId(item); }
  CButton& Button(const char* item) const { return static_cast<CButton&>(*m_pScreen->FindItem(item)); }

  // The virtual screen's point over a layout point of this camera.
  SInputStep MoveTo(float x, float y) const {
    const Vector4 corner = ProjectToLayoutSpace(2304, 1792);
    return MoveStep(2048 + 256 * x / corner.x, 2048 - 256 * y / corner.y);
  }

  // Each step in a frame of its own: the engine pass that delivers it, the input's update,
  // the pointer and the screen's update. What each frame logged.
  std::vector<std::vector<std::string>> Run(const std::vector<SInputStep>& steps) {
    CScriptedInput script(steps);
    std::vector<std::vector<std::string>> frames;
    for (size_t i = 0; i < steps.size(); ++i) {
      g_Log.clear();
      Frame();
      m_Inputs.GetInput()->Update(kStep);
      const Kestrom::CCursor& cursor = *m_Inputs.GetInput()->GetCursor(0);
      g_PointerPosition = ProjectToLayoutSpace(cursor.m_fX, cursor.m_fY);
      m_pScreen->Update(kStep);
      frames.push_back(g_Log);
    }
    return frames;
  }

  CViewCamera m_Camera;
  Kestrom::CInputModule m_Inputs;
  CLoggingSound m_PressSound{kPressSound};
  CLoggingSound m_EnterSound{kEnterSound};
  CSoundTable m_Table;
  CGuiDocuments m_Docs;
  CSoundPlayer m_Player;  // its music goes before the content
  CLoggingOwner m_Owner;
  CGuiScreen* m_pScreen;
};

using FrameLogs = std::vector<std::vector<std::string>>;

// Steps and what each frame logs. The engine reads the buttons at the start of a pass, so
// a button step shows in the frame after its own.
const char* const kButtonAndArea = R"(<Screen Layout="GuiTest">
  <GuiItem Name="Go" Type="Button" Object="root/win/a"/>
  <GuiItem Name="Spot" Type="Area" Object="root/window"/>
</Screen>)";

}  // namespace

TEST(GuiItemsGL, ButtonsAndAreasAnswerThePointerAndTheMainButtonAtBothAspects) {
  RunWithInput([] {
    for (int32_t projection : {PROJECTION_STANDARD, PROJECTION_WIDE_SCREEN}) {
      CDrivenScreen s(projection, kButtonAndArea);
      const int32_t go = s.Id("Go"), spot = s.Id("Spot");
      const std::vector<SInputStep> steps = {
          s.MoveTo(0.7f, 0.5f),    // outside everything
          s.MoveTo(0.15f, 0.05f),  // onto the button
          ButtonStep(true),
          WaitStep(),  // pressed
          WaitStep(),  // held
          ButtonStep(false),
          WaitStep(),                // released
          s.MoveTo(-0.45f, -0.05f),  // off the button, onto the area
          ButtonStep(true),
          WaitStep(),  // an area takes no press
          ButtonStep(false),
          s.MoveTo(0.7f, 0.5f),  // released; off the area
          ButtonStep(true),
          s.MoveTo(-0.15f, -0.05f),  // the press and the entering in one frame
          ButtonStep(false),
          s.MoveTo(0.7f, 0.5f),
      };
      const FrameLogs expected = {
          {},
          {Event(6, go), "play 3"},
          {},
          {Event(5, go), "play 1"},
          {},
          {},
          {},
          {Event(7, go), Event(6, spot)},
          {},
          {},
          {},
          {Event(7, spot)},
          {},
          // Both sounds still play: the enter sound starts again, the press sound plays on.
          {Event(5, go), "play 1", Event(6, go), "stop 3", "play 3"},
          {},
          {Event(7, go)},
      };
      EXPECT_EQ(s.Run(steps), expected) << projection;
    }
  });
}

TEST(GuiItemsGL, HiddenItemsSendNothingAndHidingAHoveredOneSendsNoLeave) {
  RunWithInput([] {
    CDrivenScreen s(PROJECTION_STANDARD, kButtonAndArea);
    const int32_t go = s.Id("Go");
    EXPECT_EQ(s.Run({s.MoveTo(0.0f, 0.0f)}), (FrameLogs{{Event(6, go), "play 3"}}));
    s.Button("Go").SetVisible(false);
    s.m_pScreen->FindItem("Spot")->SetVisible(false);
    const FrameLogs nothing(5);
    EXPECT_EQ(s.Run({ButtonStep(true), WaitStep(), ButtonStep(false), s.MoveTo(-0.5f, 0.0f), s.MoveTo(0.7f, 0.5f)}),
              nothing);
  });
}

TEST(GuiItemsGL, TheButtonNodeShowsThePressUntilThePointerLeavesAndAnInactiveOneSwallowsTheClick) {
  RunWithInput([] {
    CDrivenScreen s(PROJECTION_WIDE_SCREEN, R"(<Screen Layout="GuiTest">
      <GuiItem Name="Node" Type="Button" Object="root/window" UseButtonNode="True" SoundPress="sound_buy"/>
    </Screen>)");
    CButton& button = s.Button("Node");
    const int32_t id = s.Id("Node");
    const std::vector<SInputStep> steps = {s.MoveTo(-0.5f, 0.0f), ButtonStep(true), WaitStep(),
                                           ButtonStep(false),     WaitStep(),       s.MoveTo(-0.45f, 0.05f),
                                           s.MoveTo(0.5f, 0.5f)};
    const std::vector<int32_t> looks = {CButton::LOOK_OVER,    CButton::LOOK_OVER,    CButton::LOOK_PRESSED,
                                        CButton::LOOK_PRESSED, CButton::LOOK_PRESSED, CButton::LOOK_PRESSED,
                                        CButton::LOOK_IDLE};
    std::vector<int32_t> seen;
    for (const SInputStep& step : steps) {
      s.Run({step});
      seen.push_back(button.m_pButtonNode->GetLook());
    }
    EXPECT_EQ(seen, looks);

    // Inactive: the click and that frame's entering are swallowed; the next frame enters,
    // restarting the enter sound that still plays.
    button.m_pButtonNode->SetLook(CButton::LOOK_INACTIVE);
    const FrameLogs expected = {{}, {}, {Event(6, id), "stop 3", "play 3"}, {}};
    EXPECT_EQ(s.Run({ButtonStep(true), s.MoveTo(-0.5f, 0.0f), ButtonStep(false), WaitStep()}), expected);
    EXPECT_EQ(button.m_pButtonNode->GetLook(), CButton::LOOK_INACTIVE);
  });
}

// The middle of the window is a whole pixel (512, 384) whose point of the virtual screen,
// 2048 on both axes, projects exactly onto the layout's origin at either aspect; the origin
// is the lower left corner of "corner". On it the pointer is over the button and a click
// presses it; a pixel or two to the left or below, it is outside.
TEST(GuiItemsGL, APointerOnTheCornerOfAButtonIsOverIt) {
  RunWithInput([] {
    for (int32_t projection : {PROJECTION_STANDARD, PROJECTION_WIDE_SCREEN}) {
      CDrivenScreen s(projection,
                      R"(<Screen Layout="GuiTest"><GuiItem Name="Corner" Type="Button" Object="corner"/></Screen>)");
      const int32_t id = s.Id("Corner");
      const std::vector<SInputStep> steps = {MoveStep(2047, 2048), MoveStep(2048, 2048), MoveStep(2048, 2049),
                                             MoveStep(2048, 2048), ButtonStep(true),     WaitStep(),
                                             ButtonStep(false)};
      const FrameLogs expected = {{},
                                  {Event(6, id), "play 3"},
                                  {Event(7, id)},
                                  {Event(6, id), "stop 3", "play 3"},
                                  {},
                                  {Event(5, id), "play 1"},
                                  {}};
      EXPECT_EQ(s.Run(steps), expected) << projection;
      EXPECT_EQ(g_PointerPosition.x, 0.0f);
      EXPECT_EQ(g_PointerPosition.y, 0.0f);
    }
  });
}
