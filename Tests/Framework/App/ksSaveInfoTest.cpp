/*
 * Tests CSaveInfo: the titles and defaults it keeps, its ownership of the initer that fills the
 * record with defaults, and Apply, which sets up the save module. Apply does nothing when there is
 * no save module. When one exists, Apply hands it a data saver that holds the info's initer and a
 * record of m_nRecordSize bytes filled with the initer's defaults. Save then writes under APPDATA,
 * in a folder named after the title with ':' and '?' removed: "Pan:na?to" becomes
 * "Pannato/Saves/savegame.sav", 16 bytes for the 8-byte record.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Framework/App/ksDataIniter.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksSaveInfo.h"
#include "Framework/App/ksSaveModule.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

using namespace Kestrom;

namespace {

struct SRecord {
  int32_t m_nLevel;
  float m_fVolume;
};

class CRecordIniter : public CDataIniter<SRecord> {
 public:
  // The counter is held by reference, so the test can see the initer being deleted along with the
  // CSaveInfo that owns it.
  explicit CRecordIniter(int& deletions) : m_nDeletions(deletions) {}
  ~CRecordIniter() override { ++m_nDeletions; }
  // Writes through m_pData, which SetRecord or the saver must set before this is called.
  void InitDefaults() override { *m_pData = SRecord{-1, 1.0f}; }

 private:
  int& m_nDeletions;
};

}  // namespace

TEST(SaveInfo, KeepsTheTitlesAndOwnsTheIniterThatFillsTheRecord) {
  int deletions = 0;
  {
    CSaveInfo info("Pannato", nullptr, new CRecordIniter(deletions));
    EXPECT_STREQ(info.m_szTitle.GetText(), "Pannato");
    // A null second title is read back as "(null)".
    EXPECT_STREQ(info.m_szSecondTitle.GetText(), "(null)");
    EXPECT_STREQ(info.m_szBackground.GetText(), "PspSaveBackground");
    EXPECT_EQ(info.m_nRecordSize, 3340u);
    EXPECT_TRUE(info.m_bOverwrite);
    EXPECT_EQ(info.m_nCount, 3);

    SRecord record{7, 0.5f};
    info.m_pDataIniter->SetRecord(&record);
    info.m_pDataIniter->InitDefaults();
    EXPECT_EQ(record.m_nLevel, -1);
    EXPECT_EQ(record.m_fVolume, 1.0f);
  }
  EXPECT_EQ(deletions, 1);
}

TEST(SaveInfo, ApplyGivesTheSaveModuleASaverInTheCleanedFolderHoldingTheInitersDefaults) {
  CTempFolder temp;
  // Points APPDATA at the temporary folder, so the save file lands there and is removed with it.
  CScopedEnvironment appData("APPDATA", temp.GetPath().c_str());
  int deletions = 0;
  CSaveInfo info("Pan:na?to", nullptr, new CRecordIniter(deletions));
  // Replaces the default size of 3340 with sizeof(SRecord), which is 8 bytes (an int32 and a
  // float), so the saver's record matches SRecord.
  info.m_nRecordSize = sizeof(SRecord);
  info.Apply();  // no save module: nothing to set up

  CSaveModule module;
  // Before Apply the module has no saver, so Load and Save both fail.
  EXPECT_FALSE(module.Load());
  EXPECT_FALSE(module.Save());
  info.Apply();
  const CDataSaver* saver = module.GetDataSaver();
  ASSERT_NE(saver, nullptr);
  EXPECT_EQ(saver->GetDataIniter(), info.m_pDataIniter);
  EXPECT_EQ(saver->GetRecordSize(), 8u);
  const SRecord* record = static_cast<const SRecord*>(saver->GetRecord());
  EXPECT_EQ(record->m_nLevel, -1);
  EXPECT_EQ(record->m_fVolume, 1.0f);
  EXPECT_TRUE(module.Save());
  EXPECT_EQ(temp.Read("Pannato/Saves/savegame.sav").size(), 16u);
  EXPECT_TRUE(module.Load());
}
