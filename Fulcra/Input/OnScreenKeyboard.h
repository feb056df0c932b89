#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Input/OnScreenKey.h"

class CFont;
struct SoundSample;

// A colour of "osk.gcfg", in the byte order of the device's colours.
struct SOnScreenKeyboardColor {
  uint8_t m_nBlue;
  uint8_t m_nGreen;
  uint8_t m_nRed;
  uint8_t m_nAlpha;
};

// The on-screen keyboard's state: its font, textures, sounds and colours from the folder
// "OSK", the grid of keys and the text line they edit. The code that opens the keyboard
// sets the maximum length and reads the text and the done and cancelled flags.
struct OnScreenKeyboard : public CMemWatch {
  static constexpr int kRows = 4;
  static constexpr int kColumns = 11;
  static constexpr int kTextSize = 256;

  CFont* m_pFont = nullptr;
  TextureRecord* m_pSmallKeyTexture = nullptr;
  TextureRecord* m_pWideKeyTexture = nullptr;
  TextureRecord* m_pSpaceTexture = nullptr;
  TextureRecord* m_pBackspaceTexture = nullptr;
  TextureRecord* m_pOkTexture = nullptr;
  TextureRecord* m_pCancelTexture = nullptr;
  TextureRecord* m_pCursorTexture = nullptr;
  TextureRecord* m_pBackgroundTexture = nullptr;  // none without "OSK\texBg.mpt"
  SoundSample* m_pPressSound = nullptr;
  SoundSample* m_pFailSound = nullptr;

  SOnScreenKeyboardColor m_Background{0, 0, 0, 255};
  SOnScreenKeyboardColor m_Background2{0, 0, 0, 255};
  SOnScreenKeyboardColor m_Key{255, 255, 255, 255};
  SOnScreenKeyboardColor m_Prompt{255, 255, 255, 255};
  SOnScreenKeyboardColor m_InputBackground{255, 255, 255, 255};
  SOnScreenKeyboardColor m_InputBorder{255, 255, 255, 255};
  SOnScreenKeyboardColor m_Input{0, 0, 0, 255};
  float m_fCursorScale = 1.0f;

  int32_t m_nLayer = 0;  // which of a key's two characters is typed
  OnScreenKey* m_apKeys[kRows][kColumns] = {};
  char m_szText[kTextSize] = {};
  int32_t m_nCursor = -1;    // the index of the last character, -1 while the text is empty
  int32_t m_nMaxLength = 0;  // the text holds at most this - 1 characters
  bool m_bDone = false;
  bool m_bCancelled = false;
};

extern OnScreenKeyboard* g_pOnScreenKeyboard;
extern bool g_bOnScreenKeyboardBuilt;

// Builds the keyboard from the folder "OSK" unless it is built already. The texture and
// sound managers must exist; a bad "OSK\osk.gcfg" is fatal.
void OnScreenKeyboardInit();
// Frees everything the keyboard holds, when it is built.
void OnScreenKeyboardFree();
