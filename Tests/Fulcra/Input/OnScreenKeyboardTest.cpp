/*
 * Tests the on-screen keyboard built from the demo folder: its 4 by 11 grid of keys, textures,
 * sounds, colours read from osk.gcfg, and what pressing keys does to the text, cursor, layer and
 * flags. The fixture writes the folder once per suite and copies it into a fresh mounted content
 * folder for each test. It also creates a texture manager and a sound manager that mixes into
 * memory. Each test calls OnScreenKeyboardInit itself, and teardown frees the keyboard before
 * destroying the managers. Presses call a key's action directly and read back which sample it
 * played.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Input/OnScreenKeyboard.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Platform/Audio/AudioDevice.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/OskWriter.h"

namespace {

// Prefix of every fatal message: the source file name, at the start or after a slash, then the
// line number in parentheses. Each death test appends its expected text as a regular expression.
const char kFatal[] = "(^|/)OnScreenKeyboard\\.cpp\\([0-9]+\\): ";

// Lists the channels in blue, green, red, alpha order, so expected vectors are written in that
// order; #00FF80 reads back as {128, 255, 0, 255}.
std::vector<int> Bytes(const SOnScreenKeyboardColor& color) {
  return {color.m_nBlue, color.m_nGreen, color.m_nRed, color.m_nAlpha};
}

// The demo folder "OSK" (written once: rasterising its font takes a while) in a fresh content
// folder for each test, with a texture manager and a sound manager mixing into memory.
class OnScreenKeyboardTest : public testing::Test {
 protected:
  // Runs once for the suite, so the slow font rasterising is paid once; the folder lives until
  // TearDownTestSuite.
  static void SetUpTestSuite() {
    s_pDemo = std::make_unique<CTempFolder>();
    ASSERT_TRUE(WriteOskFolder(s_pDemo->GetPath()));
  }
  static void TearDownTestSuite() { s_pDemo.reset(); }

  void SetUp() override {
    // Copies recursively into this test's own base directory before mounting, so a test can
    // rewrite or delete files without touching the others.
    std::filesystem::copy(s_pDemo->GetPath(), Content(), std::filesystem::copy_options::recursive);
    m_Folder.Mount(false);
    g_pTextureManager = new CTextureManager("");
    // The memory output is chosen before the sound manager is created, so the new manager mixes
    // into memory.
    Platform::SelectAudioOutput(Platform::AudioOutput::Memory);
    CSoundManager::Create();
  }

  void TearDown() override {
    // Freeing first releases the keyboard's textures and samples while both managers still exist.
    // Freeing an unbuilt keyboard does nothing, as FreeingReleasesEverythingAndOnlyOnce checks.
    OnScreenKeyboardFree();
    CSoundManager::Destroy(g_pSoundManager);
    delete g_pTextureManager;
    g_pTextureManager = nullptr;
  }

  std::string Content() const { return m_Folder.GetTemp().GetPath() + "/" + CVfsFolder::kBase; }
  // Replaces the keyboard's configuration in the mounted folder; it has to be called before
  // OnScreenKeyboardInit, which reads it.
  void WriteConfig(const std::string& text) { m_Folder.Add("OSK/osk.gcfg", text); }

  // An empty cell of the grid is a null pointer, so callers must name a filled cell.
  static OnScreenKey* Key(int row, int column) { return g_pOnScreenKeyboard->m_apKeys[row][column]; }

  // Presses the key and tells which sample it played.
  static const SoundSample* Press(OnScreenKey* key) {
    // The action plays its sound; the voice numbered g_nVoiceSequence gives the sample. StopAll
    // clears the voices so the next press is read on its own.
    key->m_pAction(key);
    const SoundVoice* voice = g_pSoundManager->FindVoice(g_nVoiceSequence);
    // No voice found means no sound was played, which is reported as null.
    const SoundSample* played = voice ? voice->sample : nullptr;
    g_pSoundManager->StopAll();
    return played;
  }
  static const SoundSample* Press(int row, int column) { return Press(Key(row, column)); }
  static const SoundSample* PressSound() { return g_pOnScreenKeyboard->m_pPressSound; }
  static const SoundSample* FailSound() { return g_pOnScreenKeyboard->m_pFailSound; }

  // Shared by every test of the suite, and by the death tests that alias the fixture.
  static inline std::unique_ptr<CTempFolder> s_pDemo;
  CVfsFolder m_Folder;
};

}  // namespace

TEST_F(OnScreenKeyboardTest, BuildsTheGridOfTheDemoFolder) {
  OnScreenKeyboardInit();
  ASSERT_TRUE(g_bOnScreenKeyboardBuilt);
  const OnScreenKeyboard& keyboard = *g_pOnScreenKeyboard;
  // Each cell's characters in layers 0 and 1; "" is an empty cell, "<x>" a key of its own.
  const char* const kGrid[4][11] = {
      {"11", "22", "33", "44", "55", "66", "77", "88", "99", "00", "<backspace>"},
      {"Qq", "Ww", "Ee", "Rr", "Tt", "Yy", "Uu", "Ii", "Oo", "Pp", ""},
      {"Aa", "Ss", "Dd", "Ff", "Gg", "Hh", "Jj", "Kk", "Ll", "", "<shift>"},
      {"", "Zz", "Xx", "Cc", "Vv", "Bb", "Nn", "Mm", "<ok>", "<cancel>", "  "},
  };
  const struct {
    const char* name;
    OnScreenKeyAction action;
    TextureRecord* texture;
  } kSpecial[] = {
      {"<backspace>", OnScreenKeyBackspace, keyboard.m_pBackspaceTexture},
      {"<shift>", OnScreenKeyShift, keyboard.m_pWideKeyTexture},
      {"<ok>", OnScreenKeyOk, keyboard.m_pOkTexture},
      {"<cancel>", OnScreenKeyCancel, keyboard.m_pCancelTexture},
  };
  // Counts filled cells: 41 of the 44, the grid having three empty ones.
  int keys = 0;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 11; ++column) {
      const std::string cell = kGrid[row][column];
      const OnScreenKey* key = keyboard.m_apKeys[row][column];
      // Labels any failure below with the cell's row, column and expected text.
      SCOPED_TRACE(testing::Message() << row << "," << column << " " << cell);
      if (cell.empty()) {
        EXPECT_EQ(key, nullptr);
        continue;
      }
      ASSERT_NE(key, nullptr);
      ++keys;
      // Every key built from the demo folder has position -1, -1, scale 1 and no layer text.
      EXPECT_EQ(key->m_fX, -1.0f);
      EXPECT_EQ(key->m_fY, -1.0f);
      EXPECT_EQ(key->m_fScale, 1.0f);
      EXPECT_EQ(key->m_apLayerText[0], nullptr);
      EXPECT_EQ(key->m_apLayerText[1], nullptr);
      if (cell[0] != '<') {
        // A character key holds one character per layer, compared as two bytes with no terminator.
        // The space cell "  " uses the space texture, every other character key the small key
        // texture.
        EXPECT_EQ(std::string(key->m_acCharacter, 2), cell);
        EXPECT_EQ(key->m_pAction, OnScreenKeyType);
        EXPECT_EQ(key->m_pTexture, cell == "  " ? keyboard.m_pSpaceTexture : keyboard.m_pSmallKeyTexture);
        continue;
      }
      // A special key is matched to its row of kSpecial by name, then checked for that action and
      // texture.
      for (const auto& special : kSpecial) {
        if (cell != special.name) continue;
        EXPECT_EQ(key->m_pAction, special.action);
        EXPECT_EQ(key->m_pTexture, special.texture);
      }
    }
  }
  EXPECT_EQ(keys, 41);
  for (TextureRecord* texture :
       {keyboard.m_pSmallKeyTexture, keyboard.m_pWideKeyTexture, keyboard.m_pSpaceTexture, keyboard.m_pBackspaceTexture,
        keyboard.m_pOkTexture, keyboard.m_pCancelTexture, keyboard.m_pCursorTexture, keyboard.m_pBackgroundTexture}) {
    ASSERT_NE(texture, nullptr);
  }
  EXPECT_EQ(keyboard.m_pSpaceTexture->GetWidth(), 256);
  ASSERT_NE(keyboard.m_pFont, nullptr);
  EXPECT_NE(keyboard.m_pFont->FindGlyph('Q'), CFont::kNoGlyph);
  // The press and fail sounds must be different samples, or the tests below could not tell a
  // success from a failure.
  ASSERT_NE(PressSound(), FailSound());
  EXPECT_NE(PressSound()->sound, nullptr);
  EXPECT_NE(FailSound()->sound, nullptr);
  // A fresh keyboard is on layer 0 with cursor -1 and empty text. Its maximum length is 0, which
  // accepts no character.
  EXPECT_EQ(keyboard.m_nLayer, 0);
  EXPECT_EQ(keyboard.m_nCursor, -1);
  EXPECT_STREQ(keyboard.m_szText, "");
  EXPECT_EQ(keyboard.m_nMaxLength, 0);
  EXPECT_FALSE(keyboard.m_bDone);
  EXPECT_FALSE(keyboard.m_bCancelled);
  // The demo build's prompt is red 0xFF, green 0xD0, blue 0x60, opaque.
  EXPECT_EQ(Bytes(keyboard.m_Prompt), (std::vector<int>{0x60, 0xD0, 0xFF, 255}));
}

TEST_F(OnScreenKeyboardTest, ManagersKeepTheirOwnBaseDirectories) {
  // Both base directories are set before building. Afterwards each manager still holds its own,
  // the sound manager having stored "Sounds" with a trailing backslash.
  strcpy(g_pTextureManager->m_szBaseDirectory, "Textures\\");
  g_pSoundManager->SetBaseDirectory("Sounds");
  OnScreenKeyboardInit();
  EXPECT_STREQ(g_pTextureManager->m_szBaseDirectory, "Textures\\");
  EXPECT_STREQ(g_pSoundManager->GetBaseDirectory(), "Sounds\\");
}

TEST_F(OnScreenKeyboardTest, ColoursAndCursorScaleComeFromTheConfiguration) {
  // Two settings can share a line when separated by "|". Colours are #RRGGBB with uppercase hex
  // digits.
  WriteConfig("Prompt #00FF80\nInputBorder #A1B2C3 | CursorScale 2.5\n");
  OnScreenKeyboardInit();
  const OnScreenKeyboard& keyboard = *g_pOnScreenKeyboard;
  const std::vector<int> kBlack = {0, 0, 0, 255}, kWhite = {255, 255, 255, 255};
  EXPECT_EQ(Bytes(keyboard.m_Prompt), (std::vector<int>{128, 255, 0, 255}));
  EXPECT_EQ(Bytes(keyboard.m_InputBorder), (std::vector<int>{0xC3, 0xB2, 0xA1, 255}));
  EXPECT_EQ(keyboard.m_fCursorScale, 2.5f);
  // Keys the file leaves out keep their defaults.
  EXPECT_EQ(Bytes(keyboard.m_Background), kBlack);
  EXPECT_EQ(Bytes(keyboard.m_Background2), kBlack);
  EXPECT_EQ(Bytes(keyboard.m_Key), kWhite);
  EXPECT_EQ(Bytes(keyboard.m_InputBackground), kWhite);
  EXPECT_EQ(Bytes(keyboard.m_Input), kBlack);
}

// Death tests of their own suite, which runs alone: forked before any test has left a thread
// running, they need no fresh program each.
using OnScreenKeyboardDeathTest = OnScreenKeyboardTest;

TEST_F(OnScreenKeyboardDeathTest, BadConfigurationIsFatal) {
  const struct {
    const char* config;
    const char* message;
  } kCases[] = {
      {"Prompt #00ff80\n", "Prompt \"#00ff80\" : \"f\" in not a hex digit"},
      {"Key #12345G\n", "Key \"#12345G\" : \"G\" in not a hex digit"},
      {"Prompt #00FF8\n", "Prompt:#00FF8 not a web color #RRGGBB"},
      {"Input #00FF800\n", "Input:#00FF800 not a web color #RRGGBB"},
      {"Background 00FF800\n", "Background:00FF800 not a web color #RRGGBB"},
      {"}\n", "Error parsing osk\\.gcfg: Line 1: '}' without matching '\\{'"},
  };
  // Each case rewrites osk.gcfg and expects the build to exit with code 1 and the message.
  // Lowercase hex, a non-hex digit, five or seven digits, a missing "#" and an unmatched brace are
  // all fatal.
  for (const auto& c : kCases) {
    WriteConfig(c.config);
    EXPECT_EXIT(OnScreenKeyboardInit(), testing::ExitedWithCode(1), std::string(kFatal) + c.message) << c.config;
  }
  // With the file gone the message names its path with a backslash, written as four backslashes in
  // the regular expression.
  std::filesystem::remove(Content() + "/OSK/osk.gcfg");
  EXPECT_EXIT(OnScreenKeyboardInit(), testing::ExitedWithCode(1),
              std::string(kFatal) + "Error parsing osk\\.gcfg: Failed to open OSK\\\\osk\\.gcfg");
}

TEST_F(OnScreenKeyboardTest, BuildingTwiceBuildsOnce) {
  OnScreenKeyboardInit();
  const OnScreenKeyboard* first = g_pOnScreenKeyboard;
  // The count is recorded so the check below can show that the second Init took no further
  // reference.
  const uint32_t references = first->m_pSmallKeyTexture->m_nRefCount;
  OnScreenKeyboardInit();
  EXPECT_EQ(g_pOnScreenKeyboard, first);
  EXPECT_EQ(first->m_pSmallKeyTexture->m_nRefCount, references);
  // One reference to the press sound and two samples in all show that nothing was loaded a second
  // time.
  EXPECT_EQ(PressSound()->refCount, 1);
  EXPECT_EQ(g_pSoundManager->GetSampleCount(), 2u);
}

TEST_F(OnScreenKeyboardTest, FreeingReleasesEverythingAndOnlyOnce) {
  OnScreenKeyboardFree();  // not built: nothing to do
  EXPECT_FALSE(g_bOnScreenKeyboardBuilt);
  OnScreenKeyboardInit();
  OnScreenKeyboardFree();
  EXPECT_FALSE(g_bOnScreenKeyboardBuilt);
  EXPECT_EQ(g_pOnScreenKeyboard, nullptr);
  EXPECT_EQ(g_pSoundManager->GetSampleCount(), 0u);
  // Each texture file of the keyboard is gone from the texture manager by name.
  for (const char* name : {"buttonSmall.mpt", "buttonWide.mpt", "buttonSpace.mpt", "buttonBS.mpt", "buttonOK.mpt",
                           "buttonCancel.mpt", "Cursor.mpt", "texBg.mpt"}) {
    EXPECT_EQ(g_pTextureManager->Find(name), nullptr) << name;
  }
  // A second free after freeing does nothing, and the keyboard can then be built again.
  OnScreenKeyboardFree();
  OnScreenKeyboardInit();  // and it builds again
  EXPECT_TRUE(g_bOnScreenKeyboardBuilt);
}

TEST_F(OnScreenKeyboardTest, BackgroundTextureIsOptional) {
  // Without texBg.mpt the build still succeeds, with a null background texture, while the other
  // textures load.
  std::filesystem::remove(Content() + "/OSK/texBg.mpt");
  OnScreenKeyboardInit();
  ASSERT_TRUE(g_bOnScreenKeyboardBuilt);
  EXPECT_EQ(g_pOnScreenKeyboard->m_pBackgroundTexture, nullptr);
  EXPECT_NE(g_pOnScreenKeyboard->m_pCursorTexture, nullptr);
}

TEST_F(OnScreenKeyboardTest, BuildsFromTheArchive) {
  // Packs the content, deletes the loose files and mounts the archive, so the build can only read
  // from the archive.
  m_Folder.Pack();
  std::filesystem::remove_all(Content());
  m_Folder.Mount(true);
  OnScreenKeyboardInit();
  ASSERT_TRUE(g_bOnScreenKeyboardBuilt);
  EXPECT_NE(g_pOnScreenKeyboard->m_pBackgroundTexture, nullptr);
  EXPECT_NE(PressSound()->sound, nullptr);
}

TEST_F(OnScreenKeyboardTest, TextHoldsOneCharacterLessThanTheMaximumLength) {
  OnScreenKeyboardInit();
  // With a maximum of 10, nine characters fit and the tenth press fails, as a space would. The
  // cursor then sits on the last character, index 8.
  g_pOnScreenKeyboard->m_nMaxLength = 10;
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Press(1, 0), PressSound()) << i;
  EXPECT_EQ(Press(1, 0), FailSound());
  EXPECT_STREQ(g_pOnScreenKeyboard->m_szText, "QQQQQQQQQ");
  EXPECT_EQ(g_pOnScreenKeyboard->m_nCursor, 8);
  EXPECT_EQ(Press(3, 10), FailSound());  // space too
}

TEST_F(OnScreenKeyboardTest, MaximumLengthIsLimitedToTheTextBuffer) {
  OnScreenKeyboardInit();
  g_pOnScreenKeyboard->m_nMaxLength = 1000;
  // A maximum above kTextSize is held to the buffer: kTextSize - 1 characters leave room for the
  // terminator, and one more press fails.
  for (int i = 0; i < OnScreenKeyboard::kTextSize - 1; ++i) ASSERT_EQ(Press(0, 4), PressSound()) << i;
  EXPECT_EQ(Press(0, 4), FailSound());
  EXPECT_EQ(strlen(g_pOnScreenKeyboard->m_szText), size_t{OnScreenKeyboard::kTextSize - 1});
}

TEST_F(OnScreenKeyboardTest, NoMaximumLengthAcceptsNothing) {
  OnScreenKeyboardInit();
  // With maximum length 0 any character press fails, and the cursor stays at -1.
  EXPECT_EQ(Press(1, 0), FailSound());
  EXPECT_EQ(g_pOnScreenKeyboard->m_nCursor, -1);
}

TEST_F(OnScreenKeyboardTest, BackspaceRemovesTheLastCharacter) {
  OnScreenKeyboardInit();
  OnScreenKeyboard& keyboard = *g_pOnScreenKeyboard;
  keyboard.m_nMaxLength = 10;
  // Backspace on empty text fails and keeps the cursor at -1. Each successful backspace removes
  // the last character and moves the cursor back, from 0 to -1 when the text empties.
  EXPECT_EQ(Press(0, 10), FailSound());
  EXPECT_EQ(keyboard.m_nCursor, -1);
  Press(1, 0);
  Press(3, 10);
  EXPECT_STREQ(keyboard.m_szText, "Q ");
  EXPECT_EQ(Press(0, 10), PressSound());
  EXPECT_STREQ(keyboard.m_szText, "Q");
  EXPECT_EQ(keyboard.m_nCursor, 0);
  EXPECT_EQ(Press(0, 10), PressSound());
  EXPECT_STREQ(keyboard.m_szText, "");
  EXPECT_EQ(keyboard.m_nCursor, -1);
  EXPECT_EQ(Press(0, 10), FailSound());
  EXPECT_EQ(keyboard.m_nCursor, -1);
}

TEST_F(OnScreenKeyboardTest, ShiftSwitchesTheLayer) {
  OnScreenKeyboardInit();
  OnScreenKeyboard& keyboard = *g_pOnScreenKeyboard;
  keyboard.m_nMaxLength = 10;
  // Shift plays the press sound and switches to layer 1, so the Q key types q and the 1 key still
  // types 1; a second shift returns to layer 0.
  EXPECT_EQ(Press(2, 10), PressSound());
  Press(1, 0);
  Press(0, 0);
  EXPECT_EQ(Press(2, 10), PressSound());
  Press(1, 0);
  EXPECT_STREQ(keyboard.m_szText, "q1Q");
}

TEST_F(OnScreenKeyboardTest, LayerTextOverridesTheCharacter) {
  OnScreenKeyboardInit();
  g_pOnScreenKeyboard->m_nMaxLength = 10;
  OnScreenKey* key = Key(1, 0);
  // Layer text set for the current layer replaces the key's character, and only its first
  // character, "X", is typed.
  key->m_apLayerText[0] = "Xylophone";
  Press(key);
  key->m_apLayerText[0] = nullptr;
  EXPECT_STREQ(g_pOnScreenKeyboard->m_szText, "X");
}

TEST_F(OnScreenKeyboardTest, OkAndCancelRaiseTheirFlags) {
  OnScreenKeyboardInit();
  OnScreenKeyboard& keyboard = *g_pOnScreenKeyboard;
  // OK sets m_bDone without m_bCancelled, then Cancel sets m_bCancelled. Both play the press sound
  // even at maximum length 0.
  EXPECT_EQ(Press(3, 8), PressSound());
  EXPECT_TRUE(keyboard.m_bDone);
  EXPECT_FALSE(keyboard.m_bCancelled);
  EXPECT_EQ(Press(3, 9), PressSound());
  EXPECT_TRUE(keyboard.m_bCancelled);
}
