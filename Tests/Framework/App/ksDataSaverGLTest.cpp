/*
 * Tests the save module's data saver inside a real application over the demo content. Play builds
 * the framework factory, the application, a plain "Menu" state and the "Pannato" save filled by
 * the pattern initer, runs Init, and then the test body. The fixture points APPDATA at a scratch
 * folder, so the save file lands there and ReadSave can read it back. Message boxes are answered
 * by scripted input, and Ask keeps calling ShowMessageModal until it gives a non-zero answer, so
 * the number of pumps shows whether a click, a key or the final quit answered.
 */
#include "Framework/App/ksDataSaver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Framework/App/ksAS_DebugMenu.h"
#include "Framework/App/ksApplication.h"
#include "Framework/App/ksApplicationState.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksInputWarning.h"
#include "Framework/App/ksSaveInfo.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ksSceneNode.h"
#include "Framework/Scene/ksSprite2DNode.h"
#include "Support/EngineFixture.h"
#include "Support/PatternSave.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScriptedInput.h"
#include "Support/SdlEvents.h"
#include "Support/TempFolder.h"

using namespace Kestrom;

namespace {

// The demo content, seen from the test program's folder.
const SContentRoots kSaverLooseRoots = {"../Content", "../Content", SContentRoots::kModeGiven};

// The lambda given to RunEngine captures nothing, so the body is passed through this global and
// cleared after the run.
std::function<void(CApplication&)> g_fnBody;

// The application over the demo content after Init, its save "Pannato" filled by the pattern
// initer, below a scratch user data folder.
class DataSaverBox : public testing::Test {
 protected:
  void Play(const std::function<void(CApplication&)>& body) {
    CWorkingFolder restore(std::filesystem::current_path().string());
    g_fnBody = body;
    TestSupport::RunEngine([](int) {
      CFrameworkFactory factory;
      CApplication application(kSaverLooseRoots, factory);
      application.RegisterState("Menu", new IApplicationState, nullptr);
      application.CreateSaveInfo("Pannato", "Pannato", new CPatternIniter);
      application.Init();
      g_fnBody(application);
    });
    g_fnBody = nullptr;
  }

  std::string ReadSave() const { return m_Temp.Read("Pannato/Saves/savegame.sav"); }

  CTempFolder m_Temp;
  // Members are built in declaration order, so m_Temp exists before its path is given to APPDATA.
  CScopedEnvironment m_AppData{"APPDATA", m_Temp.GetPath().c_str()};
  CScopedEnvironment m_Language{"LANG", "en_GB.UTF-8"};
};

// Reaches the saver through the global save module, so it is only valid inside Play.
CDataSaver& Saver() { return *g_pSaveModule->GetDataSaver(); }

// Asks until the box answers; a quit after the input ends every question.
int Ask(const char* text, const char* first, const char* second, int* unanswered = nullptr) {
  int answer;
  // A zero answer means the box is still open; each such call is counted when the caller asks.
  while ((answer = Saver().ShowMessageModal("Title", text, first, second)) == 0) {
    if (unanswered) ++*unanswered;
  }
  return answer;
}

}  // namespace

TEST_F(DataSaverBox, StartUpWithoutAFileWritesTheInitersDefaultsAsAValidSave) {
  Play([this](CApplication&) {
    EXPECT_TRUE(Saver().IsDialogReady());
    EXPECT_TRUE(HoldsPatternDefaults(Saver().GetRecord()));
    EXPECT_EQ(ReadSave().size(), 3352u);
    // A second saver reads the file written at start-up, which shows the written defaults load
    // back as a valid save.
    CDataSaver fresh("Pannato", CSaveInfo::kRecordSize, true);
    EXPECT_TRUE(fresh.Load());
    EXPECT_TRUE(HoldsPatternDefaults(fresh.GetRecord()));
  });
}

TEST_F(DataSaverBox, TheSystemListHoldsTheBoxsFontAndTextures) {
  Play([](CApplication&) {
    const CResourceManager* resources = CResourceManager::Get();
    ASSERT_NE(GetFontResource(resources, "System"), nullptr);
    for (const char* name :
         {"SysMsg_NAND_Corner", "SysMsg_NAND_Edge", "SysMsg_Fill", "SysMsg_NAND_Button_Selected_Edge",
          "SysMsg_NAND_Button_Selected_Center", "SysMsg_NAND_Button_Unselected_Edge",
          "SysMsg_NAND_Button_Unselected_Center", "SystemCursor", "SysMsg_BusyIndicatorPart"}) {
      const CResourceTexture* texture = GetTextureResource(resources, name);
      ASSERT_NE(texture, nullptr) << name;
      EXPECT_NE(texture->GetTexture(), nullptr) << name;
    }
  });
}

TEST_F(DataSaverBox, AClickOverAButtonAnswersWithItsNumber) {
  Play([](CApplication&) {
    const struct {
      float y;
      const char* second;
      int answer;
    } kCases[] = {
        {2078.0f, nullptr, 1},  // the only button sits halfway between the two
        {2043.0f, "No", 1},
        {2113.0f, "No", 2},
    };
    for (const auto& c : kCases) {
      CScriptedInput script(ClickAt(2048.0f, c.y));
      EXPECT_EQ(Ask("Go on?", "Yes", c.second), c.answer) << c.y;
      // The click is answered within three pumps, so the quit that follows the script never had to
      // end the question.
      EXPECT_LE(script.GetPumpCount(), 3) << c.y;  // answered by the click, not the quit after it
    }
    // Where a second button would be, the only one never answers 2: only the quit ends it.
    CScriptedInput script(ClickAt(2048.0f, 2140.0f));
    EXPECT_EQ(Ask("Go on?", "Yes", nullptr), 1);
    // The click below the only button misses it; the answer of 1 comes from the quit on the fourth
    // pump.
    EXPECT_EQ(script.GetPumpCount(), 4);
  });
}

// The pointer moved to a place of the box and left there, the keys, then a tap of Return.
std::vector<SInputStep> KeysThenReturn(float pointerY, const std::vector<SDL_Scancode>& keys) {
  // The pointer first moves elsewhere and then to pointerY, so a move to the final place is
  // delivered; the wait lets a frame read it.
  std::vector<SInputStep> steps = {MoveStep(1800.0f, 1800.0f), MoveStep(2048.0f, pointerY), WaitStep()};
  for (SDL_Scancode key : keys) {
    steps.push_back(KeyStep(key, true));
    steps.push_back(KeyStep(key, false));
  }
  // Pressed and let go within one frame: an answer in the frame of the press would leave a
  // later release undelivered, and the next question would find Return held.
  steps.push_back(CheckStep([] {
    PushKey(SDL_SCANCODE_RETURN, true);
    PushKey(SDL_SCANCODE_RETURN, false);
  }));
  steps.push_back(WaitStep());  // the frame that reads it
  return steps;
}

TEST_F(DataSaverBox, UpAndDownChooseAButtonAndReturnAnswersWithItWhileThePointerRests) {
  Play([](CApplication&) {
    // 2043 and 2113 are over the first and second of two buttons, 2078 over a single button, and
    // 1850 over none of them.
    const float kAside = 1850.0f, kOverFirst = 2043.0f, kOverSecond = 2113.0f, kOverOnly = 2078.0f;
    const SDL_Scancode kDown = SDL_SCANCODE_DOWN, kUp = SDL_SCANCODE_UP;
    const struct {
      const char* what;
      float pointerY;
      std::vector<SDL_Scancode> keys;
      const char* second;
      int answer;
    } kCases[] = {
        {"Down from none: the first", kAside, {kDown}, "No", 1},
        {"Down twice: the second", kAside, {kDown, kDown}, "No", 2},
        {"Down wraps round", kAside, {kDown, kDown, kDown}, "No", 1},
        {"a key in the frame after the last", kAside, {kDown, kUp, kDown, kDown}, "No", 2},
        {"Up from the first: the second", kAside, {kUp, kUp}, "No", 2},
        {"the pointer resting on the first does not undo Down", kOverFirst, {kDown}, "No", 2},
        {"nor on the second Up", kOverSecond, {kUp}, "No", 1},
        {"Return alone takes the button under the pointer", kOverSecond, {}, "No", 2},
        {"one button: Down stays on it", kOverOnly, {kDown, kDown}, nullptr, 1},
    };
    for (const auto& c : kCases) {
      const std::vector<SInputStep> steps = KeysThenReturn(c.pointerY, c.keys);
      CScriptedInput script(steps);
      EXPECT_EQ(Ask("Go on?", "Yes", c.second), c.answer) << c.what;
      // Finishing within the script's own steps shows that Return answered, not the quit after it.
      EXPECT_LE(script.GetPumpCount(), int(steps.size())) << c.what << ": answered by Return, not the quit after it";
    }
    // Nothing chosen: Return answers nothing, only the quit ends the question.
    const std::vector<SInputStep> steps = KeysThenReturn(kAside, {});
    CScriptedInput script(steps);
    EXPECT_EQ(Ask("Go on?", "Yes", "No"), 1);
    // One pump past the script: the final quit gave the answer of 1.
    EXPECT_EQ(script.GetPumpCount(), int(steps.size()) + 1);
  });
}

TEST_F(DataSaverBox, WithoutButtonsTheBoxIsBusyUntilAQuit) {
  Play([](CApplication&) {
    CScriptedInput script({WaitStep(), WaitStep(), ButtonStep(true), ButtonStep(false)});
    int unanswered = 0;
    EXPECT_EQ(Ask("Saving...", nullptr, nullptr, &unanswered), 1);
    // The box stays busy for four calls, through the waits and the button press and release, until
    // the quit on the fifth pump answers 1.
    EXPECT_EQ(unanswered, 4);
    EXPECT_EQ(script.GetPumpCount(), 5);
  });
}

TEST_F(DataSaverBox, TheInputWarningComesAndGoesWithTheBoxAndEachFrameClearsIt) {
  Play([](CApplication&) {
    CInputWarning* warning = Saver().GetInputWarning();
    ASSERT_NE(warning, nullptr);
    warning->SetWarning(CInputWarning::WARNING_CONNECTION_LOST, 1);
    CScriptedInput script({WaitStep()});
    EXPECT_EQ(Ask("Saving...", nullptr, nullptr), 1);
    // Answering clears the warning set before the box: no kind and no players.
    EXPECT_EQ(warning->GetKind(), CInputWarning::WARNING_NONE);
    EXPECT_EQ(warning->GetPlayers(), 0u);
    Saver().ReleaseDialog();
    // Releasing the dialog also drops the input warning.
    EXPECT_EQ(Saver().GetInputWarning(), nullptr);
  });
}

TEST_F(DataSaverBox, AnEmptyTextOrABoxNotPreparedAnswersAtOnce) {
  Play([](CApplication&) {
    CScriptedInput script({WaitStep()});
    // An empty title with empty text answers 1 at once; after the release even non-empty text
    // answers 1, and neither call pumps input.
    EXPECT_EQ(Saver().ShowMessageModal("", "", "OK", "No"), 1);
    Saver().ReleaseDialog();
    EXPECT_FALSE(Saver().IsDialogReady());
    EXPECT_EQ(Saver().GetCursorNode(), nullptr);
    EXPECT_EQ(Saver().ShowMessageModal("", "Go on?", "Yes", "No"), 1);
    EXPECT_EQ(script.GetPumpCount(), 0);
  });
}

TEST_F(DataSaverBox, TheStoragesFiveArgumentQuestionReachesTheBox) {
  Play([](CApplication&) {
    CScriptedInput script(ClickAt(2048.0f, 2113.0f));
    int answer;
    while ((answer = Saver().ShowMessage("Memory card", "Go on?", "Yes", "No", 5)) == 0) {
    }
    // A click over the second button's place reaches the box through ShowMessage as answer 2.
    EXPECT_EQ(answer, 2);
  });
}

TEST_F(DataSaverBox, ADamagedSaveIsAnsweredKeptAsideAndReplacedAndTheCursorStaysAsItWas) {
  Play([this](CApplication&) {
    std::string damaged = ReadSave();
    // Toggling one bit of byte 10 is enough for the saved file to be taken as damaged.
    damaged[10] ^= 0x40;
    m_Temp.Write("Pannato/Saves/savegame.sav", damaged);
    CSprite2DNode& cursor = *Saver().GetCursorNode();
    cursor.Hide();
    {
      CScriptedInput script(ClickAt(2048.0f, 2078.0f));
      // The damaged file makes the load fail; a click on the only button answers the box that
      // reports it.
      EXPECT_FALSE(LoadSaveOrWriteDefaults(Saver()));
      EXPECT_LE(script.GetPumpCount(), 3);  // answered by the click
    }
    // The box keeps the cursor hidden, as it was before the question.
    EXPECT_FALSE(cursor.m_nFlags & SCENE_NODE_SHOWN);
    // The damaged bytes are kept unchanged beside the save, and the record holds the initer's
    // defaults again.
    EXPECT_EQ(m_Temp.Read("Pannato/Saves/savegame.sav.damaged"), damaged);
    EXPECT_TRUE(HoldsPatternDefaults(Saver().GetRecord()));
    cursor.Show();
    EXPECT_TRUE(Saver().Load());
    // A successful load also leaves a shown cursor shown.
    EXPECT_TRUE(cursor.m_nFlags & SCENE_NODE_SHOWN);
  });
}

TEST_F(DataSaverBox, TheDebugMenuReadsTheSaveAgainBeforeItIsEntered) {
  Play([](CApplication& application) {
    // Every bit of the record's first byte is inverted in memory only; the file on disk keeps the
    // defaults.
    static_cast<uint8_t*>(Saver().GetRecord())[0] ^= 0xFF;
    application.GetDebugMenu()->PreEnter();
    // The defaults are back, so the debug menu's PreEnter read the save from the file again.
    EXPECT_TRUE(HoldsPatternDefaults(Saver().GetRecord()));
  });
}
