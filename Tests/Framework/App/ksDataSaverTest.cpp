/*
 * Tests the saver that keeps one fixed-size record in a save file under the user data folder named
 * by APPDATA. Each test builds a fresh saver through the fixture, which points the pattern initer
 * at that saver's record, and then checks three things: the file on disk, the record in memory and
 * every message box text the saver raised. The first half covers normal loads, saves and
 * overwrites. The second half damages the save file in eight ways and loads it from three callers,
 * checking that damaged bytes never reach the record and that a readable damaged file is copied
 * aside before it is replaced.
 */
#include "Framework/App/ksDataSaver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

// One message box call as the tests compare it, with a missing text already turned into "(none)"
// by Text.
struct SShown {
  std::string title, text, first, second;
  bool operator==(const SShown&) const = default;
};

// Lets gtest print a call in full when an expected list of calls does not match.
std::ostream& operator<<(std::ostream& out, const SShown& shown) {
  return out << "{" << shown.title << " | " << shown.text << " | " << shown.first << " | " << shown.second << "}";
}

// A null button is stored as "(none)", so an expected one-button box can be written as a plain
// string and compared.
std::string Text(const char* text) { return text != nullptr ? text : "(none)"; }

// Remembers what reached the box, then answers as the saver does.
class CRecordingSaver : public CDataSaver {
 public:
  using CDataSaver::CDataSaver;
  // Records the call first and then answers with the base class, so the saver acts just as it
  // would without the recording.
  int ShowMessageModal(const char* title, const char* text, const char* first, const char* second) override {
    m_aShown.push_back({Text(title), Text(text), Text(first), Text(second)});
    return CDataSaver::ShowMessageModal(title, text, first, second);
  }
  std::vector<SShown> m_aShown;
};

// The texts the saver is expected to show. Each has an empty title and either a single OK button
// or Yes and No.
const SShown kCorrupted = {"", "Data file is corrupted!\nLoad failed!", "OK", "(none)"};
const SShown kOverwrite = {"", "File already exists.\nWould you like to overwrite?", "Yes", "No"};
const SShown kSaveFailed = {"", "Save failed!", "OK", "(none)"};
const SShown kUnreadable = {"", "Data file can't be read!\nProgress will not be saved!", "OK", "(none)"};

class DataSaver : public testing::Test {
 protected:
  // Each call replaces the previous saver. The initer is pointed at the new record before it is
  // attached, so loads and defaults work on that saver's memory.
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
  // Declared after m_Temp because its initializer reads m_Temp's path, and members are built in
  // declaration order. LANG fixes the language so the expected texts match.
  CScopedEnvironment m_AppData{"APPDATA", m_Temp.GetPath().c_str()};
  CScopedEnvironment m_Language{"LANG", "en_GB.UTF-8"};
  CPatternIniter m_Initer;
  std::unique_ptr<CRecordingSaver> m_pSaver;
};

}  // namespace

TEST_F(DataSaver, WithoutASaveTheDefaultsAreWrittenAsAValidSave) {
  // With no save file, the load answers false, shows nothing and writes 3352 bytes, and the
  // initer's after-load step does not run.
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
  // The three damages are one byte with bit 0x40 flipped, the good save cut to 3351 of its 3352
  // bytes, and a 5-byte file.
  flipped[10] ^= 0x40;
  const std::string kDamaged[] = {flipped, flipped.substr(0, 3351), "short"};
  for (const std::string& bytes : kDamaged) {
    m_Temp.Write("Pannato/Saves/savegame.sav", bytes);
    // For each damage the load answers false, shows the corrupted message once, keeps the exact
    // bytes in savegame.sav.damaged and leaves the defaults in the record. The next load then
    // succeeds because the defaults were written over the damaged file.
    EXPECT_FALSE(LoadSaveOrWriteDefaults(MakeSaver()));
    EXPECT_EQ(m_pSaver->m_aShown, std::vector<SShown>{kCorrupted}) << bytes.size();
    EXPECT_EQ(m_Temp.Read("Pannato/Saves/savegame.sav.damaged"), bytes);
    EXPECT_TRUE(RecordHoldsDefaults());
    EXPECT_TRUE(LoadSaveOrWriteDefaults(MakeSaver()));
  }
}

TEST_F(DataSaver, OnlyASaverWithoutTheOverwriteFlagAsksBeforeReplacingASave) {
  LoadSaveOrWriteDefaults(MakeSaver());
  // With the flag set, the save replaces the existing file without asking. Without it, the save
  // asks once and still succeeds.
  EXPECT_TRUE(MakeSaver(true).Save());
  EXPECT_TRUE(m_pSaver->m_aShown.empty());
  EXPECT_TRUE(MakeSaver(false).Save());
  EXPECT_EQ(m_pSaver->m_aShown, std::vector<SShown>{kOverwrite});
}

TEST_F(DataSaver, AFailedSaveIsReportedAnswersFalseAndLeavesTheOldFile) {
  LoadSaveOrWriteDefaults(MakeSaver());
  const std::string old = ReadSave();
  // Changes the record so that a successful save would produce different bytes from the old file.
  static_cast<uint8_t*>(m_pSaver->GetRecord())[0] ^= 0xFF;
  {
    // The save runs only while CFailingRename is in scope. The braces end it before the file is
    // read back.
    CFailingRename failing;
    EXPECT_FALSE(m_pSaver->Save());
  }
  EXPECT_EQ(m_pSaver->m_aShown, std::vector<SShown>{kSaveFailed});
  EXPECT_EQ(ReadSave(), old);
}

TEST_F(DataSaver, TheStoragesQuestionReachesTheBoxWithItsContextAsTitleAndIsAnsweredAtOnce) {
  CRecordingSaver& saver = MakeSaver();
  // The first argument becomes the box title. Both calls return 1, whatever the buttons or the
  // last argument.
  EXPECT_EQ(saver.ShowMessage("Memory card", "Go on?", "Yes", "No", 5), 1);
  EXPECT_EQ(saver.ShowMessage("", "", "OK", nullptr, 0), 1);
  EXPECT_EQ(saver.m_aShown, (std::vector<SShown>{{"Memory card", "Go on?", "Yes", "No"}, {"", "", "OK", "(none)"}}));
}

TEST_F(DataSaver, ATitleWithSeparatorsAndReservedCharactersMakesOneFolderBelowTheUserDataFolder) {
  // The saver made here is not the fixture's saver, so it has no initer and saves whatever its
  // record holds.
  const CStr title = MakeSaveFileName("../Pan/na\\to: Day?");
  CDataSaver saver(title.GetText(), CSaveInfo::kRecordSize, true);
  EXPECT_TRUE(saver.Save());
  std::vector<fs::path> below;
  for (const fs::directory_entry& entry : fs::directory_iterator(m_Temp.GetPath())) below.push_back(entry.path());
  // Exactly one entry below the user data folder, and no "Pan" folder beside it, shows that the
  // separators and ".." never made a path outside that folder.
  ASSERT_EQ(below.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(below[0] / "Saves" / "savegame.sav"));
  EXPECT_FALSE(fs::exists(fs::path(m_Temp.GetPath()).parent_path() / "Pan"));
}

namespace {

// How a save file is damaged: its bytes (made from a good save), or a thing in its place.
enum class EDamage { Junk, Short, BadCheck, ExtraBytes, ReadError, OpenError, Folder, Pipe };

// One damage kind, the name used in failure messages, and whether the load is expected to treat
// the file as corrupted rather than unreadable.
struct SDamageCase {
  EDamage damage;
  const char* name;
  bool readable;  // readable but damaged: kept aside, then written over; else never written over
};

// The first four cases write bytes, so the load reads a file and finds it corrupted. The last four
// put something in place of the file that the load can't read.
const SDamageCase kDamageCases[] = {
    {EDamage::Junk, "junk", true},
    {EDamage::Short, "short", true},
    {EDamage::BadCheck, "bad check", true},
    {EDamage::ExtraBytes, "extra bytes", true},
    {EDamage::ReadError, "read error", false},
    {EDamage::OpenError, "open error", false},
    {EDamage::Folder, "folder", false},
    {EDamage::Pipe, "pipe", false},
};

// The three callers of a load: the start-up, the debug menu (a load alone) and the game menu.
enum class ECaller { StartUp, DebugMenu, GameMenu };

// The order in which the damage test runs its callers for each case.
const ECaller kCallers[] = {ECaller::StartUp, ECaller::DebugMenu, ECaller::GameMenu};

// Gives the caller's name for failure messages. The empty string after the switch is reached only
// for a value outside the enum.
const char* Name(ECaller caller) {
  switch (caller) {
    case ECaller::StartUp:
      return "start-up";
    case ECaller::DebugMenu:
      return "debug menu";
    case ECaller::GameMenu:
      return "game menu";
  }
  return "";
}

// Start-up loads or writes the defaults, the debug menu only loads, and the game menu saves only
// when its load fails.
void CallLoad(ECaller caller, CDataSaver& saver) {
  switch (caller) {
    case ECaller::StartUp:
      LoadSaveOrWriteDefaults(saver);
      break;
    case ECaller::DebugMenu:
      saver.Load();
      break;
    case ECaller::GameMenu:
      if (!saver.Load()) saver.Save();
      break;
  }
}

class DamagedSave : public DataSaver {
 protected:
  // Puts the damage in the save file's place; the bytes it holds, empty when it has none.
  std::string Damage(EDamage damage, const std::string& good) const {
    std::string bytes;
    // Clears the path first, so that the link, folder or pipe can be created there and so that
    // each case starts from nothing.
    fs::remove(SavePath());
    switch (damage) {
      case EDamage::Junk:
        bytes = std::string("JUNKJUNKJUNKJUNK") +
                "\x7f\xff\xff\x7f"
                "JUNK";
        break;
      case EDamage::Short:
        // Drops the last 8 bytes of a good save.
        bytes = good.substr(0, good.size() - 8);
        break;
      case EDamage::BadCheck:
        bytes = good;
        // Flips the lowest bit of the first of the last 8 bytes.
        bytes[good.size() - 8] ^= 0x01;
        break;
      case EDamage::ExtraBytes:
        bytes = good + std::string(8, '\0');
        break;
      case EDamage::ReadError:
        // The non-byte cases return "" before the write at the end, leaving the link, folder or
        // pipe in the file's place. OpenError links the path to itself, so opening it fails with a
        // loop of links.
        fs::create_symlink("/proc/self/mem", SavePath());
        return "";
      case EDamage::OpenError:
        fs::create_symlink(SavePath(), SavePath());
        return "";
      case EDamage::Folder:
        fs::create_directory(SavePath());
        return "";
      case EDamage::Pipe:
        mkfifo(SavePath().c_str(), 0644);
        return "";
    }
    m_Temp.Write("Pannato/Saves/savegame.sav", bytes);
    return bytes;
  }
};

}  // namespace

// The record never takes the damaged bytes; nothing damaged is saved with a good check value; a
// readable damaged file is copied aside before it is written over, an unreadable one never is,
// and is said to be unreadable once, by the load.
TEST_F(DamagedSave, NeverReachesTheRecordAndIsNeverLostWithoutACopy) {
  // 8 damages times 3 callers makes 24 runs. Each run deletes the whole app folder and writes a
  // fresh good save, so no run sees another run's files.
  for (const SDamageCase& c : kDamageCases) {
    for (ECaller caller : kCallers) {
      const std::string where = std::string(c.name) + " at the " + Name(caller);
      fs::remove_all(m_Temp.GetPath() + "/Pannato");
      LoadSaveOrWriteDefaults(MakeSaver());
      const std::string good = ReadSave();
      // The start-up runs on a new saver's defaults; the menus on the record of a running game.
      uint8_t* record = static_cast<uint8_t*>(MakeSaver().GetRecord());
      m_Initer.InitDefaults();
      if (caller != ECaller::StartUp) {
        // The menus run on a distinct pattern rather than the defaults, for example byte 100 holds
        // 301 truncated to 45. A record overwritten with loaded bytes or with defaults would then
        // no longer match the snapshot.
        for (uint32_t i = 0; i < CSaveInfo::kRecordSize; ++i) record[i] = static_cast<uint8_t>(i * 3 + 1);
      }
      const std::vector<uint8_t> before(record, record + CSaveInfo::kRecordSize);
      const std::string bytes = Damage(c.damage, good);

      CallLoad(caller, *m_pSaver);

      EXPECT_EQ(memcmp(record, before.data(), before.size()), 0) << where << ": the record is as it was";
      const bool saves = caller != ECaller::DebugMenu;
      // Exactly one message for every caller: corrupted for byte damage, unreadable for the rest.
      EXPECT_EQ(m_pSaver->m_aShown, std::vector<SShown>{c.readable ? kCorrupted : kUnreadable}) << where;
      if (c.readable) {
        EXPECT_EQ(m_Temp.Read("Pannato/Saves/savegame.sav.damaged"), bytes) << where;
        // The file still holds the damaged bytes only after the debug menu, which never saves.
        // Start-up and the game menu write over it.
        EXPECT_EQ(ReadSave() == bytes, !saves) << where;
      } else {
        EXPECT_FALSE(fs::exists(SavePath() + ".damaged")) << where;
        // The folder and the pipe stay as they were. Both link cases must still be links, so the
        // save never replaced them.
        const fs::file_type kept = c.damage == EDamage::Folder ? fs::file_type::directory
                                   : c.damage == EDamage::Pipe ? fs::file_type::fifo
                                                               : fs::file_type::symlink;
        EXPECT_EQ(fs::symlink_status(SavePath()).type(), kept) << where << ": the file is kept";
      }
      // Only the runs that wrote a new file go on to read it back.
      if (!saves || !c.readable) continue;
      // What was written is the record, with a good check value.
      m_pSaver->m_aShown.clear();
      // The record is zeroed so that a load matching the snapshot proves the file holds that
      // record and passes the check.
      memset(record, 0, before.size());
      EXPECT_TRUE(m_pSaver->Load()) << where;
      EXPECT_EQ(memcmp(record, before.data(), before.size()), 0) << where;
    }
  }
}

// A file that can't be read stays as it is for every later save, until it reads again; that it
// can't be read is said once.
TEST_F(DamagedSave, AnUnreadableFileFailsEverySaveUntilALoadReadsIt) {
  LoadSaveOrWriteDefaults(MakeSaver());
  const std::string good = ReadSave();
  fs::rename(SavePath(), SavePath() + ".aside");
  // The good save is moved aside and replaced by a link to a file the saver can't read.
  fs::create_symlink("/proc/self/mem", SavePath());
  // The first save answers false even though no load has run since the link was made.
  EXPECT_FALSE(m_pSaver->Save()) << "the save finds it unreadable without a load";
  EXPECT_FALSE(m_pSaver->Load());
  EXPECT_FALSE(m_pSaver->Save());
  // Two saves and a load show the unreadable message only once.
  EXPECT_EQ(m_pSaver->m_aShown, std::vector<SShown>{kUnreadable});
  EXPECT_TRUE(fs::is_symlink(SavePath()));
  fs::remove(SavePath());
  fs::rename(SavePath() + ".aside", SavePath());
  // With the good file back, the load succeeds and saving again writes exactly the old bytes,
  // since the record still held them.
  EXPECT_TRUE(m_pSaver->Load());
  EXPECT_TRUE(m_pSaver->Save());
  EXPECT_EQ(ReadSave(), good);
}
