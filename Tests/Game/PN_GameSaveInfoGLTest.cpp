/*
 * Checks the save description that CreateGameSaveInfo gives the application: both titles taken
 * from dictionary phrases, a record the size of SSaveData, and an initer that fills a record with
 * the game's defaults. Each test runs inside the engine with an application over the loose demo
 * content and puts the working folder back afterwards. The last test does a full Init with APPDATA
 * pointed at an empty folder, then reads the written file back and compares it byte for byte with
 * the record in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <functional>

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksApplicationState.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksSaveInfo.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Core/CVFS.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_GameMain.h"
#include "Support/EngineFixture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace {

// The demo content, seen from the test program's folder.
const Kestrom::SContentRoots kLooseRoots = {"../Content", "../Content", Kestrom::SContentRoots::kModeGiven};

// An application that is only made: its start state does nothing, and it makes no module
// before Init.
class CIdleFactory : public Kestrom::IFrameworkFactory {
 public:
  // With no modules made, only what CreateGameSaveInfo sets on the application is being tested.
  Kestrom::IModule* CreateModule(int32_t) override { return nullptr; }
  Kestrom::IApplicationState* CreateStartState(Kestrom::CAppConfig*) override { return new Kestrom::IApplicationState; }
};

// RunEngine is given a lambda without captures, so the test body travels through this global and
// is cleared once the engine returns.
std::function<void(Kestrom::CApplication&)> g_fnBody;

void WithApplication(const std::function<void(Kestrom::CApplication&)>& body) {
  // Keeps the current folder so it is restored when this scope ends.
  CWorkingFolder restore(std::filesystem::current_path().string());
  g_fnBody = body;
  TestSupport::RunEngine([](int) {
    CIdleFactory factory;
    Kestrom::CApplication application(kLooseRoots, factory);
    g_fnBody(application);
  });
  g_fnBody = nullptr;
}

TEST(GameSaveInfo, IsNamedByTheDictionaryAndFilledByTheGamesIniter) {
  WithApplication([](Kestrom::CApplication& application) {
    CreateGameSaveInfo(application);
    const Kestrom::CSaveInfo* info = application.GetSaveInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->m_szTitle.GetText(), application.GetDictionary()->GetPhrase("SAVE_TITLE_0"));
    EXPECT_STREQ(info->m_szSecondTitle.GetText(), application.GetDictionary()->GetPhrase("SAVE_TITLE_1"));
    EXPECT_EQ(info->m_nRecordSize, sizeof(Pannato::SSaveData));

    Pannato::SSaveData save{};
    ASSERT_NE(dynamic_cast<Pannato::CDataIniter*>(info->m_pDataIniter), nullptr);
    // The record has to be set before InitDefaults, which writes the defaults into it.
    info->m_pDataIniter->SetRecord(&save);
    info->m_pDataIniter->InitDefaults();
    EXPECT_EQ(save.m_nCurrentProfile, -1);
    // Profile slot 2 gets the default name, the same value the on-disk test checks.
    EXPECT_STREQ(save.m_aProfiles[2].m_szName, "Not Created");
  });
}

TEST(GameSaveInfo, KeepsBothTitlesWhenTheDictionaryLacksThem) {
  WithApplication([](Kestrom::CApplication& application) {
    // With the phrases cleared, each title takes the "NotFound: <key>" text for its missing key.
    application.GetDictionary()->ClearPhrases();
    CreateGameSaveInfo(application);
    EXPECT_STREQ(application.GetSaveInfo()->m_szTitle.GetText(), "NotFound: <SAVE_TITLE_0>");
    EXPECT_STREQ(application.GetSaveInfo()->m_szSecondTitle.GetText(), "NotFound: <SAVE_TITLE_1>");
  });
}

TEST(GameSaveInfo, WithoutAFileStartUpWritesTheGamesDefaults) {
  CTempFolder temp;
  // A temporary APPDATA means no earlier save exists, so Init has to write the defaults itself.
  CScopedEnvironment appData("APPDATA", temp.GetPath().c_str());
  CWorkingFolder restore(std::filesystem::current_path().string());
  TestSupport::RunEngine([](int) {
    Kestrom::CFrameworkFactory factory;
    Kestrom::CApplication application(kLooseRoots, factory);
    // A do-nothing "Menu" state is registered before Init.
    application.RegisterState("Menu", new Kestrom::IApplicationState, nullptr);
    CreateGameSaveInfo(application);
    application.Init();
    const Kestrom::CDataSaver& saver = *Kestrom::g_pSaveModule->GetDataSaver();
    const auto& save = *static_cast<const Pannato::SSaveData*>(saver.GetRecord());
    EXPECT_EQ(save.m_nCurrentProfile, -1);
    EXPECT_STREQ(save.m_aProfiles[2].m_szName, "Not Created");
    // The save file's name comes from the title; a second saver loads it independently so the
    // bytes on disk can be compared with the record in memory.
    const CStr folder = Kestrom::MakeSaveFileName(application.GetSaveInfo()->m_szTitle.GetText());
    Kestrom::CDataSaver reader(folder.GetText(), sizeof(Pannato::SSaveData), true);
    ASSERT_TRUE(reader.Load());
    EXPECT_EQ(memcmp(reader.GetRecord(), &save, sizeof(save)), 0);
  });
}

}  // namespace
