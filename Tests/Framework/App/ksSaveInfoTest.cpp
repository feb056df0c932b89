#include <gtest/gtest.h>

#include <cstdint>

#include "Framework/App/ksDataIniter.h"
#include "Framework/App/ksSaveInfo.h"

using namespace Kestrom;

namespace {

struct SRecord {
  int32_t m_nLevel;
  float m_fVolume;
};

class CRecordIniter : public CDataIniter<SRecord> {
 public:
  explicit CRecordIniter(int& deletions) : m_nDeletions(deletions) {}
  ~CRecordIniter() override { ++m_nDeletions; }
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
