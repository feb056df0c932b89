/*
 * Key actions of the on-screen keyboard, all working on the one global g_pOnScreenKeyboard. Typing
 * and backspace edit m_szText through m_nCursor, the index of the last character (-1 when empty),
 * shift flips between the two layers, and OK and Cancel set flags for the code showing the
 * keyboard to read.
 */
#include "Fulcra/Input/OnScreenKey.h"

#include <algorithm>

#include "Fulcra/Input/OnScreenKeyboard.h"
#include "Fulcra/Sound/CSoundManager.h"

namespace {

void PlayKeySound(SoundSample* sample) { g_pSoundManager->Play(sample, 1.0f, -1.0f, 1.0f); }

// The text buffer holds no more than its size, whatever maximum the caller asked for.
int32_t LengthLimit(const OnScreenKeyboard& keyboard) {
  return std::min<int32_t>(keyboard.m_nMaxLength, OnScreenKeyboard::kTextSize);
}

}  // namespace

void OnScreenKeyType(OnScreenKey* key) {
  OnScreenKeyboard& keyboard = *g_pOnScreenKeyboard;
  // With a limit of 10 the last accepted cursor is 7, writing index 8 and the terminator at 9, so
  // at most limit - 1 characters fit.
  if (keyboard.m_nCursor >= LengthLimit(keyboard) - 2) {
    PlayKeySound(keyboard.m_pFailSound);
    return;
  }
  const int32_t layer = keyboard.m_nLayer;
  const char* layerText = key->m_apLayerText[layer];
  keyboard.m_szText[++keyboard.m_nCursor] = layerText ? layerText[0] : key->m_acCharacter[layer];
  keyboard.m_szText[keyboard.m_nCursor + 1] = '\0';
  PlayKeySound(keyboard.m_pPressSound);
}

void OnScreenKeyBackspace(OnScreenKey*) {
  OnScreenKeyboard& keyboard = *g_pOnScreenKeyboard;
  if (keyboard.m_nCursor < 0) {
    PlayKeySound(keyboard.m_pFailSound);
    return;
  }
  // Clears the last character and steps back; the terminator after it stays in place.
  keyboard.m_szText[keyboard.m_nCursor--] = '\0';
  PlayKeySound(keyboard.m_pPressSound);
}

void OnScreenKeyShift(OnScreenKey*) {
  OnScreenKeyboard& keyboard = *g_pOnScreenKeyboard;
  PlayKeySound(keyboard.m_pPressSound);
  keyboard.m_nLayer = keyboard.m_nLayer == 0 ? 1 : 0;
}

void OnScreenKeyOk(OnScreenKey*) {
  g_pOnScreenKeyboard->m_bDone = true;
  PlayKeySound(g_pOnScreenKeyboard->m_pPressSound);
}

void OnScreenKeyCancel(OnScreenKey*) {
  g_pOnScreenKeyboard->m_bCancelled = true;
  PlayKeySound(g_pOnScreenKeyboard->m_pPressSound);
}
