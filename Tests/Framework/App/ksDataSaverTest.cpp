#include "Framework/App/ksDataSaver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksDataIniter.h"
#include "Framework/App/ksSaveInfo.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Support/FailingRename.h"
#include "Support/PatternSave.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

using namespace Kestrom;
namespace fs = std::filesystem;

namespace {

struct SShown {
  std::string title, text, first, second;
  bool operator==(const SShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SShown& shown) {
  return out << "{" << shown.title << " | " << shown.text << " | " << shown.first << " | " << shown.second << "}";
}

std::string Text(const char* text) { return text != nullptr ? text : "(none)"; }

// Remembers what reached the box, then answers as the saver does.
class CRecordingSaver : public CDataSaver {
 public:
  using CDataSaver::CDataSaver;
  int ShowMessageModal(const char* title, const char* text, const char* first, const char* second) override {
    m_aShown.push_back({Text(title), Text(text), Text(first), Text(second)});
    return CDataSaver::ShowMessageModal(title, text, first, second);
  }
  std::vector<SShown> m_aShown;
};

const SShown kCorrupted = {"", "Data file is corrupted!\nLoad failed!", "OK", "(none)"};
const SShown kOverwrite = {"", "File already exists.\nWould you like to overwrite?", "Yes", "No"};
const SShown kSaveFailed = {"", "Save failed!", "OK", "(none)"};

class DataSaver : public testing::Test {
 protected:
  CRecordingSaver& MakeSaver(bool overwrite = true) {
    m_pSaver = std::make_unique<CRecordingSaver>("Pannato", CSaveInfo::kRecordSize, overwrite);
    m_Initer.SetRecord(m_pSaver->GetRecord());
    m_pSaver->SetDataIniter(&m_Initer);
    return *m_pSaver;
  }
  std::string SavePath() const { return m_Temp.GetPath() + "/Pannato/Saves/savegame.sav"; }
  std::string ReadSave() const { return m_Temp.Read("Pannato/Saves/savegame.sav"); }
  bool RecordHoldsDefaults() const { return HoldsPatternDefaults(m_pSaver->GetRecord()); }

  CTempFolder m_Temp;
  CScopedEnvironment m_AppData{"APPDATA", m_Temp.GetPath().c_str()};
  CScopedEnvironment m_Language{"LANG", "en_GB.UTF-8"};
  CPatternIniter m_Initer;
  std::unique_ptr<CRecordingSaver> m_pSaver;
};

}  // namespace

TEST_F(DataSaver, WithoutASaveTheDefaultsAreWrittenAsAValidSave) {
  EXPECT_FALSE(LoadSaveOrWriteDefaults(MakeSaver()));
  EXPECT_TRUE(m_pSaver->m_aShown.empty());
  EXPECT_EQ(ReadSave().size(), 3352u);
  EXPECT_EQ(m_Initer.m_nAfterLoads, 0);
  // A fresh saver reads them back: the check value is good, and the initer checks what it read.
  memset(MakeSaver().GetRecord(), 0, CSaveInfo::kRecordSize);
  EXPECT_TRUE(LoadSaveOrWriteDefaults(*m_pSaver));
  EXPECT_TRUE(RecordHoldsDefaults());
  EXPECT_EQ(m_Initer.m_nAfterLoads, 1);
}

TEST_F(DataSaver, ADamagedSaveIsReportedKeptAsideAndReplacedByTheDefaults) {
  LoadSaveOrWriteDefaults(MakeSaver());
  std::string flipped = ReadSave();
  flipped[10] ^= 0x40;
  const std::string kDamaged[] = {flipped, flipped.substr(0, 3351), "short"};
  for (const std::string& bytes : kDamaged) {
    m_Temp.Write("Pannato/Saves/savegame.sav", bytes);
    EXPECT_FALSE(LoadSaveOrWriteDefaults(MakeSaver()));
    EXPECT_EQ(m_pSaver->m_aShown, std::vector<SShown>{kCorrupted}) << bytes.size();
    EXPECT_EQ(m_Temp.Read("Pannato/Saves/savegame.sav.damaged"), bytes);
    EXPECT_TRUE(RecordHoldsDefaults());
    EXPECT_TRUE(LoadSaveOrWriteDefaults(MakeSaver()));
  }
}

TEST_F(DataSaver, OnlyASaverWithoutTheOverwriteFlagAsksBeforeReplacingASave) {
  LoadSaveOrWriteDefaults(MakeSaver());
  EXPECT_TRUE(MakeSaver(true).Save());
  EXPECT_TRUE(m_pSaver->m_aShown.empty());
  EXPECT_TRUE(MakeSaver(false).Save());
  EXPECT_EQ(m_pSaver->m_aShown, std::vector<SShown>{kOverwrite});
}

TEST_F(DataSaver, AFailedSaveIsReportedAnswersFalseAndLeavesTheOldFile) {
  LoadSaveOrWriteDefaults(MakeSaver());
  const std::string old = ReadSave();
  static_cast<uint8_t*>(m_pSaver->GetRecord())[0] ^= 0xFF;
  {
    CFailingRename failing;
    EXPECT_FALSE(m_pSaver->Save());
  }
  EXPECT_EQ(m_pSaver->m_aShown, std::vector<SShown>{kSaveFailed});
  EXPECT_EQ(ReadSave(), old);
}

TEST_F(DataSaver, TheStoragesQuestionReachesTheBoxWithItsContextAsTitleAndIsAnsweredAtOnce) {
  CRecordingSaver& saver = MakeSaver();
  EXPECT_EQ(saver.ShowMessage("Memory card", "Go on?", "Yes", "No", 5), 1);
  EXPECT_EQ(saver.ShowMessage("", "", "OK", nullptr, 0), 1);
  EXPECT_EQ(saver.m_aShown, (std::vector<SShown>{{"Memory card", "Go on?", "Yes", "No"}, {"", "", "OK", "(none)"}}));
}

TEST_F(DataSaver, ATitleWithSeparatorsAndReservedCharactersMakesOneFolderBelowTheUserDataFolder) {
  const CStr title = MakeSaveFileName("../Pan/na\\to: Day?");
  CDataSaver saver(title.GetText(), CSaveInfo::kRecordSize, true);
  EXPECT_TRUE(saver.Save());
  std::vector<fs::path> below;
  for (const fs::directory_entry& entry : fs::directory_iterator(m_Temp.GetPath())) below.push_back(entry.path());
  ASSERT_EQ(below.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(below[0] / "Saves" / "savegame.sav"));
  EXPECT_FALSE(fs::exists(fs::path(m_Temp.GetPath()).parent_path() / "Pan"));
}
