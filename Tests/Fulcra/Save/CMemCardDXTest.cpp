/*
 * Tests file-based save storage. The record buffer is the record rounded up to a multiple of eight
 * plus an eight-byte trailer. It is written to a .sav file under Game/Saves in the user data
 * folder and read back. Damaged, unreadable or planted files, refused overwrites and failed
 * renames keep the old file and report through ShowMessage, which the test card answers from a
 * queue. The fixture sets APPDATA, XDG_DATA_HOME and LANG so each test uses its own temporary
 * folder and gets English message texts.
 */
#include "Fulcra/Save/CMemCardDX.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Support/FailingRename.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Shown {
  std::string text;
  std::string firstButton;
  std::string secondButton;  // empty for a message with one button
};

// Answers each message with the next queued answer and remembers what it was shown.
class CAnsweringMemCard : public CMemCardDX {
 public:
  CAnsweringMemCard(const char* folderName, uint32_t dataSize, void** buffer)
      : CMemCardDX(folderName, dataSize, buffer) {}

  // Checks that every message has an empty context, records it, and returns the next queued
  // answer; with no answers left the test fails and 1 is returned.
  int ShowMessage(const char* context, const char* text, const char* firstButton, const char* secondButton,
                  int) override {
    EXPECT_STREQ(context, "");
    m_aShown.push_back({text, firstButton, secondButton != nullptr ? secondButton : ""});
    if (m_aAnswers.empty()) {
      ADD_FAILURE() << "unexpected message: " << text;
      return 1;
    }
    const int answer = m_aAnswers.front();
    m_aAnswers.pop_front();
    return answer;
  }

  // As these tests use them, 0 shows the same message again, 1 picks the first button and 2 the
  // second.
  std::deque<int> m_aAnswers;
  std::vector<Shown> m_aShown;
};

// Every regular file below the folder, by full path.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // The error-code form means a missing folder yields an empty list instead of throwing.
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->is_regular_file()) files.push_back(entry->path().string());
  }
  return files;
}

// A folder path of exactly the length, made of folders below the base.
std::string FolderOfLength(std::string folder, size_t length) {
  const size_t kPart = 100;
  while (length - folder.size() > kPart + 2) folder += "/" + std::string(kPart, 'd');
  return folder + "/" + std::string(length - folder.size() - 1, 'e');
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// These texts are English because the fixture sets LANG to en_GB.
const Shown kCorrupted = {"Data file is corrupted!\nLoad failed!", "OK", ""};
const Shown kOverwrite = {"File already exists.\nWould you like to overwrite?", "Yes", "No"};
const Shown kSaveFailed = {"Save failed!", "OK", ""};
const Shown kUnreadable = {"Data file can't be read!\nProgress will not be saved!", "OK", ""};

bool operator==(const Shown& a, const Shown& b) {
  return a.text == b.text && a.firstButton == b.firstButton && a.secondButton == b.secondButton;
}

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  return out << "{" << shown.text << " | " << shown.firstButton << " | " << shown.secondButton << "}";
}

class CMemCardDXTest : public testing::Test {
 protected:
  static constexpr uint32_t kRecordSize = 3340;

  // This path is relative to the temporary folder, which XDG_DATA_HOME points at while APPDATA is
  // unset.
  static constexpr char kSaves[] = "Game/Saves/";

  std::string SaveFolder() const { return m_Temp.GetPath() + "/" + kSaves; }
  std::string SavePath(const char* name = "savegame") const { return SaveFolder() + name + ".sav"; }
  std::string ReadSave() const { return m_Temp.Read(std::string(kSaves) + "savegame.sav"); }
  void WriteSave(const std::string& bytes) const { m_Temp.Write(std::string(kSaves) + "savegame.sav", bytes); }

  CAnsweringMemCard& MakeCard(uint32_t dataSize = kRecordSize) {
    // Replaces any earlier card; the new card sets m_pRecord to its own record buffer.
    m_pCard = std::make_unique<CAnsweringMemCard>("Game", dataSize, &m_pRecord);
    return *m_pCard;
  }
  uint8_t* Record() const { return static_cast<uint8_t*>(m_pRecord); }

  // A good save file holding the given first byte.
  std::string SaveWithFirstByte(uint8_t value) {
    CAnsweringMemCard& card = MakeCard();
    // The overwrite flag stops any question if a save already exists.
    card.SetOverwrite(true);
    Record()[0] = value;
    EXPECT_TRUE(card.Save());
    return ReadSave();
  }

  // A new card whose record differs from the save file already on disk (m_sOldSave).
  CAnsweringMemCard& CardOverAnOldSave(bool overwrite) {
    // The file on disk keeps first byte 1, while the new card's record has 2.
    m_sOldSave = SaveWithFirstByte(1);
    CAnsweringMemCard& card = MakeCard();
    if (overwrite) card.SetOverwrite(true);
    Record()[0] = 2;
    return card;
  }

  CTempFolder m_Temp;
  // With APPDATA unset, XDG_DATA_HOME chooses the user data folder.
  CScopedEnvironment m_AppData{"APPDATA", nullptr};
  CScopedEnvironment m_DataHome{"XDG_DATA_HOME", m_Temp.GetPath().c_str()};
  CScopedEnvironment m_Language{"LANG", "en_GB.UTF-8"};
  std::unique_ptr<CAnsweringMemCard> m_pCard;
  void* m_pRecord = nullptr;
  std::string m_sOldSave;
};

TEST_F(CMemCardDXTest, BufferIsTheRecordRoundedUpToEightPlusTheTrailer) {
  const uint32_t kCases[][2] = {{3340, 3352}, {13, 24}, {16, 24}, {0, 8}};
  // 3340 rounds up to 3344 and the trailer makes 3352; 13 and 16 both give 16 + 8; 0 gives the
  // trailer alone.
  for (const auto& c : kCases) EXPECT_EQ(MakeCard(c[0]).GetBufferSize(), c[1]) << c[0];
  EXPECT_EQ(Record()[0], 0);
}

TEST_F(CMemCardDXTest, FolderLevelsAreCreatedUnderTheUserDataFolder) {
  CTempFolder appData;
  CScopedEnvironment windowsStyle("APPDATA", (appData.GetPath() + "/Roaming").c_str());
  MakeCard();
  // When APPDATA is set it is used instead of XDG_DATA_HOME, and the nested Game/Saves folders are
  // created inside it.
  EXPECT_TRUE(fs::is_directory(appData.GetPath() + "/Roaming/Game/Saves"));
  EXPECT_FALSE(fs::exists(m_Temp.GetPath() + "/Game"));
}

// Long user-data folders give long paths, kept whole; one the system refuses fails cleanly, and
// a save is never written under a shortened name.
TEST_F(CMemCardDXTest, LongUserDataFoldersSaveWholeOrFailCleanly) {
  struct LengthCase {
    size_t length;
    bool saved;
  };
  // Paths of 490 to 600 characters save whole, while the system refuses the 5000-character one.
  const LengthCase kCases[] = {{490, true}, {500, true}, {600, true}, {5000, false}};
  for (const LengthCase& c : kCases) {
    CTempFolder root;
    const std::string userData = FolderOfLength(root.GetPath(), c.length);
    ASSERT_EQ(userData.size(), c.length);
    CScopedEnvironment appData("APPDATA", userData.c_str());
    CAnsweringMemCard& card = MakeCard();
    Record()[0] = 9;
    if (!c.saved) card.m_aAnswers = {1};
    EXPECT_EQ(card.Save(), c.saved) << c.length;
    // A failed save leaves the card dirty, and a successful one clears it.
    EXPECT_EQ(card.IsDirty(), !c.saved) << c.length;
    const std::string path = userData + "/Game/Saves/savegame.sav";
    EXPECT_EQ(FilesBelow(root.GetPath()), c.saved ? std::vector<std::string>{path} : std::vector<std::string>{})
        << c.length;
    EXPECT_EQ(card.m_aShown, c.saved ? std::vector<Shown>{} : std::vector<Shown>{kUnreadable}) << c.length;

    Record()[0] = 0;
    EXPECT_EQ(card.Load(), c.saved) << c.length;
    EXPECT_EQ(Record()[0], c.saved ? 9 : 0) << c.length;
    // The failed load after the failed save does not repeat the message.
    EXPECT_EQ(card.m_aShown.size(), c.saved ? 0u : 1u) << "what can't be opened is said once";
  }
}

// A folder where the save file should be can't be read: the load finds no save, the save fails,
// and the folder stays. That it can't be read is said once.
TEST_F(CMemCardDXTest, AFolderInTheSaveFilesPlaceIsAnUnreadableFile) {
  CAnsweringMemCard& card = MakeCard();
  // A folder now stands at the save file's path.
  ASSERT_TRUE(fs::create_directory(SavePath()));
  card.m_aAnswers = {1};
  EXPECT_FALSE(card.Save());
  EXPECT_TRUE(card.IsDirty());
  EXPECT_EQ(card.m_aShown, std::vector<Shown>{kUnreadable}) << "no question about overwriting";
  EXPECT_FALSE(card.Load());
  EXPECT_FALSE(card.Save());
  EXPECT_EQ(card.m_aShown.size(), 1u) << "said once";
  EXPECT_TRUE(fs::is_directory(SavePath()));
  EXPECT_TRUE(fs::is_empty(SavePath()));
  // No temporary or damaged copy is left beside it.
  EXPECT_EQ(FilesIn(SaveFolder()), std::vector<std::string>{"savegame.sav"});
}

TEST_F(CMemCardDXTest, SaveThenLoadGivesTheRecordBack) {
  CAnsweringMemCard& card = MakeCard();
  for (uint32_t i = 0; i < kRecordSize; ++i) Record()[i] = static_cast<uint8_t>(i);
  EXPECT_TRUE(card.Save());
  EXPECT_FALSE(card.IsDirty());
  // 3340 record bytes rounded up to 3344, plus the 8-byte trailer.
  EXPECT_EQ(fs::file_size(SavePath()), 3352u);

  memset(Record(), 0, kRecordSize);
  EXPECT_TRUE(card.Load());
  EXPECT_EQ(Record()[200], 200);
  EXPECT_TRUE(card.m_aShown.empty());
}

TEST_F(CMemCardDXTest, LoadOfAMissingFileFailsSilently) {
  CAnsweringMemCard& card = MakeCard();
  EXPECT_FALSE(card.Load());
  // A failed load of a missing file does not mark the card dirty.
  EXPECT_FALSE(card.IsDirty());
  EXPECT_TRUE(card.m_aShown.empty());
}

TEST_F(CMemCardDXTest, DamagedFilesShowTheCorruptedMessage) {
  const std::string good = SaveWithFirstByte(7);
  std::string flippedData = good;
  // One bit is flipped in the record data and one at offset 3344, the first trailer byte.
  flippedData[100] ^= 0x10;
  std::string flippedCheck = good;
  flippedCheck[3344] ^= 0x01;
  // The size is part of the format: a good save with anything after it is damaged too.
  const std::string kDamaged[] = {flippedData, flippedCheck, good.substr(0, good.size() - 1), "", good + '\0'};
  for (const std::string& bytes : kDamaged) {
    WriteSave(bytes);
    CAnsweringMemCard& card = MakeCard();
    // Answer 0 shows the message again and 1 accepts it, so the text appears twice.
    card.m_aAnswers = {0, 1};
    EXPECT_FALSE(card.Load()) << bytes.size();
    EXPECT_EQ(card.m_aShown, (std::vector<Shown>{kCorrupted, kCorrupted})) << bytes.size();
    // The record keeps the zero it started with, so no bytes from the file are copied in.
    EXPECT_EQ(Record()[0], 0) << bytes.size() << ": the record is not what was read";
  }
}

TEST_F(CMemCardDXTest, ADamagedFileIsKeptBesideItOnceAndNeverListed) {
  const std::string good = SaveWithFirstByte(7);
  // A short prefix and a file of the right size whose content is wrong.
  const std::string kDamaged[] = {good.substr(0, 100), std::string(3352, 'x')};
  for (const std::string& bytes : kDamaged) {
    WriteSave(bytes);
    CAnsweringMemCard& card = MakeCard();
    card.m_aAnswers = {1};
    EXPECT_FALSE(card.Load());
    // The load copies the damaged bytes to .damaged beside the file and leaves the original as it
    // was.
    EXPECT_EQ(m_Temp.Read(std::string(kSaves) + "savegame.sav.damaged"), bytes) << bytes.size();
    EXPECT_EQ(ReadSave(), bytes);
    const char* const* names = card.ListSaves();
    ASSERT_NE(names[0], nullptr);
    EXPECT_STREQ(names[0], "savegame");
    EXPECT_EQ(names[1], nullptr);
  }
  // Both rounds leave just two files, the save and one .damaged copy, which the second round
  // replaces.
  EXPECT_EQ(FilesIn(SaveFolder()).size(), 2u);
}

TEST_F(CMemCardDXTest, AMissingOrUnreadableFileLeavesNoDamagedCopy) {
  CAnsweringMemCard& card = MakeCard();
  EXPECT_FALSE(card.Load());
  EXPECT_TRUE(card.m_aShown.empty()) << "a missing file is no save, and says nothing";
  // A folder at the save path counts as unreadable, not corrupted, so nothing is copied aside.
  fs::create_directories(SavePath());
  card.m_aAnswers = {0, 1};
  EXPECT_FALSE(card.Load());
  EXPECT_FALSE(fs::exists(SavePath() + ".damaged"));
  EXPECT_EQ(card.m_aShown, (std::vector<Shown>{kUnreadable, kUnreadable})) << "asked again until answered";
}

namespace {

// What a hostile hand may leave at one of the names the storage writes or reads.
enum class EPlanted { Link, Pipe, Folder, StaleFile };

struct SPlantedCase {
  const char* name;  // in the save folder
  EPlanted planted;
  bool damagedSave;          // a damaged save stands beside it, so that a load copies it aside
  std::vector<Shown> shown;  // by a load, then two saves
  bool saved;
};

// Links, pipes and folders at the temporary name make both saves fail, while a stale file there is
// replaced and the save succeeds. A damaged save beside them makes the load report corruption
// first. Items at the save's own name are reported as unreadable once.
const SPlantedCase kPlantedCases[] = {
    {"savegame.sav.tmp", EPlanted::Link, false, {kSaveFailed, kSaveFailed}, false},
    {"savegame.sav.tmp", EPlanted::Pipe, false, {kSaveFailed, kSaveFailed}, false},
    {"savegame.sav.tmp", EPlanted::Folder, false, {kSaveFailed, kSaveFailed}, false},
    {"savegame.sav.tmp", EPlanted::StaleFile, false, {}, true},
    {"savegame.sav.damaged.tmp", EPlanted::Link, true, {kCorrupted, kSaveFailed, kSaveFailed}, false},
    {"savegame.sav.damaged", EPlanted::Link, true, {kCorrupted, kSaveFailed, kSaveFailed}, false},
    {"savegame.sav.damaged", EPlanted::Pipe, true, {kCorrupted, kSaveFailed, kSaveFailed}, false},
    {"savegame.sav.damaged.tmp", EPlanted::StaleFile, true, {kCorrupted}, true},
    {"savegame.sav", EPlanted::Link, false, {kUnreadable}, false},
    {"savegame.sav", EPlanted::Pipe, false, {kUnreadable}, false},
};

void PrintTo(const SPlantedCase& c, std::ostream* out) { *out << c.name << " " << int(c.planted); }

}  // namespace

// Nothing is written through a link, nor into anything but a regular file of the storage's own;
// a pipe is never waited on. A link's target, outside the save folder, stays as it was.
TEST_F(CMemCardDXTest, WritesNoThingPlantedAtItsNamesAndNeverWaitsOnOne) {
  for (const SPlantedCase& c : kPlantedCases) {
    const std::string where = testing::PrintToString(c);
    // Each case starts from an empty save folder and makes one good save.
    fs::remove_all(SaveFolder());
    const std::string good = SaveWithFirstByte(3);
    if (c.damagedSave) {
      WriteSave(good.substr(0, 100));
    } else {
      fs::remove(SavePath());
    }
    CTempFolder elsewhere;
    // The link target lies outside the save folder and holds a good save, which must stay
    // unchanged.
    const std::string target = elsewhere.Write("target", good);
    const std::string planted = SaveFolder() + c.name;
    switch (c.planted) {
      case EPlanted::Link:
        fs::create_symlink(target, planted);
        break;
      case EPlanted::Pipe:
        ASSERT_EQ(mkfifo(planted.c_str(), 0644), 0) << where;
        break;
      case EPlanted::Folder:
        fs::create_directory(planted);
        break;
      case EPlanted::StaleFile:
        m_Temp.Write(kSaves + std::string(c.name), "left by a crash");
        break;
    }
    CAnsweringMemCard& card = MakeCard();
    card.SetOverwrite(true);
    // Every message gets answer 1, and the expected sequence is given by the case.
    card.m_aAnswers = {1, 1, 1};
    EXPECT_FALSE(card.Load()) << where;
    Record()[0] = 5;
    EXPECT_EQ(card.Save(), c.saved) << where;
    EXPECT_EQ(card.Save(), c.saved) << where;
    EXPECT_EQ(card.m_aShown, c.shown) << where;
    EXPECT_EQ(elsewhere.Read("target"), good) << where;
    EXPECT_EQ(FilesBelow(elsewhere.GetPath()), std::vector<std::string>{target}) << where;
    if (c.planted == EPlanted::StaleFile) {
      // The stale file is gone once the save has gone through.
      EXPECT_FALSE(fs::exists(planted)) << where;
    } else {
      EXPECT_EQ(fs::symlink_status(planted).type(), c.planted == EPlanted::Link   ? fs::file_type::symlink
                                                    : c.planted == EPlanted::Pipe ? fs::file_type::fifo
                                                                                  : fs::file_type::directory)
          << where << ": left as it stands";
    }
    if (c.saved) {
      EXPECT_EQ(ReadSave()[0], 5) << where;
    }
  }
}

TEST_F(CMemCardDXTest, SaveOverAnExistingFileAsksFirst) {
  CAnsweringMemCard& card = CardOverAnOldSave(false);
  // The first answer shows the question again; the second says Yes, and the save writes first byte
  // 2.
  card.m_aAnswers = {0, 1};
  EXPECT_TRUE(card.Save());
  EXPECT_EQ(card.m_aShown, (std::vector<Shown>{kOverwrite, kOverwrite}));
  EXPECT_EQ(ReadSave()[0], 2);
}

TEST_F(CMemCardDXTest, RefusingToOverwriteKeepsTheOldFile) {
  CAnsweringMemCard& card = CardOverAnOldSave(false);
  // Answer 2 means No, and the failure notice that follows is acknowledged; the old bytes stay on
  // disk and the card stays dirty.
  card.m_aAnswers = {2, 1};
  EXPECT_FALSE(card.Save());
  EXPECT_EQ(card.m_aShown, (std::vector<Shown>{kOverwrite, kSaveFailed}));
  EXPECT_TRUE(card.IsDirty());
  EXPECT_EQ(ReadSave(), m_sOldSave);
}

TEST_F(CMemCardDXTest, MessagesAreInTheSystemLanguage) {
  // With LANG set to German, both the texts and the button labels change.
  CScopedEnvironment german("LANG", "de_DE.UTF-8");
  CAnsweringMemCard& card = CardOverAnOldSave(false);
  card.m_aAnswers = {2, 1};
  EXPECT_FALSE(card.Save());
  const std::vector<Shown> kGerman = {
      {"Datei existiert bereits.\nMöchten Sie diese Daten überschreiben?", "Ja", "Nein"},
      {"Speichern gescheitert!", "OK", ""}};
  EXPECT_EQ(card.m_aShown, kGerman);
}

TEST_F(CMemCardDXTest, NoQuestionWithoutAFileOrWithTheOverwriteFlag) {
  CAnsweringMemCard& card = MakeCard();
  EXPECT_TRUE(card.Save());
  card.SetOverwrite(true);
  EXPECT_TRUE(card.GetOverwrite());
  // Setting the overwrite flag marks the card dirty again after the save.
  EXPECT_TRUE(card.IsDirty());
  EXPECT_TRUE(card.Save());
  EXPECT_TRUE(card.m_aShown.empty());
}

// A file where the folder should be: no save file can be there, nor read.
TEST_F(CMemCardDXTest, SaveThatCantWriteReportsFailure) {
  // A file named Game stands where the folder should be.
  m_Temp.Write("Game", "a file where the folder should be");
  CAnsweringMemCard& card = MakeCard();
  card.m_aAnswers = {1};
  EXPECT_FALSE(card.Save());
  EXPECT_TRUE(card.IsDirty());
  EXPECT_EQ(card.m_aShown, std::vector<Shown>{kUnreadable});
}

TEST_F(CMemCardDXTest, FailedRenameKeepsTheOldFileAndReportsFailure) {
  CAnsweringMemCard& card = CardOverAnOldSave(true);
  card.m_aAnswers = {1};
  // The rename mode is reset before any checks so that later saves rename normally.
  g_renameMode = RenameMode::Fail;
  const bool saved = card.Save();
  g_renameMode = RenameMode::Normal;
  EXPECT_FALSE(saved);
  EXPECT_EQ(card.m_aShown, std::vector<Shown>{kSaveFailed});
  EXPECT_EQ(ReadSave(), m_sOldSave);
  // The failed rename leaves no temporary file behind.
  EXPECT_EQ(FilesIn(SaveFolder()), std::vector<std::string>{"savegame.sav"});
}

TEST_F(CMemCardDXTest, CrashBeforeTheRenameKeepsTheOldFile) {
  CAnsweringMemCard& card = CardOverAnOldSave(true);
  // In the child process the rename exits with code 3 before completing, and the parent's file
  // still loads as the old save.
  EXPECT_EXIT(
      {
        g_renameMode = RenameMode::Crash;
        card.Save();
      },
      testing::ExitedWithCode(3), "");
  EXPECT_EQ(ReadSave(), m_sOldSave);
  EXPECT_TRUE(card.Load());
  EXPECT_EQ(Record()[0], 1);
}

TEST_F(CMemCardDXTest, ListSavesGivesNamesInListingOrder) {
  CAnsweringMemCard& card = MakeCard();
  EXPECT_FALSE(card.SaveExists("a"));
  for (const char* name : {"a.sav", "B.sav", "notes.txt", "c.sav.tmp", "D.SAV"})
    m_Temp.Write(kSaves + std::string(name), "x");
  fs::create_directory(SaveFolder() + "/folder.sav");

  std::vector<std::string> expected;
  for (const fs::directory_entry& entry : fs::directory_iterator(SaveFolder())) {
    const std::string file = entry.path().filename().string();
    // Only regular files ending in lower-case .sav count, so a and B are listed, while D.SAV,
    // c.sav.tmp, notes.txt and folder.sav are not.
    if (entry.is_regular_file() && file.ends_with(".sav")) expected.push_back(file.substr(0, file.size() - 4));
  }
  std::vector<std::string> listed;
  for (const char* const* name = card.ListSaves(); *name != nullptr; ++name) listed.push_back(*name);

  EXPECT_EQ(listed, expected);
  EXPECT_EQ(listed.size(), 2u);
  // SaveExists ignores case: "b" finds B.sav and "A" finds a.sav.
  EXPECT_TRUE(card.SaveExists("b"));
  EXPECT_TRUE(card.SaveExists("A"));
  EXPECT_FALSE(card.SaveExists("c"));
  EXPECT_FALSE(card.SaveExists("notes"));
}

TEST_F(CMemCardDXTest, SetSaveNameChoosesTheFileInsideTheSaveFolder) {
  struct Case {
    const char* name;
    const char* file;
  };
  // Only the last part of a path is kept, and an empty name falls back to "savegame".
  const Case kCases[] = {{"Anna", "Anna"}, {"../../escape", "escape"}, {"", "savegame"}};
  for (const Case& c : kCases) {
    CAnsweringMemCard& card = MakeCard();
    card.SetSaveName(c.name);
    // Choosing a save name marks the card dirty.
    EXPECT_TRUE(card.IsDirty());
    EXPECT_TRUE(card.Save()) << c.name;
    EXPECT_TRUE(fs::is_regular_file(SavePath(c.file))) << c.name;
  }
  // Nothing was written above the save folder.
  EXPECT_FALSE(fs::exists(m_Temp.GetPath() + "/escape.sav"));
}

}  // namespace
