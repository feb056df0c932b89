/*
 * Builds and frees the single on-screen keyboard held in g_pOnScreenKeyboard, guarded by
 * g_bOnScreenKeyboardBuilt so that Init and Free each act once until the other has run. Init loads
 * the font, then the key textures and sounds from the OSK folder by pointing the texture and sound
 * managers' base directories there and restoring them afterwards. It reads the colours and cursor
 * scale from osk.gcfg, handing a malformed file to FATAL, and only then lays out the keys, since
 * each key keeps a texture pointer. Free deletes the keys and releases what Init loaded.
 */
#include "Fulcra/Input/OnScreenKeyboard.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "Fulcra/Core/CGcfgParser.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Sound/CSoundManager.h"

OnScreenKeyboard* g_pOnScreenKeyboard = nullptr;
bool g_bOnScreenKeyboardBuilt = false;

namespace {

const char kFolder[] = "OSK";

bool FileExists(const char* path) {
  // Opened by its full path through the virtual file system, since the texture manager's base
  // directory doesn't apply here; used only to test presence.
  SVFSFile* file = CVFS::Get()->Open(path, EContentKind::Picture);
  if (file) CVFS::Get()->Close(file);
  return file != nullptr;
}

// The key textures are named as they stand in the folder, so the texture manager reads
// them from it for as long as they load.
void LoadTextures(OnScreenKeyboard& keyboard) {
  char previous[sizeof(g_pTextureManager->m_szBaseDirectory)];
  memcpy(previous, g_pTextureManager->m_szBaseDirectory, sizeof(previous));
  // previous has the buffer's full size, so the memcpy after the loads puts every byte back.
  AppendBackslash(g_pTextureManager->m_szBaseDirectory, sizeof(previous), kFolder);
  keyboard.m_pSmallKeyTexture = g_pTextureManager->Load("buttonSmall.mpt");
  keyboard.m_pWideKeyTexture = g_pTextureManager->Load("buttonWide.mpt");
  keyboard.m_pSpaceTexture = g_pTextureManager->Load("buttonSpace.mpt");
  keyboard.m_pBackspaceTexture = g_pTextureManager->Load("buttonBS.mpt");
  keyboard.m_pOkTexture = g_pTextureManager->Load("buttonOK.mpt");
  keyboard.m_pCancelTexture = g_pTextureManager->Load("buttonCancel.mpt");
  keyboard.m_pCursorTexture = g_pTextureManager->Load("Cursor.mpt");
  // The background is optional; without the file it is not loaded and m_pBackgroundTexture keeps
  // what it held.
  if (FileExists("OSK\\texBg.mpt")) keyboard.m_pBackgroundTexture = g_pTextureManager->Load("texBg.mpt");
  memcpy(g_pTextureManager->m_szBaseDirectory, previous, sizeof(previous));
}

void LoadSounds(OnScreenKeyboard& keyboard) {
  char previous[260];
  SCharBuf(previous).Format("%s", g_pSoundManager->GetBaseDirectory());
  g_pSoundManager->SetBaseDirectory(kFolder);
  keyboard.m_pPressSound = g_pSoundManager->LoadSample("press", false);
  keyboard.m_pFailSound = g_pSoundManager->LoadSample("fail", false);
  g_pSoundManager->Flush();
  g_pSoundManager->SetBaseDirectory(previous);
}

int HexDigitValue(const SGcfgItem& item, char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  FATAL("%s \"%s\" : \"%c\" in not a hex digit", item.m_szName, item.m_szValue, digit);
}

uint8_t HexByte(const SGcfgItem& item, const char* digits) {
  return static_cast<uint8_t>(HexDigitValue(item, digits[0]) * 16 + HexDigitValue(item, digits[1]));
}

// "#RRGGBB", upper-case digits only; always opaque.
void ReadColor(const SGcfgItem& item) {
  const char* value = item.m_szValue;
  if (strlen(value) != 7 || value[0] != '#') FATAL("%s:%s not a web color #RRGGBB", item.m_szName, value);
  // m_nUser1 carries the address of the colour to fill, set by ReadConfig when it adds the
  // handler.
  auto* color = reinterpret_cast<SOnScreenKeyboardColor*>(item.m_nUser1);
  color->m_nRed = HexByte(item, value + 1);
  color->m_nGreen = HexByte(item, value + 3);
  color->m_nBlue = HexByte(item, value + 5);
  color->m_nAlpha = 255;
}

void ReadFloat(const SGcfgItem& item) { *reinterpret_cast<float*>(item.m_nUser1) = strtof(item.m_szValue, nullptr); }

void ReadConfig(OnScreenKeyboard& keyboard) {
  const struct {
    const char* key;
    SOnScreenKeyboardColor* color;
  } kColors[] = {
      {"Background", &keyboard.m_Background},
      {"Background2", &keyboard.m_Background2},
      {"Key", &keyboard.m_Key},
      {"Prompt", &keyboard.m_Prompt},
      {"InputBackground", &keyboard.m_InputBackground},
      {"InputBorder", &keyboard.m_InputBorder},
      {"Input", &keyboard.m_Input},
  };
  CGcfgParser parser;
  for (const auto& color : kColors)
    parser.AddKeyHandler(color.key, ReadColor, reinterpret_cast<uintptr_t>(color.color));
  parser.AddKeyHandler("CursorScale", ReadFloat, reinterpret_cast<uintptr_t>(&keyboard.m_fCursorScale));
  char error[256];
  if (!parser.ParseFile("OSK\\osk.gcfg", SCharBuf(error))) FATAL("Error parsing osk.gcfg: %s", error);
}

OnScreenKey* MakeKey(char layer0, char layer1, OnScreenKeyAction action, TextureRecord* texture) {
  // Keys without text (backspace, shift, OK, cancel) are given character 0 in both layers by their
  // callers.
  return new OnScreenKey{{nullptr, nullptr}, {layer0, layer1}, action, texture, -1.0f, -1.0f, 1.0f};
}

// Upper case in layer 0, lower case in layer 1.
void PlaceLetters(OnScreenKeyboard& keyboard, int row, int firstColumn, const char* letters) {
  for (int i = 0; letters[i]; ++i) {
    // tolower takes an unsigned char value; the cast keeps a negative char from being passed.
    const char lower = static_cast<char>(tolower(static_cast<unsigned char>(letters[i])));
    keyboard.m_apKeys[row][firstColumn + i] = MakeKey(letters[i], lower, OnScreenKeyType, keyboard.m_pSmallKeyTexture);
  }
}

void BuildKeys(OnScreenKeyboard& keyboard) {
  // Row 0 holds the digits in columns 0..9, the same in both layers, with backspace at column 10.
  const char kDigits[] = "1234567890";
  for (int column = 0; kDigits[column]; ++column) {
    const char digit = kDigits[column];
    keyboard.m_apKeys[0][column] = MakeKey(digit, digit, OnScreenKeyType, keyboard.m_pSmallKeyTexture);
  }
  keyboard.m_apKeys[0][10] = MakeKey(0, 0, OnScreenKeyBackspace, keyboard.m_pBackspaceTexture);
  PlaceLetters(keyboard, 1, 0, "QWERTYUIOP");
  // Nine letters fill columns 0..8 of row 2; column 9 is not set here.
  PlaceLetters(keyboard, 2, 0, "ASDFGHJKL");
  keyboard.m_apKeys[2][10] = MakeKey(0, 0, OnScreenKeyShift, keyboard.m_pWideKeyTexture);
  // Row 3 starts at column 1, so its letters take columns 1..7 and column 0 is not set here.
  PlaceLetters(keyboard, 3, 1, "ZXCVBNM");
  keyboard.m_apKeys[3][8] = MakeKey(0, 0, OnScreenKeyOk, keyboard.m_pOkTexture);
  keyboard.m_apKeys[3][9] = MakeKey(0, 0, OnScreenKeyCancel, keyboard.m_pCancelTexture);
  // The space key types ' ' through the same action as the letters.
  keyboard.m_apKeys[3][10] = MakeKey(' ', ' ', OnScreenKeyType, keyboard.m_pSpaceTexture);
}

void ReleaseTextures(const OnScreenKeyboard& keyboard) {
  TextureRecord* const textures[] = {
      keyboard.m_pSmallKeyTexture, keyboard.m_pWideKeyTexture, keyboard.m_pSpaceTexture,  keyboard.m_pBackspaceTexture,
      keyboard.m_pOkTexture,       keyboard.m_pCancelTexture,  keyboard.m_pCursorTexture, keyboard.m_pBackgroundTexture,
  };
  for (TextureRecord* texture : textures) {
    // Null entries are skipped, so a texture that never loaded isn't released.
    if (texture) g_pTextureManager->Release(texture);
  }
}

}  // namespace

void OnScreenKeyboardInit() {
  // A second call while built is ignored, keeping the one keyboard and what it loaded.
  if (g_bOnScreenKeyboardBuilt) return;
  g_pOnScreenKeyboard = new OnScreenKeyboard;
  OnScreenKeyboard& keyboard = *g_pOnScreenKeyboard;
  keyboard.m_pFont = new CFont;
  keyboard.m_pFont->Load("OSK\\osk.fnt");
  LoadTextures(keyboard);
  LoadSounds(keyboard);
  ReadConfig(keyboard);
  BuildKeys(keyboard);
  g_bOnScreenKeyboardBuilt = true;
}

void OnScreenKeyboardFree() {
  if (!g_bOnScreenKeyboardBuilt) return;
  OnScreenKeyboard* keyboard = g_pOnScreenKeyboard;
  // Keys first, each made with new by MakeKey, then the sounds, textures and font the keys and
  // keyboard use.
  for (auto& row : keyboard->m_apKeys) {
    for (OnScreenKey* key : row) delete key;
  }
  g_pSoundManager->FreeSample(keyboard->m_pFailSound);
  g_pSoundManager->FreeSample(keyboard->m_pPressSound);
  ReleaseTextures(*keyboard);
  delete keyboard->m_pFont;
  delete keyboard;
  // Cleared along with the flag so a later Init builds a fresh keyboard.
  g_pOnScreenKeyboard = nullptr;
  g_bOnScreenKeyboardBuilt = false;
}
